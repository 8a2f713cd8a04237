#include "shell/view/PromptPlacement.h"

#include <QEvent>
#include <QRectF>
#include <QWidget>

#include "presentation/BesidePlacement.h"
#include "shell/platform/ScreenCoordinates.h"

namespace whiskora {

namespace {

// The title bar and borders a window manager adds around the prompt, which Qt learns only once the
// prompt is shown: room enough for the usual ones.
constexpr double decorationWidth = 16;
constexpr double decorationHeight = 40;

Rect promptFrame(const QWidget& prompt) { return screen::fromQt(QRectF(prompt.frameGeometry())); }

}  // namespace

void placeBesidePanel(QWidget& prompt, const QWidget& panel) {
    const std::optional<Rect> visible = screen::visibleFrameOfScreenOf(panel);
    if (!visible) return;
    const double width = prompt.width() + decorationWidth;
    const double height = prompt.height() + decorationHeight;
    const Point origin = besideOrigin(screen::frameOf(panel), width, height, *visible);
    // move() places the window's frame, title bar included.
    prompt.move(screen::toQt(Rect{origin.x, origin.y, width, height}).topLeft().toPoint());
}

PanelKeepsClear::PanelKeepsClear(QWidget& prompt, QWidget& panel) : prompt_(prompt), panel_(panel) {
    prompt_.installEventFilter(this);
}

PanelKeepsClear::~PanelKeepsClear() {
    prompt_.removeEventFilter(this);
    if (home_) screen::setFrameOrigin(panel_, *home_);
}

bool PanelKeepsClear::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) keepClear();
    return false;
}

void PanelKeepsClear::keepClear() {
    if (!prompt_.isVisible()) return;
    const Rect prompt = promptFrame(prompt_);
    const Rect panel = screen::frameOf(panel_);
    if (!overlaps(prompt, panel)) return;
    const std::optional<Rect> visible = screen::visibleFrameOfScreenOf(prompt_);
    if (!visible) return;
    if (!home_) home_ = Point{panel.x, panel.y};
    screen::setFrameOrigin(panel_, besideOrigin(prompt, panel.width, panel.height, *visible));
}

}  // namespace whiskora
