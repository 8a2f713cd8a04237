#pragma once

#include "engine/Direction.h"

namespace whiskora {

// What the cat is doing. `looking` carries a direction and `typing` the heat it was entered with;
// the priority depends on the case alone.
class PetState {
public:
    enum class Case { looking, typing, idle, dragging, petting, stretching, stretchReminder, waterReminder };

    static PetState looking(Direction direction) { return PetState(Case::looking, direction, 0.0); }
    static PetState typing(double heat) { return PetState(Case::typing, Direction::center, heat); }
    static PetState idle() { return PetState(Case::idle); }
    static PetState dragging() { return PetState(Case::dragging); }
    static PetState petting() { return PetState(Case::petting); }
    static PetState stretching() { return PetState(Case::stretching); }
    static PetState stretchReminder() { return PetState(Case::stretchReminder); }
    static PetState waterReminder() { return PetState(Case::waterReminder); }

    Case kind() const { return case_; }
    bool is(Case c) const { return case_ == c; }
    // Meaningful only for `looking` and `typing` respectively.
    Direction direction() const { return direction_; }
    double heat() const { return heat_; }

    int priority() const;

    // Same case and, for `looking` the same direction, for `typing` the same heat as doubles.
    bool operator==(const PetState& other) const;

private:
    explicit PetState(Case c, Direction direction = Direction::center, double heat = 0.0)
        : case_(c), direction_(direction), heat_(heat) {}

    Case case_;
    Direction direction_;
    double heat_;
};

}  // namespace whiskora
