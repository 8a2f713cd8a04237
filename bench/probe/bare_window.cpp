// The reference for the process probe: a bare translucent, frameless, always-on-top Qt window of
// the cat's size that paints one small square once and runs the program's three lifelong timers
// (state tick 1 s, wag tick 0.15 s, keyboard poll 0.1 s) doing nothing: the floor under the cat.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
public:
    BareWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                               Qt::WindowDoesNotAcceptFocus) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle("Bare window");
        setFixedSize(120, 160);
        move(100, 100);
        for (const int ms : {1000, 150, 100}) {
            auto* timer = new QTimer(this);
            timer->setTimerType(Qt::CoarseTimer);
            connect(timer, &QTimer::timeout, this, [] {});
            timer->start(ms);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(40, 80, 40, 40, QColor(38, 38, 38));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}
