// Reads the X display in $DISPLAY for the bash end-to-end harness:
//   x11probe pixel X Y            prints "r g b" of the screen's pixel at (X, Y)
//   x11probe pixels X Y W H       prints "x y r g b" for every pixel of that area, from one grab
//   x11probe shot X Y W H FILE    saves that area of the screen as a PNG
//   x11probe compositor           exits 0 when a compositing manager runs
//   x11probe background R G B     fills the desktop with that colour (compositors too draw it)
//   x11probe wm-sync              returns once the window manager has handled everything sent to it
//                                 before (it answers a _NET_REQUEST_FRAME_EXTENTS); exits 1 after 60 s
//   x11probe launched PID         prints the X id of the panel of the program with that process id
//                                 once it has finished launching; exits 1 before
//   x11probe layout               prints the panel's layout as shell assignments (needs no display)
// Coordinates are X's: top-left origin, y down. Exits 2 on bad usage, 3 without a display, 4 when
// the area is not on the screen.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/x11/CompositorSelection.h"
#include "backends/x11/DisplayConnection.h"
#include "tests/e2e/harness/DesktopBackground.h"
#include "tests/e2e/harness/PanelLayout.h"
#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/ScreenshotFile.h"
#include "tests/e2e/harness/WindowLookup.h"
#include "tests/e2e/harness/WindowManagerSync.h"

namespace {

using namespace whiskora;
using namespace whiskora::testing;

int usage() {
    std::fprintf(stderr,
                 "usage: x11probe pixel X Y | pixels X Y W H | shot X Y W H FILE | compositor | background R G B"
                 " | wm-sync | launched PID | layout\n");
    return 2;
}

Area areaFrom(char** argv) { return {std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3])}; }

void printLayout() {
    std::printf("E2E_PANEL_WIDTH=%d\nE2E_PANEL_HEIGHT=%d\nE2E_STRIP_HEIGHT=%d\nE2E_CAT_TOP=%d\nE2E_CELL_SIZE=%d\n"
                "E2E_CAT_X=%d\nE2E_CAT_Y=%d\n",
                panel_layout::width, panel_layout::height, panel_layout::stripHeight, panel_layout::catAreaTop,
                panel_layout::cellSize, panel_layout::catCentreX, panel_layout::catCentreY);
}

int printPixels(_XDisplay* display, const Area& area) {
    const auto shot = grabScreen(display, area);
    if (!shot) return 4;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const Rgb& pixel = shot->at(x, y);
            std::printf("%d %d %d %d %d\n", area.x + x, area.y + y, pixel.red, pixel.green, pixel.blue);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "layout" && argc == 2) {
        printLayout();
        return 0;
    }
    const DisplayConnection connection = DisplayConnection::open();
    if (!connection) {
        std::fprintf(stderr, "x11probe: cannot open display\n");
        return 3;
    }
    _XDisplay* display = connection.get();
    if (command == "pixel" && argc == 4) {
        const auto shot = grabScreen(display, {std::atoi(argv[2]), std::atoi(argv[3]), 1, 1});
        if (!shot) return 4;
        std::printf("%d %d %d\n", shot->at(0, 0).red, shot->at(0, 0).green, shot->at(0, 0).blue);
        return 0;
    }
    if (command == "pixels" && argc == 6) return printPixels(display, areaFrom(argv + 2));
    if (command == "shot" && argc == 7) {
        const auto shot = grabScreen(display, areaFrom(argv + 2));
        return shot && savePng(*shot, argv[6]) ? 0 : 4;
    }
    if (command == "background" && argc == 5) {
        paintDesktop(display, {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])});
        return 0;
    }
    if (command == "wm-sync" && argc == 2) return syncWithWindowManager(display) ? 0 : 1;
    if (command == "compositor" && argc == 2) return compositorSelectionOwned(display) ? 0 : 1;
    if (command == "launched" && argc == 3) {
        const auto panel = launchedPanel(display, static_cast<pid_t>(std::atol(argv[2])));
        if (!panel) return 1;
        std::printf("%lu\n", *panel);
        return 0;
    }
    return usage();
}
