#include "input/SourceReading.h"

#include <utility>

namespace whiskora {

SourceReading::SourceReading(GlobalInputSource& source, MainLoop& loop, std::function<void(bool)> watch,
                             std::function<bool()> mayWait)
    : source_(source), watch_(std::move(watch)), mayWait_(std::move(mayWait)), fast_(loop, [this] { quickRead(); }) {
    source_.pacePointer(mayWait_);
}

void SourceReading::readable() {
    if (!source_.processPendingEvents() || !mayRest()) return;
    setWatching(false);
    wokeSincePoll_ = true;
    fast_.afterWakingRead(source_.motionFramesOfLastRead());
}

void SourceReading::polled() {
    const bool found = !watching_ && source_.processPendingEvents();
    if (!watching_) fast_.afterRead(source_.motionFramesOfLastRead());
    source_.polled();
    // The poll after a wake-up looked back over part of a poll only: keys a little more than a
    // poll apart would each wake the program if it ended the spell.
    const bool wholeSpan = !std::exchange(wokeSincePoll_, false);
    if (!watching_ && (!mayRest() || (!found && wholeSpan))) setWatching(true);
}

void SourceReading::quickRead() {
    if (watching_) return;
    source_.processPendingEvents();
    fast_.afterRead(source_.motionFramesOfLastRead());
}

void SourceReading::setWatching(bool watching) {
    watching_ = watching;
    if (watching) fast_.stop();
    watch_(watching);
}

}  // namespace whiskora
