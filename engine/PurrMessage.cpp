#include "engine/PetStateMachine.h"
#include "engine/PurrMessageText.h"

#include <utility>

namespace whiskora {

void PetStateMachine::wirePurrMessageSteps() {
    // Saved at once; the bubble follows unless a reminder has borrowed it.
    basePurrMessage.setAfterAssignment([this](const std::string&) {
        store_.writeText(settings_keys::purrMessage, basePurrMessage.get());
        if (!isInReminderState()) purrMessage.set(basePurrMessage.get());
    });
    baseShowPurrMessage.setAfterAssignment([this](const bool&) {
        store_.writeBool(settings_keys::showPurrMessage, baseShowPurrMessage.get());
        if (!isInReminderState()) showPurrMessage.set(baseShowPurrMessage.get());
    });
}

void PetStateMachine::setPurrMessage(std::string message) {
    basePurrMessage.set(std::move(message));
}

void PetStateMachine::setShowPurrMessage(bool show) {
    baseShowPurrMessage.set(show);
}

// The saved flag means nothing without a saved message. A message edited into the file by hand is
// read by the prompt's own rule: the bubble never holds more than the prompt would have kept.
void PetStateMachine::loadPurrMessage() {
    const std::optional<std::string> message = store_.readText(settings_keys::purrMessage);
    if (!message) return;
    basePurrMessage.set(purrMessageText(*message));
    baseShowPurrMessage.set(store_.readBool(settings_keys::showPurrMessage));
    purrMessage.set(basePurrMessage.get());
    showPurrMessage.set(baseShowPurrMessage.get());
}

}  // namespace whiskora
