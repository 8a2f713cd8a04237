/*
 * Turns the quit signals into an ordinary quit of the event loop. The handler and the notifier
 * share one socket pair, global because a signal handler is given no object. The constructor
 * installs the handler last, and the destructor removes it first.
 */
#include "shell/app/QuitOnSignals.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace whiskora {

namespace {

// SIGHUP: the terminal that started the program has closed.
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int signalSocket[2] = {-1, -1};

void onQuitSignal(int) {
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // The socket does not block: when it is full the write fails, but the unread bytes already
    // wake the loop.
    [[maybe_unused]] const auto written = ::write(signalSocket[0], &byte, 1);
    errno = savedErrno;
}

void handleQuitSignals(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

QuitOnSignals::QuitOnSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSocket) != 0) {
        std::perror("whiskora: SIGTERM, SIGINT and SIGHUP will not quit cleanly");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSocket[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    handleQuitSignals(onQuitSignal);
}

QuitOnSignals::~QuitOnSignals() {
    if (!notifier_) return;
    // Before the sockets close, so that no late signal writes to a closed descriptor.
    handleQuitSignals(SIG_DFL);
    notifier_.reset();
    for (int& end : signalSocket) {
        ::close(end);
        end = -1;
    }
}

}  // namespace whiskora
