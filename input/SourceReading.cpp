#include "input/SourceReading.h"

#include <utility>

namespace whiskora {

SourceReading::SourceReading(GlobalInputSource& source, std::function<void(bool)> watch,
                             std::function<bool()> mayWait)
    : source_(source), watch_(std::move(watch)), mayWait_(std::move(mayWait)) {
    source_.pacePointer(mayWait_);
}

void SourceReading::readable() {
    if (source_.processPendingEvents() && mayRest()) setWatching(false);
}

void SourceReading::polled() {
    const bool found = !watching_ && source_.processPendingEvents();
    source_.polled();
    if (!watching_ && !(found && mayRest())) setWatching(true);
}

void SourceReading::setWatching(bool watching) {
    watching_ = watching;
    watch_(watching);
}

}  // namespace whiskora
