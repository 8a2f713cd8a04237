/*
 * Keeps the user's own message and its visibility (the base pair) apart from what the bubble
 * displays, so say() can overwrite the bubble and restorePurrMessage() can copy the base pair
 * back. The setters only assign the base pair; the hooks wired here save it and update the bubble.
 */
#include "engine/PetStateMachine.h"

#include <utility>

namespace whiskora {

void PetStateMachine::wirePurrMessageSteps() {
    // Saved at once; the bubble follows unless a reminder has borrowed it.
    basePurrMessage.setAfterAssignment([this](const std::string&) {
        settings_.savePurrMessage(basePurrMessage.get());
        // The pomodoro text is not a reminder state, so a new message replaces it in the bubble at
        // once.
        if (!isInReminderState()) purrMessage.set(basePurrMessage.get());
    });
    baseShowPurrMessage.setAfterAssignment([this](const bool&) {
        settings_.saveShowPurrMessage(baseShowPurrMessage.get());
        if (!isInReminderState()) showPurrMessage.set(baseShowPurrMessage.get());
    });
}

void PetStateMachine::setPurrMessage(std::string message) {
    basePurrMessage.set(std::move(message));
}

void PetStateMachine::setShowPurrMessage(bool show) {
    baseShowPurrMessage.set(show);
}

void PetStateMachine::say(const char* text) {
    purrMessage.set(text);
    showPurrMessage.set(true);
}

void PetStateMachine::restorePurrMessage() {
    purrMessage.set(basePurrMessage.get());
    showPurrMessage.set(baseShowPurrMessage.get());
}

void PetStateMachine::loadPurrMessage() {
    const std::optional<SavedSettings::PurrMessage> saved = settings_.purrMessage();
    if (!saved) return;
    basePurrMessage.set(saved->text);
    baseShowPurrMessage.set(saved->shown);
    purrMessage.set(basePurrMessage.get());
    showPurrMessage.set(baseShowPurrMessage.get());
}

}  // namespace whiskora
