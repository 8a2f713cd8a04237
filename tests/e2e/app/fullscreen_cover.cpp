// A plain X client of one colour that asks the window manager to make it full-screen and active,
// the way a video player or a game does when the user presses its full-screen key:
//   fullscreen_cover R G B
// Its window is named "fullscreen-cover"; it runs until it is killed.
#include <cstdio>
#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/x11/DisplayConnection.h"

namespace {

// A request to the window manager about one of its client windows, sent to the root as the EWMH
// says, with the data words of that message.
void askWindowManager(Display* display, Window window, const char* message, long l0, long l1, long l2, long l3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fullscreen_cover R G B\n");
        return 2;
    }
    const whiskora::DisplayConnection connection = whiskora::DisplayConnection::open();
    Display* display = connection.get();
    if (!display) {
        std::fprintf(stderr, "fullscreen_cover: cannot open display\n");
        return 3;
    }
    const int screen = DefaultScreen(display);
    XColor colour{};
    colour.red = static_cast<unsigned short>(std::atoi(argv[1]) * 257);
    colour.green = static_cast<unsigned short>(std::atoi(argv[2]) * 257);
    colour.blue = static_cast<unsigned short>(std::atoi(argv[3]) * 257);
    XAllocColor(display, DefaultColormap(display, screen), &colour);

    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 300, 0, 0, colour.pixel);
    XStoreName(display, window, "fullscreen-cover");
    XClassHint classHint{const_cast<char*>("fullscreen-cover"), const_cast<char*>("FullscreenCover")};
    XSetClassHint(display, window, &classHint);
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) break;
    }

    constexpr long add = 1;
    constexpr long fromAnApplication = 1;
    askWindowManager(display, window, "_NET_WM_STATE", add,
                     static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)), 0, fromAnApplication);
    askWindowManager(display, window, "_NET_ACTIVE_WINDOW", fromAnApplication, CurrentTime, 0, 0);
    XFlush(display);
    for (XEvent event;;) XNextEvent(display, &event);
}
