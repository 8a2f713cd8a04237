/*
 * Turns the pet's published properties into a drawable scene for any given moment. Each property
 * is followed by a reaction that updates animated values where needed and says whether the picture
 * may have changed; if so, the view's callback runs. The view then asks for the scene at a time of
 * its choosing, and for how long it may wait before the next frame. Reading a scene changes
 * nothing in the model, as all movement is computed from stored start times and the time passed
 * in.
 */
#include "presentation/SceneModel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/PetStateMachine.h"
#include "presentation/ViewLayout.h"
#include "sprite/FrameSelection.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

namespace {

constexpr Animation steamFadeAnimation{AnimationCurve::easeInOut, steamFade};

// Points a second that the quickest steam line rises.
constexpr double quickestSteam() {
    double speed = 0;
    for (const SteamLine& line : steamLines) speed = std::max(speed, steamRise / line.duration);
    return speed;
}
// Stops the build if the steam could rise a full cell or more between two calm frames.
static_assert(quickestSteam() * SceneModel::calmFrameInterval < pixelSize);

// Pads both parts to two digits: 65 gives "01:05". From 100 minutes on the first part simply
// grows, so 6000 gives "100:00".
std::string badgeText(std::int64_t secondsRemaining) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(secondsRemaining / 60),
                  static_cast<long long>(secondsRemaining % 60));
    return text;
}

}  // namespace

// hearts_ is built from machine_, so machine_ must stay declared before it. The callbacks hold a
// bare this, and subscriptions_ is declared last so that it is destroyed before the members they
// use.
SceneModel::SceneModel(std::shared_ptr<PetStateMachine> machine, MainLoop& loop, Random& random)
    : machine_(std::move(machine)), loop_(loop), hearts_(loop, random, machine_->currentState.stream()) {
    // Makes a reaction that feeds one colour input, passing on the update's own animation.
    auto animate = [this](AnimatedCells::Input input) {
        return [this, input](const Update<double>& update) {
            return cells_.set(input, update.value, update.animation, loop_.now());
        };
    };
    follow(machine_->typingHeat, [this, heat = animate(&CellColorInputs::typingHeat)](const Update<double>& update) {
        // Stored first so that both the cells and the steam see every update; a short-circuited ||
        // would skip one of them.
        const bool heatChanged = heat(update);
        return steamHeatChanged(update.value, loop_.now()) || heatChanged;
    });
    follow(machine_->stretchColorAmount, animate(&CellColorInputs::stretchColorAmount));
    follow(machine_->waterColorAmount, animate(&CellColorInputs::waterColorAmount));
    follow(machine_->isBlipping, [this](const Update<bool>& update) {
        return blip_.set(update.value ? 1 : 0, update.animation, loop_.now());
    });
    // The wag ticks on in every pose, but only some poses swing the tail.
    follow(machine_->wagTick, [this](const Update<bool>&) { return wagShows(); });
    // The model assigns equal values again (a gaze report per pointer movement re-assigns the
    // same state); only a new value may change the picture.
    const auto whenNew = [](const auto& property) {
        // Starts from the present value, so a delivery that merely repeats it is not reported as a
        // change.
        return [last = property.get()](const auto& update) mutable {
            const bool changed = !(update.value == last);
            last = update.value;
            return changed;
        };
    };
    follow(machine_->currentState, whenNew(machine_->currentState));
    follow(machine_->isHiding, whenNew(machine_->isHiding));
    follow(machine_->lastTypedPaw, whenNew(machine_->lastTypedPaw));
    follow(machine_->purrMessage, whenNew(machine_->purrMessage));
    follow(machine_->showPurrMessage, whenNew(machine_->showPurrMessage));
    follow(machine_->isPomodoroActive, whenNew(machine_->isPomodoroActive));
    follow(machine_->pomodoroTimeRemaining, whenNew(machine_->pomodoroTimeRemaining));
    subscriptions_.push_back(hearts_.onChange([this] { changed(); }));
    // Set last, so that a value delivered while subscribing puts the steam in place without a
    // fade.
    following_ = true;
}

template <class T, class F>
void SceneModel::follow(Published<T, PetStateMachine>& property, F&& react) {
    // The lambda is mutable because a reaction may keep state between updates, such as the last
    // value seen.
    subscriptions_.push_back(property.stream().sink([this, react = std::forward<F>(react)](const Update<T>& update) mutable {
        if (react(update)) changed();
    }));
}

bool SceneModel::steamHeatChanged(double heat, Instant now) {
    const bool shown = showsSteam(heat);
    // Heat may vary freely on one side of the threshold; only crossing it restarts or fades the
    // steam.
    if (shown == steamShown_) return false;
    steamShown_ = shown;
    // Each time the steam comes back its lines start afresh.
    if (shown) steamShownAt_ = now;
    // Steam present when the view appears is simply there; later flips fade.
    steamOpacity_.set(shown ? 1 : 0, following_ ? std::optional(steamFadeAnimation) : std::nullopt, now);
    return true;
}

// Selects the frame for both values of the tick and compares them, so the answer is the same
// whichever value the machine holds now.
bool SceneModel::wagShows() const {
    SpriteLook look = SpriteLook::of(*machine_);
    const FrameName pose = selectFrame(look);
    look.wagTick = !look.wagTick;
    return selectFrame(look) != pose;
}

void SceneModel::changed() const {
    if (changed_) changed_();
}

ViewScene SceneModel::sceneAt(Instant now) const {
    ViewScene scene;
    fillScene(now, scene);
    return scene;
}

namespace {

// Assigns into a text already shown, so that its room is reused.
void showText(std::optional<std::string>& shown, bool show, const std::string& text) {
    if (!show) {
        shown.reset();
    } else if (shown) {
        shown->assign(text);
    } else {
        shown = text;
    }
}

}  // namespace

void SceneModel::fillScene(Instant now, ViewScene& scene) const {
    const PetStateMachine& machine = *machine_;
    const bool strip = !machine.isHiding.get();
    // A hiding cat shows neither bubble nor badge, and an empty message shows no bubble.
    showText(scene.bubbleText, strip && machine.showPurrMessage.get() && !machine.purrMessage.get().empty(),
             machine.purrMessage.get());
    const bool badge = strip && machine.isPomodoroActive.get();
    showText(scene.badgeText, badge, badge ? badgeText(machine.pomodoroTimeRemaining.get()) : std::string());

    // Runs from 0, fully shown, to 1, fully squashed: at 0.25 the sprite has 0.75 of its height
    // and the beams an opacity of 0.25.
    const double blip = blip_.valueAt(now);
    scene.spriteScaleY = 1 - blip;
    scene.beamOpacity = blip;
    scene.beamShift = view_layout::beamTravel * blip;

    // A fully squashed sprite and its steam show nothing, whatever their colours.
    scene.steamOpacity = 0;
    // The scene may be left over from an earlier frame, so steam is cleared before the branches
    // that may skip it.
    scene.steam = {};
    if (scene.spriteScaleY <= 0) {
        scene.cells = {};
    } else {
        // Every cell is filled anew.
        cells_.fill(SpriteLook::of(machine), now, scene.cells);

        scene.steamOpacity = steamOpacity_.valueAt(now);
        if (scene.steamOpacity > 0) {
            // All lines share one start time, and each derives its look from it.
            const Seconds sinceShown = secondsBetween(steamShownAt_, now);
            for (std::size_t i = 0; i < steamLines.size(); ++i) scene.steam[i] = steamLineLookAt(steamLines[i], sinceShown);
        }
    }

    // Hearts are listed even while the cat hides or is squashed, each placed by its own age.
    scene.hearts.clear();
    for (const HeartParticle& heart : hearts_.particles()) {
        scene.hearts.push_back(heartLookAt(heart, secondsBetween(heart.spawnedAt, now)));
    }
}

std::optional<Seconds> SceneModel::frameIntervalAt(Instant now) const {
    // Checked first because a blip needs the shorter wait, even if slower effects run at the same
    // time.
    if (blip_.isAnimatingAt(now)) return quickFrameInterval;
    // Visible steam keeps rising after its fade has ended, so its opacity counts as well as its
    // animation; the animation check covers a fade-in still at 0.
    if (cells_.isAnimatingAt(now) || steamOpacity_.valueAt(now) > 0 || steamOpacity_.isAnimatingAt(now) ||
        !hearts_.particles().empty()) {
        return calmFrameInterval;
    }
    // Nothing moves by itself now, so the next frame is due only when the model changes.
    return std::nullopt;
}

}  // namespace whiskora
