// Reads the screen of the X display in $DISPLAY for the end-to-end tests:
//   x11probe pixel X Y            prints "r g b" of the root window's pixel at (X, Y)
//   x11probe pixels X Y W H       prints "x y r g b" for every pixel of that area, from one grab
//   x11probe shot X Y W H FILE    saves that area of the root window as a PNG
//   x11probe compositor           exits 0 when a compositing manager owns _NET_WM_CM_S<screen>
//   x11probe background R G B     fills the desktop with that colour (also for compositors, which
//                                 draw the root pixmap named by _XROOTPMAP_ID)
//   x11probe wm-sync              returns once the window manager has handled everything sent to it
//                                 before (it answers a _NET_REQUEST_FRAME_EXTENTS); exits 1 after 60 s
//   x11probe monitors SPEC...     splits the screen into RandR monitors, SPEC being [*]WxH+X+Y ("*":
//                                 the primary one); they stay after the probe has ended
//   x11probe screens              prints "x y w h" (and " primary") of each screen Qt's xcb platform sees
// Coordinates are X's: top-left origin, y down.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <poll.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

namespace {

// An area outside the screen is a BadMatch: report it as a failed read instead of exiting.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: x11probe pixel X Y | pixels X Y W H | shot X Y W H FILE | compositor | background R G B"
                 " | wm-sync | monitors [*]WxH+X+Y... | screens\n");
    return 2;
}

int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

QImage grab(Display* display, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage result(width, height, QImage::Format_RGB32);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            result.setPixel(column, row,
                            qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                 channel(pixel, image->blue_mask)));
        }
    }
    XDestroyImage(image);
    return result;
}

void paintDesktop(Display* display, int red, int green, int blue) {
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    XColor colour{};
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    XAllocColor(display, DefaultColormap(display, screen), &colour);
    // The pixmap must outlive this short-lived client.
    XSetCloseDownMode(display, RetainPermanent);
    const Pixmap pixmap = XCreatePixmap(display, root, 1, 1, static_cast<unsigned>(DefaultDepth(display, screen)));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XSetForeground(display, gc, colour.pixel);
    XFillRectangle(display, pixmap, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pixmap), 1);
    }
    XSetWindowBackgroundPixmap(display, root, pixmap);
    XClearWindow(display, root);
    XSync(display, False);
}

void printPixels(const QImage& image, int x, int y) {
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = image.pixel(column, row);
            std::printf("%d %d %d %d %d\n", x + column, y + row, qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    }
}

// The window manager reads its requests in order: once it has answered this one, it has also
// handled every event that reached it before (a click on a frame, a focus request).
bool syncWithWindowManager(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    for (int waited = 0; waited < 600;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == extents) return true;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, 100) == 0) ++waited;
    }
    return false;
}

// At 96 dots per inch, as Xvfb reports its screen.
int millimetres(int pixels) {
    return pixels * 254 / 960;
}

// The first monitor takes over the screen's one output, so that the output's own monitor (the whole
// screen) goes away; the others have no output. The monitors belong to this client, so they must
// outlive it.
bool splitIntoMonitors(Display* display, char** specs, int count) {
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput < 1) return false;
    XSetCloseDownMode(display, RetainPermanent);
    for (int i = 0; i < count; ++i) {
        const char* spec = specs[i];
        const bool primary = spec[0] == '*';
        int width = 0, height = 0, x = 0, y = 0;
        if (std::sscanf(spec + (primary ? 1 : 0), "%dx%d+%d+%d", &width, &height, &x, &y) != 4) return false;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, i == 0 ? 1 : 0);
        monitor->name = XInternAtom(display, ("monitor-" + std::to_string(i)).c_str(), False);
        monitor->primary = primary;
        monitor->x = x;
        monitor->y = y;
        monitor->width = width;
        monitor->height = height;
        monitor->mwidth = millimetres(width);
        monitor->mheight = millimetres(height);
        if (i == 0) monitor->outputs[0] = resources->outputs[0];
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XRRFreeScreenResources(resources);
    XSync(display, False);
    return true;
}

int printScreens(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        std::printf("%d %d %d %d%s\n", g.x(), g.y(), g.width(), g.height(),
                    screen == QGuiApplication::primaryScreen() ? " primary" : "");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11probe: cannot open display\n");
        return 3;
    }
    XSetErrorHandler(ignoreError);
    const std::string command = argv[1];
    int status = 0;
    if (command == "pixel" && argc == 4) {
        const QImage image = grab(display, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1);
        if (image.isNull()) {
            status = 4;
        } else {
            const QRgb pixel = image.pixel(0, 0);
            std::printf("%d %d %d\n", qRed(pixel), qGreen(pixel), qBlue(pixel));
        }
    } else if (command == "pixels" && argc == 6) {
        const int x = std::atoi(argv[2]);
        const int y = std::atoi(argv[3]);
        const QImage image = grab(display, x, y, std::atoi(argv[4]), std::atoi(argv[5]));
        if (image.isNull()) {
            status = 4;
        } else {
            printPixels(image, x, y);
        }
    } else if (command == "shot" && argc == 7) {
        const QImage image =
            grab(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        status = !image.isNull() && image.save(QString::fromLocal8Bit(argv[6]), "PNG") ? 0 : 4;
    } else if (command == "background" && argc == 5) {
        paintDesktop(display, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    } else if (command == "monitors" && argc >= 3) {
        status = splitIntoMonitors(display, argv + 2, argc - 2) ? 0 : 1;
    } else if (command == "screens" && argc == 2) {
        XCloseDisplay(display);
        return printScreens(argc, argv);
    } else if (command == "wm-sync" && argc == 2) {
        status = syncWithWindowManager(display) ? 0 : 1;
    } else if (command == "compositor" && argc == 2) {
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
        status = XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None ? 0 : 1;
    } else {
        status = usage();
    }
    XCloseDisplay(display);
    return status;
}
