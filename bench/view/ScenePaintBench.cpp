#include <benchmark/benchmark.h>

#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "shell/view/ScenePainter.h"
#include "sprite/SpriteImage.h"

namespace whiskora {
namespace {

ViewScene sceneWith(const std::string& bubble) {
    ViewScene scene;
    scene.cells = spriteImage(SpriteLook{});
    if (!bubble.empty()) scene.bubbleText = bubble;
    scene.badgeText = "24:59";
    return scene;
}

const QSize panelSize = qRectF(view_layout::panel).size().toSize();

void paint(ScenePainter& scenePainter, const ViewScene& scene, QImage& picture) {
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    scenePainter.paint(painter, scene);
    painter.end();
    benchmark::DoNotOptimize(picture.constBits());
}

// One paint of the whole view into the 120 × 160 picture the window shows, as the view repaints
// while the texts stay the same.
void repaintScene(benchmark::State& state, const std::string& bubble) {
    const ViewScene scene = sceneWith(bubble);
    QImage picture(panelSize, QImage::Format_ARGB32_Premultiplied);
    ScenePainter scenePainter;
    paint(scenePainter, scene, picture);
    for (auto _ : state) paint(scenePainter, scene, picture);
}

// The first paint of a bubble's text, which lays the text out.
void paintNewText(benchmark::State& state, const std::string& bubble) {
    const ViewScene scene = sceneWith(bubble);
    QImage picture(panelSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ScenePainter scenePainter;
        paint(scenePainter, scene, picture);
    }
}

// Messages no prompt can produce, as a hand-edited settings file may hold: 100 KB of words, and
// 100 KB without a place to break.
std::string words(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "purr ";
    return text;
}
const std::string longWords = words(100 * 1024);
const std::string longWithoutBreak(100 * 1024, 'a');

BENCHMARK_CAPTURE(repaintScene, noBubble, std::string());
BENCHMARK_CAPTURE(repaintScene, shortBubble, std::string("Purr purr!"));
BENCHMARK_CAPTURE(repaintScene, longBubbleOfWords, longWords);
BENCHMARK_CAPTURE(repaintScene, longBubbleWithoutBreak, longWithoutBreak);
BENCHMARK_CAPTURE(paintNewText, shortBubble, std::string("Purr purr!"));
BENCHMARK_CAPTURE(paintNewText, longBubbleOfWords, longWords);

}  // namespace
}  // namespace whiskora

int main(int argc, char** argv) {
    // Painting needs fonts but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
