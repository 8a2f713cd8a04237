#pragma once

#include <memory>

class QSocketNotifier;

namespace whiskora {

// SIGTERM, SIGINT and SIGHUP end the program the way "Quit Whiskora" does: the event loop returns and
// everything is torn down in order. The handler only writes a byte to a socket that the event
// loop watches. Needs the application object; one at a time.
class QuitOnSignals {
public:
    QuitOnSignals();
    ~QuitOnSignals();
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace whiskora
