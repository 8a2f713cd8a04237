/*
 * Brings up a private desktop for an end-to-end test, lets the test drive the program there with
 * xdotool, and reads the screen back as RGB pixels. The constructor works in strict order: X
 * server, temporary directory, X connection, openbox, program, panel geometry, tracking. The first
 * step that fails fills failure_ and ends construction, so callers must check it before using the
 * rest. Child processes get their settings from environment(), while grabs, painting and the
 * window manager check share connection_. Waiting is done by polling in waitUntil().
 */
#include "tests/e2e/input/DesktopSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace whiskora::testing {

namespace {

std::string makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    // mkdtemp replaces the six X characters inside pattern's own buffer, so on success pattern
    // already holds the real path. Failure yields an empty string, which the constructor tests
    // for.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// xdotool getwindowgeometry --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
bool parseGeometry(const std::string& text, WindowFrame& frame) {
    std::istringstream lines(text);
    int found = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        // Lines without "=" are skipped and other keys are ignored, so only the four wanted values
        // count towards the total. For "WIDTH=300", eq is 5 and atoi reads "300".
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") frame.x = value, ++found;
        if (key == "Y") frame.y = value, ++found;
        if (key == "WIDTH") frame.width = value, ++found;
        if (key == "HEIGHT") frame.height = value, ++found;
    }
    return found == 4;
}

}  // namespace

void Screenshot::writePpm(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << "P6 " << width_ << " " << height_ << " 255\n";
    // P6 takes raw bytes, three per pixel, right after the header's newline, hence the binary
    // mode. A 2 by 1 shot writes 6 bytes of pixels. Channels must lie in 0 to 255 to survive the
    // narrowing to one byte.
    for (const Rgb& p : pixels_) file << static_cast<char>(p.red) << static_cast<char>(p.green) << static_cast<char>(p.blue);
}

DesktopSession::DesktopSession(const DesktopOptions& options) : display_(options.screenWidth, options.screenHeight) {
    if (display_.name().empty()) {
        failure_ = "Xvfb did not start";
        return;
    }
    directory_ = makeTemporaryDirectory();
    if (directory_.empty()) {
        failure_ = "no temporary directory";
        return;
    }
    std::filesystem::create_directories(directory_ + "/runtime");
    // The XDG rules want the runtime directory open to its owner alone. Replacing the mode removes
    // the group and other bits that the umask may have left.
    std::filesystem::permissions(directory_ + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    connection_ = XOpenDisplay(display_.name().c_str());
    if (!connection_) {
        failure_ = "cannot connect to " + display_.name();
        return;
    }

    // The connection has to be open by now, because windowManagerIsRunning() asks the server
    // through it.
    windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"}, environment());
    if (!waitUntil([this] { return windowManagerIsRunning(); }, 60)) {
        failure_ = "openbox did not come up";
        return;
    }

    ChildProcess::Environment programEnvironment = environment();
    // Applied after the session's own values, so an option with the same name wins. Only the
    // program sees these; openbox and xdotool run with the plain environment().
    for (const auto& [name, value] : options.programEnvironment) programEnvironment[name] = value;
    app_ = std::make_unique<ChildProcess>(std::vector<std::string>{WHISKORA_BINARY}, programEnvironment,
                                          directory_ + "/stdout");
    const std::string pid = std::to_string(app_->pid());
    std::string window;
    const bool shown = waitUntil(
        [&] {
            window = ChildProcess::output({"xdotool", "search", "--onlyvisible", "--pid", pid}, environment());
            return !window.empty();
        },
        60);
    if (!shown) {
        failure_ = "the panel did not appear";
        return;
    }
    // The search prints one window id per line and the first is taken as the panel:
    // "4194311\n4194320" becomes "4194311". Without a newline, find gives npos and the whole text
    // is kept.
    window = window.substr(0, window.find('\n'));
    // Measured once, here. panel_ doesn't follow the window afterwards, so waitForPanel() keeps
    // grabbing this same rectangle.
    if (!parseGeometry(ChildProcess::output({"xdotool", "getwindowgeometry", "--shell", window}, environment()),
                       panel_)) {
        failure_ = "no geometry for the panel";
        return;
    }
    if (!waitUntil(
            [this] { return appOutput().find("Starting bulletproof keyboard counter...") != std::string::npos; }, 60)) {
        failure_ = "tracking did not start";
    }
}

DesktopSession::~DesktopSession() {
    // The program goes first, then the window manager, then the connection. The X server outlasts
    // them all, since display_ is a member and is destroyed only after this body. Every step copes
    // with a constructor that stopped early: the pointers may be null and directory_ empty.
    app_.reset();
    windowManager_.reset();
    if (connection_) XCloseDisplay(connection_);
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
}

// Built afresh from display_ and directory_, so it is meaningful only once both are set. HOME and
// the config folder point into the temporary directory, which the destructor removes.
ChildProcess::Environment DesktopSession::environment() const {
    return {{"DISPLAY", display_.name()},
            {"XDG_RUNTIME_DIR", directory_ + "/runtime"},
            {"XDG_CONFIG_HOME", directory_ + "/config"},
            {"HOME", directory_},
            {"QT_QPA_PLATFORM", "xcb"}};
}

std::string DesktopSession::appOutput() const {
    // Reads the whole file again at each call. A file that doesn't exist yet gives an empty
    // string, so a poll may begin before the program has written anything.
    std::ifstream file(directory_ + "/stdout");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool DesktopSession::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv, environment()) == 0;
}

Screenshot DesktopSession::grab(const WindowFrame& area) const {
    XImage* image = XGetImage(connection_, DefaultRootWindow(connection_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                              ZPixmap);
    std::vector<Rgb> pixels;
    if (image) {
        pixels.reserve(static_cast<std::size_t>(area.width * area.height));
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                // With 8 bits per channel and red highest, 0xC828A0 splits into 200, 40, 160. Rows
                // are stored one after another from the top, the order Screenshot::at() relies on.
                const unsigned long p = XGetPixel(image, x, y);
                pixels.push_back({static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                                  static_cast<int>(p & 0xff)});
            }
        }
        XDestroyImage(image);
    } else {
        // No image gives black pixels of the requested size, so at() still has an element for each
        // position in the area.
        pixels.resize(static_cast<std::size_t>(area.width * area.height));
    }
    return Screenshot(area.x, area.y, area.width, area.height, std::move(pixels));
}

void DesktopSession::paintDesktop(const Rgb& colour) const {
    // The session's screen is TrueColor of depth 24.
    const auto pixel = static_cast<unsigned long>((colour.red << 16) | (colour.green << 8) | colour.blue);
    XSetWindowBackground(connection_, DefaultRootWindow(connection_), pixel);
    // Setting the background changes nothing on screen by itself; clearing the window draws it.
    // XSync then waits until the server has handled both requests.
    XClearWindow(connection_, DefaultRootWindow(connection_));
    XSync(connection_, False);
}

bool DesktopSession::waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds) const {
    return waitUntil([&] { return check(grab(panel_)); }, seconds);
}

bool DesktopSession::waitUntil(const std::function<bool()>& condition, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tried before the clock is looked at, so it runs at least once even with
    // zero seconds. A condition that itself takes long can overrun the deadline, as it is never
    // interrupted.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool DesktopSession::windowManagerIsRunning() const {
    // A window manager following the EWMH standard sets this property on the root window to
    // announce itself.
    const Atom check = XInternAtom(connection_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The call also returns Success when the property is absent, so the item count decides. The
    // length of 1 asks for a single 32-bit unit, enough for one window id.
    const bool present = XGetWindowProperty(connection_, DefaultRootWindow(connection_), check, 0, 1, False,
                                            XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                         items == 1;
    // Xlib allocates the buffer and leaves freeing to the caller, whether or not the property had
    // the expected content.
    if (data) XFree(data);
    return present;
}

}  // namespace whiskora::testing
