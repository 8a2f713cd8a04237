/*
 * Turns the command line into a running input service, or into an exit status: 0 after help,
 * version or a stopped loop, 1 when a part cannot be set up, 2 for an argument it does not know.
 * The order of setup matters: the service needs the loop, the socket and the seat, and the devices
 * are opened last because they deliver into the service's own counts.
 */
#include "service/daemon/ServiceMain.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "service/daemon/InputService.h"
#include "service/daemon/ListenSocket.h"
#include "service/daemon/ServiceLoop.h"
#include "service/wire/CountsMessage.h"

namespace whiskora {
namespace {

// Started by systemd for a connection, the service stays while anyone listens and a minute more.
constexpr Seconds idleBeforeExit = 60;

void log(std::string_view line) { std::cerr << "whiskora-input: " << line << std::endl; }

// Left open at the end: whoever prints it adds the default path and the closing bracket.
constexpr std::string_view usage =
    "Usage: whiskora-input [--socket PATH]\n"
    "Tells the programs of the user at the seat how many keys were pressed, and how the pointer\n"
    "moved, never which keys. Normally started by systemd through whiskora-input.socket.\n"
    "  --socket PATH  listen at PATH when systemd passes no socket (default ";

}  // namespace

int serviceMain(int argc, char** argv, const ServiceParts& parts) {
    std::string socketPath = countswire::socketPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A final "--socket" with no path after it falls through to the unknown argument branch.
        // Given twice, the last path wins.
        if (argument == "--socket" && i + 1 < argc) {
            socketPath = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            std::cout << usage << countswire::socketPath << ")\n";
            return 0;
        } else if (argument == "--version") {
            std::cout << "whiskora-input " << WHISKORA_VERSION << '\n';
            return 0;
        } else {
            std::cerr << "whiskora-input: unknown argument \"" << argument << "\"\n" << usage << countswire::socketPath << ")\n";
            return 2;
        }
    }

    std::string error;
    const std::optional<ListenSocket> socket = openListenSocket(socketPath, error);
    if (!socket) {
        log(error);
        return 1;
    }
    const std::unique_ptr<SeatUser> seat = parts.openSeat();
    if (!seat) {
        log("cannot learn who is at the seat from systemd-logind");
        return 1;
    }
    // Declared before the service, which refers to it, so that it is destroyed after it.
    ServiceLoop loop;
    InputService service(loop, socket->fd, *seat, log);
    std::unique_ptr<DeviceFeed> devices = parts.openDevices(service.counts());
    if (!devices) {
        log("cannot read the input devices");
        return 1;
    }
    service.readFrom(std::move(devices));
    // Only a service started through systemd's socket may leave when idle, as systemd can start it
    // again for the next connection.
    if (socket->fromSystemd) service.exitWhenIdle(idleBeforeExit);
    log(socket->fromSystemd ? "serving on the socket systemd passed" : "serving at " + socketPath);
    loop.run();
    return 0;
}

}  // namespace whiskora
