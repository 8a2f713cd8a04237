/*
 * Reads monitor descriptions from text, works out the screen that holds them, and makes an X
 * server present that layout through RandR. Positions and sizes are in pixels from the screen's
 * top-left corner. The functions that change the server end with XSync, so their requests have
 * been processed when they return and monitorsOf() can be used to check the result.
 */
#include "tests/e2e/harness/RandrMonitors.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace whiskora::testing {

namespace {

// At 96 dots per inch, as Xvfb reports its screen.
int millimetres(int pixels) { return pixels * 254 / 960; }

}  // namespace

std::optional<Monitor> monitorFrom(std::string_view spec) {
    Monitor monitor;
    monitor.primary = spec.starts_with('*');
    if (monitor.primary) spec.remove_prefix(1);
    const std::string text(spec);
    Area& area = monitor.area;
    char end = 0;
    // The trailing %c catches leftover text: "800x600+0+0" fills four fields and passes, while
    // "800x600+0+0x" fills five and is refused. A missing part gives fewer than four.
    if (std::sscanf(text.c_str(), "%dx%d+%d+%d%c", &area.width, &area.height, &area.x, &area.y, &end) != 4 ||
        area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0) {
        return std::nullopt;
    }
    return monitor;
}

Area screenHolding(const std::vector<Monitor>& monitors) {
    Area screen;
    for (const Monitor& monitor : monitors) {
        // The furthest right and bottom edges count, not the sum of sizes: 800x600+0+0 and
        // 640x480+800+0 give 1440x600. An empty list leaves the area as it was
        // default-constructed.
        screen.width = std::max(screen.width, monitor.area.x + monitor.area.width);
        screen.height = std::max(screen.height, monitor.area.y + monitor.area.height);
    }
    return screen;
}

void splitIntoMonitors(Display* display, const std::vector<Monitor>& monitors) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources) return;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // Only the first monitor can claim the output; a screen without outputs gives every
        // monitor an empty output list.
        const bool takesTheOutput = i == 0 && resources->noutput > 0;
        XRRMonitorInfo* info = XRRAllocateMonitor(display, takesTheOutput ? 1 : 0);
        const Area& area = monitors[i].area;
        info->name = XInternAtom(display, ("monitor-" + std::to_string(i)).c_str(), False);
        info->primary = monitors[i].primary;
        info->x = area.x;
        info->y = area.y;
        info->width = area.width;
        info->height = area.height;
        // Whole millimetres, rounded down: 1280 pixels become 338.
        info->mwidth = millimetres(area.width);
        info->mheight = millimetres(area.height);
        if (takesTheOutput) info->outputs[0] = resources->outputs[0];
        XRRSetMonitor(display, root, info);
        XRRFreeMonitors(info);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
}

namespace {

// The first output on its first CRTC: showing a mode of the screen's size, or nothing.
bool setOutput(Display* display, bool on) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources) return false;
    bool done = false;
    if (resources->ncrtc > 0 && resources->noutput > 0) {
        RRMode mode = None;
        // When turning off, the loop does not run and the mode stays None, which together with an
        // empty output list disables the CRTC.
        for (int i = 0; on && i < resources->nmode && mode == None; ++i) {
            const XRRModeInfo& info = resources->modes[i];
            if (static_cast<int>(info.width) == DisplayWidth(display, DefaultScreen(display)) &&
                static_cast<int>(info.height) == DisplayHeight(display, DefaultScreen(display))) {
                mode = info.id;
            }
        }
        RROutput output = resources->outputs[0];
        // Turning on needs a mode of exactly the screen's size; without one the server is not
        // asked and the result is false.
        done = (!on || mode != None) &&
               XRRSetCrtcConfig(display, resources, resources->crtcs[0], CurrentTime, 0, 0, mode, RR_Rotate_0,
                                on ? &output : nullptr, on ? 1 : 0) == Success;
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
    return done;
}

}  // namespace

bool turnOutputOff(Display* display) { return setOutput(display, false); }

bool turnOutputOn(Display* display) { return setOutput(display, true); }

std::vector<Monitor> monitorsOf(Display* display) {
    int count = 0;
    // True asks for active monitors only, so an output that was turned off does not appear in the
    // list.
    XRRMonitorInfo* infos = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    std::vector<Monitor> monitors;
    for (int i = 0; i < count; ++i) {
        monitors.push_back({{infos[i].x, infos[i].y, infos[i].width, infos[i].height}, infos[i].primary != 0});
    }
    if (infos) XRRFreeMonitors(infos);
    return monitors;
}

}  // namespace whiskora::testing
