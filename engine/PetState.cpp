/*
 * Ranks the cat's states and compares them by value. An unforced transition needs at least the
 * current rank, so a water reminder (80) interrupts petting (70) while typing (60) does not.
 */
#include "engine/PetState.h"

namespace whiskora {

int PetState::priority() const {
    switch (case_) {
        case Case::idle: return 0;
        case Case::stretching: return 40;
        case Case::looking: return 50;
        case Case::typing: return 60;
        case Case::petting: return 70;
        case Case::waterReminder: return 80;
        case Case::stretchReminder: return 90;
        case Case::dragging: return 100;
    }
    return 0;
}

bool PetState::operator==(const PetState& other) const {
    if (case_ != other.case_) return false;
    if (case_ == Case::looking) return direction_ == other.direction_;
    if (case_ == Case::typing) return heat_ == other.heat_;
    return true;
}

}  // namespace whiskora
