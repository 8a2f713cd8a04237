/*
 * Turns lines of text from a FIFO into calls on the batcher. `read` empties the descriptor into
 * `partial_` and hands each finished line to `perform`, which picks the call by the line's first
 * word.
 */
#include "tests/service/ScriptedFeed.h"

#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace whiskora::testing {

std::unique_ptr<ScriptedFeed> ScriptedFeed::open(const std::string& fifo, CountBatcher& batcher) {
    // Read and write, so that the FIFO never reads as ended between two writers.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<ScriptedFeed>(new ScriptedFeed(fd, batcher));
}

ScriptedFeed::~ScriptedFeed() { ::close(fd_); }

bool ScriptedFeed::read() {
    char bytes[4096];
    ssize_t size = 0;
    bool any = false;
    // The descriptor does not block, so the loop ends with an error from `::read` once the FIFO is
    // empty.
    while ((size = ::read(fd_, bytes, sizeof bytes)) > 0) {
        any = true;
        // A line may be split between reads: "ke" stays here until "ys 3\n" arrives, and then
        // gives three presses at once.
        partial_.append(bytes, static_cast<std::size_t>(size));
        std::size_t end = 0;
        while ((end = partial_.find('\n')) != std::string::npos) {
            perform(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    return any;
}

void ScriptedFeed::perform(const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "keys") {
        // Numbers start at zero, so a line without them does no harm: "keys" alone presses
        // nothing.
        long count = 0;
        words >> count;
        for (long i = 0; i < count; ++i) batcher_.keyPressed();
    } else if (verb == "move" || verb == "to") {
        double a = 0, b = 0;
        words >> a >> b;
        if (verb == "move") {
            batcher_.movedBy(a, b);
        } else {
            batcher_.movedTo(a, b);
        }
    } else if (verb == "press" || verb == "release") {
        std::uint32_t device = 0, button = 0;
        int left = 0;
        words >> device >> button >> left;
        if (verb == "press") {
            batcher_.buttonPressed(device, button);
        } else {
            batcher_.buttonReleased(device, button, left != 0);
        }
    }
}

}  // namespace whiskora::testing
