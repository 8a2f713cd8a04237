#pragma once

#include <optional>

#include <QObject>

#include "platform/Geometry.h"

class QWidget;

namespace whiskora {

// Asks for the prompt to open beside the panel on the panel's screen, so that the cat, which floats
// above every window, never covers it. Call before the prompt is shown, with its layout done.
void placeBesidePanel(QWidget& prompt, const QWidget& panel);

// Window managers may put the prompt elsewhere than asked (some centre every dialog), and the user
// may move it: while it is open, whenever it lies under the panel, the panel steps beside it. The
// panel goes back to where it was once the prompt is gone.
class PanelKeepsClear final : public QObject {
public:
    PanelKeepsClear(QWidget& prompt, QWidget& panel);
    ~PanelKeepsClear() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepClear();

    QWidget& prompt_;
    QWidget& panel_;
    std::optional<Point> home_;  // where the panel was before it first stepped aside
};

}  // namespace whiskora
