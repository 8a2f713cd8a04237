/*
 * Fetches the pixels of a screen area from a running Wayland desktop and turns them into a
 * Screenshot. The constructor opens a session bus connection for the GNOME and KDE kinds, and
 * grab() picks one of three routes by the kind: a picture file written by GNOME Shell, raw pixels
 * that KWin sends through a pipe, or the PPM output of grim. The bus connection is shared by the
 * calls and stays null for wlroots, whose route needs only the client environment.
 */
#include "harness/CompositorScreenshots.h"

#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <systemd/sd-bus.h>

#include "harness/BusReply.h"
#include "harness/ScreenshotFile.h"
#include "harness/WaylandDesktop.h"

namespace whiskora::testing {

namespace {

// Everything that comes through the pipe until its writers have closed it.
std::string readAll(int fd) {
    std::string data;
    char buffer[65536];
    // read gives 0 only after the last write end is closed, so a copy left open anywhere would
    // keep this loop waiting. An error ends it too, with what came so far.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, static_cast<std::size_t>(n));
    return data;
}

// The unsigned number under that key in an a{sv} reply.
std::optional<unsigned> numberIn(sd_bus_message* reply, const char* wanted) {
    // Each lookup walks the dictionary from its start, so the keys can be asked for in any order.
    sd_bus_message_rewind(reply, 1);
    if (sd_bus_message_enter_container(reply, 'a', "{sv}") <= 0) return std::nullopt;
    std::optional<unsigned> found;
    while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
        const char* key = nullptr;
        char type = 0;
        const char* contents = nullptr;
        sd_bus_message_read(reply, "s", &key);
        sd_bus_message_peek_type(reply, &type, &contents);
        std::uint32_t value = 0;
        // The variant's type is checked before it is read, since a value of another type under the
        // same key must be skipped, not read as a number.
        if (key && std::strcmp(key, wanted) == 0 && contents && std::strcmp(contents, "u") == 0 &&
            sd_bus_message_read(reply, "v", "u", &value) > 0) {
            found = value;
        } else {
            // An entry has to be used up before its container can be left.
            sd_bus_message_skip(reply, "v");
        }
        sd_bus_message_exit_container(reply);
    }
    sd_bus_message_exit_container(reply);
    return found;
}

}  // namespace

CompositorScreenshots::CompositorScreenshots(WaylandDesktopKind kind, const std::string& busAddress,
                                             ChildProcess::Environment client, std::string folder)
    : kind_(kind), client_(std::move(client)), folder_(std::move(folder)) {
    if (kind_ == WaylandDesktopKind::wlroots) return;
    // The address and the client mode have to be set before the start. Being a bus client makes
    // sd-bus say Hello and get a unique name, without which the bus would let it neither own a
    // name nor call a service.
    if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, busAddress.c_str()) < 0 ||
        sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0) {
        failure_ = "cannot reach the session bus at " + busAddress;
        return;
    }
    // A desktop that stalls fails the check that waits on it, not the whole test binary.
    sd_bus_set_method_call_timeout(bus_, 10'000'000);
    // GNOME Shell hands its screen only to the screenshot tool.
    if (kind_ == WaylandDesktopKind::gnome && sd_bus_request_name(bus_, "org.gnome.Screenshot", 0) < 0) {
        failure_ = "cannot own the name org.gnome.Screenshot";
    }
}

// bus_ is null for wlroots, which sd-bus accepts here.
CompositorScreenshots::~CompositorScreenshots() { sd_bus_flush_close_unref(bus_); }

std::optional<Screenshot> CompositorScreenshots::grab(const Area& area) {
    switch (kind_) {
    case WaylandDesktopKind::gnome:
        return grabGnome(area);
    case WaylandDesktopKind::kde:
        return grabKde(area);
    case WaylandDesktopKind::wlroots:
        return grabWlroots(area);
    }
    return std::nullopt;
}

bool CompositorScreenshots::leaveOverview() {
    BusReply reply;
    return sd_bus_set_property(bus_, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "OverviewActive",
                               &reply.error, "b", 0) >= 0;
}

std::optional<Screenshot> CompositorScreenshots::grabGnome(const Area& area) {
    if (area.width <= 0 || area.height <= 0) return std::nullopt;
    const std::string path = folder_ + "/screenshot.png";
    BusReply reply;
    int done = 0;
    // The call can succeed while the shot does not, so the boolean in the reply is checked as
    // well.
    if (sd_bus_call_method(bus_, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                           "org.gnome.Shell.Screenshot", "ScreenshotArea", &reply.error, &reply.message, "iiiibs",
                           area.x, area.y, area.width, area.height, 0, path.c_str()) < 0 ||
        sd_bus_message_read(reply.message, "b", &done) < 0 || !done) {
        return std::nullopt;
    }
    std::optional<Screenshot> shot = readPicture(path, area.x, area.y, area);
    // Removed once read, so that a later grab under the same name cannot pick up this picture.
    unlink(path.c_str());
    return shot;
}

std::optional<Screenshot> CompositorScreenshots::grabKde(const Area& area) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    std::string data;
    // KWin writes the pixels while the call is under way, more than a pipe holds.
    std::thread reader([&] { data = readAll(fds[0]); });
    BusReply reply;
    sd_bus_message* call = nullptr;
    int sent = sd_bus_message_new_method_call(bus_, &call, "org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                              "org.kde.KWin.ScreenShot2", "CaptureWorkspace");
    if (sent >= 0) sent = sd_bus_message_append(call, "a{sv}h", 0, fds[1]);
    if (sent >= 0) sent = sd_bus_call(bus_, call, 0, &reply.error, &reply.message);
    // The message holds a duplicate of the write end, so it is released before the join, as is the
    // end kept here; otherwise the reader would never see the end of the data.
    sd_bus_message_unref(call);
    close(fds[1]);
    // data belongs to the reader until it is joined; only then may it be measured and the read end
    // be closed.
    reader.join();
    close(fds[0]);
    if (sent < 0) return std::nullopt;
    const auto width = numberIn(reply.message, "width");
    const auto height = numberIn(reply.message, "height");
    const auto stride = numberIn(reply.message, "stride");
    // Rows are stride bytes apart, which may be more than the pixels of a row take. A short
    // transfer is refused before a pixel is looked up.
    if (!width || !height || !stride || data.size() < std::size_t{*stride} * *height) return std::nullopt;
    // ARGB32, premultiplied: blue, green, red, alpha in memory. The desktop itself is opaque.
    return cutScreenshot(area, static_cast<int>(*width), static_cast<int>(*height), [&](int x, int y) {
        // With a stride of 1216, the pixel at x 2, y 1 starts at byte 1216 + 4 × 2 = 1224.
        const auto* pixel = reinterpret_cast<const unsigned char*>(data.data()) + std::size_t(y) * *stride + 4 * x;
        return Rgb{pixel[2], pixel[1], pixel[0]};
    });
}

std::optional<Screenshot> CompositorScreenshots::grabWlroots(const Area& area) {
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0) return std::nullopt;
    const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                                 std::to_string(area.width) + "x" + std::to_string(area.height);
    const std::string ppm = ChildProcess::output({"grim", "-g", geometry, "-t", "ppm", "-"}, client_);
    std::istringstream header(ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    header >> magic >> width >> height >> maximum;
    if (magic != "P6" || maximum != 255 || !header || width != area.width || height != area.height) return std::nullopt;
    // Exactly one whitespace byte parts the header from the pixels. For a header of P6, 300 100
    // and 255 on three lines, the stream stands at 14 after the maximum, so the pixels start at
    // 15.
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
    if (ppm.size() < start + std::size_t(width) * height * 3) return std::nullopt;
    // The size passed is that of a screen reaching just to the area's far corner: coordinates stay
    // those of the screen, though the data holds the area only.
    return cutScreenshot(area, area.x + width, area.y + height, [&](int x, int y) {
        // For an area at 10,20 and 300 wide, the pixel at 12,21 lies (1 × 300 + 2) × 3 = 906 bytes
        // past start.
        const std::size_t offset = start + (std::size_t(y - area.y) * width + (x - area.x)) * 3;
        const auto* pixel = reinterpret_cast<const unsigned char*>(ppm.data()) + offset;
        return Rgb{pixel[0], pixel[1], pixel[2]};
    });
}

}  // namespace whiskora::testing
