#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QTimer>
#include <QWidget>

#include "platform/Subscription.h"
#include "presentation/ContextMenuModel.h"
#include "presentation/SceneModel.h"
#include "presentation/ViewScene.h"
#include "presentation/WindowDrag.h"
#include "shell/view/DrawnRegion.h"
#include "shell/view/MenuActions.h"
#include "shell/view/PanelPicture.h"

class QMenu;

namespace whiskora {

class CompositorWatch;
class DesktopWatch;
class MainLoop;
class PetStateMachine;
class Random;
class WindowPixels;
class WindowShape;

// The root view of the panel: the 40-point strip with bubble and badge above the 120 × 120 cat
// area (drag surface, sprite, hearts, blip beams); carries the context menu and its prompts.
class MainContentView : public QWidget {
    Q_OBJECT
public:
    MainContentView(std::shared_ptr<PetStateMachine> stateMachine, MainLoop& loop, Random& random,
                    QWidget* parent = nullptr);
    ~MainContentView() override;

    // The cat's menu carries "Start at Login" through this switch, whether or not a tray does.
    void carryStartAtLogin(Switch startAtLogin);
    // Where the program keeps a history of the day, the cat's menu has its rows; without these,
    // none.
    void carryHistory(HistoryActions history);

    // The context menu as it would open now: labels and optional rows follow the model.
    std::unique_ptr<QMenu> buildContextMenu();
    void perform(MenuCommand command);

    void promptForPurrMessage();
    void promptForStretchReminder();
    void promptForWaterReminder();

    // Shows again what the X server exposed of the window (device pixels of the window).
    void showExposed(const QRegion& windowPixels);
    // Who makes room for the view when the cat's size changes it, given the view's new size.
    void onResized(std::function<void(QSize)> makeRoom) { makeRoom_ = std::move(makeRoom); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Repaints only if the picture differs from the one on screen; runs the frame clock while
    // anything animates, as often as that needs.
    void refresh();
    // Paints the scene into the picture; the device pixels that changed.
    QRect showNext();
    // Shows the picture's changed pixels, and those exposed since the last frame: straight on the
    // window with its new shape when it can, else through a paint.
    void showChanged(const QRect& devicePixels);
    bool showsDirectly() const;
    // Where the picture's top-left corner lies in the window, in device pixels.
    QPoint deviceOrigin() const;
    // Shapes the window to the pixels the picture draws, for clicks and, without a compositor, for
    // what is seen; nothing when they are the ones it is shaped to already, unless `always`.
    void reshapeWindow(bool always);
    // The panel's size, and everything in it, follows the cat's size.
    void applyCatSize(CatSize size);

    std::shared_ptr<PetStateMachine> machine_;
    MainLoop& loop_;
    SceneModel scene_;
    ViewScene next_;  // the scene as of the latest change or frame
    PanelPicture picture_;
    QRect unshaped_;        // device pixels changed since the window was last shaped to the picture
    QRegion unshown_;       // device pixels exposed since the last frame, for its write
    bool painted_ = false;  // a refresh has painted the picture and asked for it to be shown
    DrawnPixels drawn_;
    QTimer frameClock_;
    Instant lastRefresh_{};

    bool menuOpen_ = false;
    qreal scale_ = 1;  // how many times its Normal size the cat is drawn
    std::function<void(QSize)> makeRoom_;
    Subscription catSize_;
    std::optional<Switch> startAtLogin_;
    std::optional<HistoryActions> history_;

    DragAnchor dragAnchor_;
    bool dragging_ = false;

    // Without a compositor the window is cut to the drawn pixels; none off X11.
    DesktopWatch* desktopWatch_ = nullptr;
    CompositorWatch* compositor_ = nullptr;
    WindowShape* shape_ = nullptr;
    WindowPixels* pixels_ = nullptr;  // none where the picture goes through Qt's paints
};

}  // namespace whiskora
