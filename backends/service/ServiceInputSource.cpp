/*
 * Keeps a connection to the input service and turns its count messages into a key count, pointer
 * movement and releases. One epoll descriptor covers both the socket and a retry timer, so the
 * caller watches a single descriptor through every reconnection. processPendingEvents() reads
 * messages into handle() or, when the timer has run out, tries to connect. Every loss goes through
 * lose(), which drops the connection and either connects again at once or arms the timer. A new
 * connection counts for nothing until its welcome arrives.
 */
#include "backends/service/ServiceInputSource.h"

#include <chrono>
#include <string>
#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <utility>

namespace whiskora {
namespace {

// Carried in the epoll events to tell the two watched descriptors apart.
constexpr std::uint64_t socketTag = 1, retryTag = 2;
// Soon after the service went away it is most likely being restarted: look often. Later, once in
// a while, so that a desktop without the service costs next to nothing.
constexpr Seconds quickRetry = 0.25, quickRetriesFor = 30, slowRetry = 5;
// Bounds one wake-up's work; what is left keeps the descriptor readable.
constexpr int messagesPerWake = 64;

Instant monotonicNow() { return std::chrono::steady_clock::now(); }

void watch(int epollFd, int fd, std::uint64_t tag) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = tag;
    epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
}

std::string refusalLine(countswire::RefusalReason reason) {
    return std::string("The input service refuses this program: ") + countswire::describe(reason) + ".";
}

// A message in another version has no content this program can trust, whatever its kind: the
// service is of another release.
bool isOtherVersion(const countswire::Message& message) { return message.version != countswire::version; }

std::string otherVersionLine() { return refusalLine(countswire::RefusalReason::unsupportedVersion); }

}  // namespace

// Blocks until the first message or the deadline. Only a welcome in this program's version yields
// a source; a refusal or another version is said first, while silence, a closed connection or a
// malformed message fails without a word.
std::unique_ptr<ServiceInputSource> ServiceInputSource::open(std::string path, Say say, Seconds answerWait) {
    std::optional<ServiceConnection> connection = ServiceConnection::open(path);
    if (!connection) return nullptr;
    const auto deadline = monotonicNow() + toDuration(answerWait);
    countswire::Message answer;
    for (;;) {
        const ServiceConnection::Reading reading = connection->read(answer);
        if (reading == ServiceConnection::Reading::message) break;
        // Rounded up, so that 0.4 ms left waits 1 ms instead of counting as 0 and giving up early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - monotonicNow()).count();
        if (reading != ServiceConnection::Reading::nothingYet || left <= 0 ||
            !connection->waitReadable(static_cast<int>(left))) {
            return nullptr;
        }
    }
    if (isOtherVersion(answer)) {
        say(otherVersionLine());
        return nullptr;
    }
    if (answer.kind == countswire::Kind::refused) say(refusalLine(answer.reason));
    if (answer.kind != countswire::Kind::welcome) return nullptr;

    const int epollFd = epoll_create1(EPOLL_CLOEXEC);
    const int retryFd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (epollFd < 0 || retryFd < 0) {
        if (epollFd >= 0) ::close(epollFd);
        if (retryFd >= 0) ::close(retryFd);
        return nullptr;
    }
    std::unique_ptr<ServiceInputSource> source(new ServiceInputSource(epollFd, retryFd, std::move(path), std::move(say)));
    source->adopt(std::move(*connection));
    // adopt() clears the flag for connections whose welcome is still to come; here it has already
    // been read.
    source->welcomed_ = true;
    return source;
}

ServiceInputSource::ServiceInputSource(int epollFd, int retryFd, std::string path, Say say)
    : epollFd_(epollFd), retryFd_(retryFd), path_(std::move(path)), say_(std::move(say)) {
    watch(epollFd_, retryFd_, retryTag);
}

ServiceInputSource::~ServiceInputSource() {
    connection_.reset();
    ::close(retryFd_);
    ::close(epollFd_);
}

bool ServiceInputSource::processPendingEvents() {
    epoll_event ready[2];
    // One slot for each watched descriptor, and a timeout of 0 so that this never blocks.
    const int count = epoll_wait(epollFd_, ready, 2, 0);
    for (int i = 0; i < count; ++i) {
        if (ready[i].data.u64 == retryTag) {
            // Reading the expirations makes the timer unreadable again; left unread, it would wake
            // the caller over and over.
            std::uint64_t expirations = 0;
            (void)::read(retryFd_, &expirations, sizeof expirations);
            // The timer can run out when a connection is already there, since handle() may arm it
            // after lose() has reconnected.
            if (!connection_) retry();
        } else if (connection_) {
            readMessages();
        }
    }
    pointer_.endOfRun();
    return count > 0;
}

void ServiceInputSource::adopt(ServiceConnection connection) {
    connection_ = std::move(connection);
    welcomed_ = false;
    watch(epollFd_, connection_->fd(), socketTag);
}

void ServiceInputSource::readMessages() {
    countswire::Message message;
    // handle() can drop the connection, hence the check on each turn. It can also have replaced it
    // through lose(), and the loop then reads on from the new one.
    for (int i = 0; i < messagesPerWake && connection_; ++i) {
        switch (connection_->read(message)) {
        case ServiceConnection::Reading::message:
            handle(message);
            break;
        case ServiceConnection::Reading::nothingYet:
            return;
        case ServiceConnection::Reading::closed:
            lose("The input service has gone: typing in other programs is not seen until it is back.");
            return;
        case ServiceConnection::Reading::malformed:
            lose("The input service sent what this version of Whiskora cannot read; it is asked again later.");
            return;
        }
    }
}

void ServiceInputSource::handle(const countswire::Message& message) {
    using countswire::Kind;
    // Comes before the kind is looked at, so no other field of such a message is used.
    if (isOtherVersion(message)) {
        lose(otherVersionLine());
        // Replaces any shorter delay that lose() has set: a service of another version is asked
        // after 5 seconds, not 0.25.
        armRetry(slowRetry);
    } else if (message.kind == Kind::welcome && !welcomed_) {
        welcomed_ = true;
        if (lostAt_) say_("The input service is back.");
        lostAt_.reset();
    } else if (message.kind == Kind::counts && welcomed_) {
        const countswire::Counts& counts = message.counts;
        // Added to the count from before a loss, so a reconnection never sets it back to 0.
        keyDownCount_ += counts.keyPresses;
        if (estimate_ && (counts.dx != 0 || counts.dy != 0)) estimate_->moveBy(counts.dx, counts.dy);
        if (counts.moved) pointer_.moved();
        // The releases of one batch came within a twentieth of a second: the cat hears one.
        if (counts.leftReleases > 0) pointer_.released({}, true);
    } else if (message.kind == Kind::refused) {
        lose(refusalLine(message.reason));
        armRetry(slowRetry);
    } else {
        // Reached by counts before the welcome, a second welcome, or a kind not handled above.
        lose("The input service sent what this version of Whiskora cannot read; it is asked again later.");
    }
}

// Needs a connection to be there. `why` is said only for the first loss; failures of later
// attempts stay silent until a welcome clears lostAt_.
void ServiceInputSource::lose(std::string_view why) {
    const bool wasServing = welcomed_;
    // Has to come before the reset, which closes the descriptor this call names.
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, connection_->fd(), nullptr);
    connection_.reset();
    welcomed_ = false;
    if (!lostAt_) {
        say_(why);
        // Set before the retry below, because retryDelay() reads it without a check.
        lostAt_ = monotonicNow();
    }
    // A restart leaves the socket in place, so the first try often finds the new service. One
    // that would not serve this connection is asked again only later.
    if (wasServing) {
        retry();
    } else {
        armRetry(retryDelay());
    }
}

// Connecting is not yet being served: the welcome comes later through readMessages(). If the
// connection is lost before that, lose() waits on the timer instead of calling this again at once,
// which prevents a tight loop.
void ServiceInputSource::retry() {
    if (std::optional<ServiceConnection> connection = ServiceConnection::open(path_)) {
        adopt(std::move(*connection));
        return;
    }
    armRetry(retryDelay());
}

// Away for 10 seconds gives 0.25, for 30 seconds or more gives 5. lostAt_ must be set.
Seconds ServiceInputSource::retryDelay() const {
    return secondsBetween(*lostAt_, monotonicNow()) < quickRetriesFor ? quickRetry : slowRetry;
}

// The duration is split as nanoseconds: 0.25 seconds becomes 0 s and 250,000,000 ns. The interval
// stays zero, so the timer fires once, and arming it again replaces the earlier time. A delay of
// zero would disarm it.
void ServiceInputSource::armRetry(Seconds delay) {
    itimerspec when{};
    const auto duration = toDuration(delay);
    when.it_value.tv_sec = static_cast<time_t>(duration.count() / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(duration.count() % 1'000'000'000);
    timerfd_settime(retryFd_, 0, &when, nullptr);
}

}  // namespace whiskora
