#pragma once

#include <memory>

#include <QWidget>

namespace whiskora {

class MainLoop;
class PetStateMachine;
class Random;

// The root view of the panel: the 40-point strip with bubble and badge above the 120 × 120 cat
// area (drag surface, sprite, hearts, blip beams); carries the context menu and its prompts.
class MainContentView : public QWidget {
    Q_OBJECT
public:
    MainContentView(std::shared_ptr<PetStateMachine> stateMachine, MainLoop& loop, Random& random,
                    QWidget* parent = nullptr);
    ~MainContentView() override;
};

}  // namespace whiskora
