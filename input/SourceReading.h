#pragma once

#include <functional>

#include "input/FastDeviceReads.h"
#include "input/GlobalInputSource.h"
#include "platform/MainLoop.h"

namespace whiskora {

// When the system-wide source is read. A source that keeps its events while unread is left
// unwatched after a run of events until the next keyboard poll, which reads what came meanwhile:
// while the user types or moves the pointer the program wakes for the poll alone, and an event
// waits at most one poll. A poll that finds nothing in a whole poll's span watches the source
// again, so that a quiet desktop costs no reads and the first event after it is handled at once. While the pointer is on
// the cat every event is handled as it comes: strokes need every movement. Devices that report too
// fast to wait for the poll are read more often meanwhile (FastDeviceReads).
class SourceReading {
public:
    // `watch(bool)` starts or stops watching the source's descriptor; `mayWait()` tells whether
    // the pointer is away from the cat, for the source's pointer reports too. The source must
    // outlive this, and the loop too.
    SourceReading(GlobalInputSource& source, MainLoop& loop, std::function<void(bool)> watch,
                  std::function<bool()> mayWait);
    SourceReading(const SourceReading&) = delete;
    SourceReading& operator=(const SourceReading&) = delete;

    // The descriptor is readable (or may hold what opening the source queued).
    void readable();
    // The keyboard poll, just before the count of key presses is read.
    void polled();
    bool isWatching() const { return watching_; }
    // Whether what the source has comes to light only at the polls: it is left unwatched, or it
    // learns of movements only then.
    bool waitsForPolls() const { return !watching_ || source_.waitsForPolls(); }

private:
    bool mayRest() const { return source_.keepsEventsWhileUnread() && mayWait_(); }
    void quickRead();
    void setWatching(bool watching);

    GlobalInputSource& source_;
    const std::function<void(bool)> watch_;
    const std::function<bool()> mayWait_;
    bool watching_ = true;
    // A wake-up read the source since the last poll.
    bool wokeSincePoll_ = false;
    FastDeviceReads fast_;
};

}  // namespace whiskora
