/*
 * Starts a headless compositor with XWayland in a private runtime folder and tears it down again.
 * start() writes the configuration, hands the folder to the desktop's user, and runs the shell
 * text from script() as the leader of a process group; findDisplays() then learns the display
 * names, connect() opens the test's X connection, and the screenshot helper comes last because it
 * needs those names. A step that fails leaves its reason in failure_ and the constructor calls
 * stop(), so callers check failure() instead of catching an exception. userId_ is set only for
 * sway under root, and the user-switching code does nothing without it.
 */
#include "harness/WaylandDesktop.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <regex>
#include <sstream>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include "harness/CompositorScreenshots.h"
#include "harness/Waiting.h"

namespace whiskora::testing {

namespace {

namespace fs = std::filesystem;

// How long a desktop may take to come up on a loaded machine.
constexpr double startSeconds = 90;

// A system bus that lets everyone do everything: GNOME Shell's login-manager code needs one.
constexpr const char* permissiveSystemBus = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=@FOLDER@/system_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
)";

// Each search starts again from the beginning, so the loop ends only if the value does not itself
// contain the marker.
std::string replaced(std::string text, const std::string& marker, const std::string& value) {
    for (std::size_t at; (at = text.find(marker)) != std::string::npos;) text.replace(at, marker.size(), value);
    return text;
}

// XWayland's X servers put their sockets there, and mutter refuses to start unless everyone may.
bool prepareX11SocketFolder() {
    std::error_code error;
    fs::create_directories("/tmp/.X11-unix", error);
    struct stat info {};
    if (stat("/tmp/.X11-unix", &info) != 0) return false;
    // The mask strips the file type, leaving the permission bits; 01777 is read, write and search
    // for everyone plus the sticky bit. chmod is tried only when the mode differs, because it
    // fails for a user who does not own the folder even if the mode is already right.
    return (info.st_mode & 07777) == 01777 || chmod("/tmp/.X11-unix", 01777) == 0;
}

}  // namespace

const char* nameOf(WaylandDesktopKind kind) {
    switch (kind) {
    case WaylandDesktopKind::gnome:
        return "GNOME Shell";
    case WaylandDesktopKind::kde:
        return "KWin";
    case WaylandDesktopKind::wlroots:
        return "sway";
    }
    return "";
}

// stop() keeps failure_, so the reason outlives the clean-up. The destructor calls stop() again,
// which then finds no group and an empty folder name and does nothing more.
WaylandDesktop::WaylandDesktop(WaylandDesktopKind kind, const std::string& logFolder) : kind_(kind) {
    if (!start(logFolder)) stop();
}

WaylandDesktop::~WaylandDesktop() { stop(); }

bool WaylandDesktop::start(const std::string& logFolder) {
    std::string folder = (fs::temp_directory_path() / "whiskora-desktop.XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        failure_ = "no runtime folder for the desktop";
        return false;
    }
    // Set as soon as the folder exists, so that stop() removes it whichever later step fails.
    runtimeFolder_ = folder;
    if (!prepareX11SocketFolder()) {
        failure_ = "/tmp/.X11-unix is not writable by everyone and cannot be made so";
        return false;
    }
    if (kind_ == WaylandDesktopKind::wlroots && geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            failure_ = "sway refuses root, and there is no user \"nobody\" to run it";
            return false;
        }
        // Copied at once, since getpwnam returns static storage that a later lookup may overwrite.
        userId_ = nobody->pw_uid;
        groupId_ = nobody->pw_gid;
    }
    if (kind_ == WaylandDesktopKind::gnome) {
        std::ofstream(runtimeFolder_ + "/system.conf") << replaced(permissiveSystemBus, "@FOLDER@", runtimeFolder_);
    }
    if (kind_ == WaylandDesktopKind::kde) {
        // The installed binary carries a file capability that these sandboxes refuse to grant; a copy
        // carries none.
        std::error_code error;
        fs::copy_file("/usr/bin/kwin_wayland", runtimeFolder_ + "/kwin_wayland", error);
        if (error) {
            failure_ = "cannot copy kwin_wayland: " + error.message();
            return false;
        }
    }
    if (kind_ != WaylandDesktopKind::gnome) {
        // Run by the compositor once it is up, with its DISPLAY and WAYLAND_DISPLAY.
        const std::string ready = runtimeFolder_ + "/ready.sh";
        // Written under another name and then renamed, so that "displays" appears with its line
        // complete; findDisplays() takes the file's mere existence as the signal. The shell
        // expands the two variables when the compositor runs the script.
        std::ofstream(ready) << "#!/bin/sh\necho \"$DISPLAY $WAYLAND_DISPLAY\" > " << runtimeFolder_
                             << "/displays.new && mv " << runtimeFolder_ << "/displays.new " << runtimeFolder_
                             << "/displays\n";
        chmod(ready.c_str(), 0755);
        if (kind_ == WaylandDesktopKind::wlroots) {
            std::ofstream(runtimeFolder_ + "/config")
                << "output HEADLESS-1 mode " << width_ << "x" << height_ << " position 0 0\n"
                << "xwayland force\n"
                << "exec " << ready << "\n";
        }
    }
    // Has to come after the files above are written and before the group starts: the desktop's
    // user reads them and creates its bus socket and "displays" in this folder.
    for (const auto& entry : fs::recursive_directory_iterator(runtimeFolder_)) {
        if (!giveToDesktopUser(entry.path())) {
            failure_ = "cannot hand " + entry.path().string() + " to the desktop's user";
            return false;
        }
    }
    if (!giveToDesktopUser(runtimeFolder_)) {
        failure_ = "cannot hand the runtime folder to the desktop's user";
        return false;
    }

    const std::string log = logFolder + "/desktop.log";
    // One set serves all three kinds. The local name hides the method environment(), hence the
    // this-> further down, where the method supplies the display names found in the meantime.
    ChildProcess::Environment environment{{"XDG_RUNTIME_DIR", runtimeFolder_},
                                          {"HOME", runtimeFolder_},
                                          {"XDG_CONFIG_HOME", runtimeFolder_ + "/config.d"},
                                          {"XDG_DATA_HOME", runtimeFolder_ + "/data.d"},
                                          {"XDG_CACHE_HOME", runtimeFolder_ + "/cache.d"},
                                          {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtimeFolder_ + "/bus"},
                                          {"DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + runtimeFolder_ + "/system_bus"},
                                          {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"},
                                          {"WLR_BACKENDS", "headless"},
                                          {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                          {"WLR_RENDERER", "pixman"}};
    // setsid: a group of its own, ended as one. Its leader ends the whole group when it is told to
    // stop, and is told so when the test process dies.
    group_ = std::make_unique<ChildProcess>(std::vector<std::string>{"setsid", "sh", "-c", script()}, environment, log);
    if (!findDisplays(log) || !connect()) return false;

    screenshots_ = std::make_unique<CompositorScreenshots>(kind_, environment.at("DBUS_SESSION_BUS_ADDRESS"),
                                                           this->environment(), runtimeFolder_);
    if (!screenshots_->failure().empty()) {
        failure_ = screenshots_->failure();
        return false;
    }
    // Asked repeatedly, because the shell may not be ready to obey the first request.
    if (kind_ == WaylandDesktopKind::gnome && !waitUntil([&] { return screenshots_->leaveOverview(); }, startSeconds)) {
        failure_ = "GNOME Shell did not leave its overview";
        return false;
    }
    return true;
}

std::string WaylandDesktop::script() const {
    const std::string& folder = runtimeFolder_;
    const std::string size = std::to_string(width_) + "x" + std::to_string(height_);
    std::string asUser;
    // An empty command yields just the prefix: nothing normally, or "setpriv --reuid=65534
    // --regid=65534 --clear-groups " for a user and group 65534.
    for (const std::string& word : asDesktopUser({})) asUser += word + " ";
    std::ostringstream text;
    // On TERM the shell first drops its own trap and then signals the whole group, itself
    // included; with the trap still set, its own signal would start it again. Unsetting the
    // displays keeps the desktop's processes from connecting to the one the test was started from.
    text << "trap 'trap - TERM; kill 0' TERM\n"
         << "unset DISPLAY WAYLAND_DISPLAY\n";
    if (kind_ == WaylandDesktopKind::gnome) {
        text << "dbus-daemon --nofork --config-file=" << folder << "/system.conf &\n";
    }
    // The daemon runs in the background, so the loop holds the compositor back until the bus
    // socket exists.
    text << asUser << "dbus-daemon --session --nofork --address=unix:path=" << folder << "/bus &\n"
         << "while [ ! -S " << folder << "/bus ]; do sleep 0.05; done\n";
    switch (kind_) {
    case WaylandDesktopKind::gnome:
        text << "while [ ! -S " << folder << "/system_bus ]; do sleep 0.05; done\n"
             << "gnome-shell --wayland --headless --virtual-monitor " << size << " --wayland-display wayland-e2e &\n";
        break;
    case WaylandDesktopKind::kde:
        text << folder << "/kwin_wayland --virtual --width " << width_ << " --height " << height_
             << " --socket wayland-e2e --xwayland --no-lockscreen --no-global-shortcuts --no-kactivities "
             << folder << "/ready.sh &\n";
        break;
    case WaylandDesktopKind::wlroots:
        text << asUser << "sway --config " << folder << "/config &\n";
        break;
    }
    // Keeps the group's leader alive while its background jobs run. A trapped signal interrupts
    // wait, so TERM takes effect at once instead of after the jobs end.
    text << "wait\n";
    return text.str();
}

// GNOME Shell's display is read from its log, the other two from the file ready.sh writes. Both
// waits also stop when the group's leader has ended, and the log's text goes into the failure
// message.
bool WaylandDesktop::findDisplays(const std::string& log) {
    if (kind_ == WaylandDesktopKind::gnome) {
        // "Using public X11 display :0, (using :1 for managed services)"
        static const std::regex announced("Using public X11 display (:[0-9]+)");
        std::smatch match;
        // Declared outside the lambda because the match holds iterators into this string and is
        // read after the wait. For the line quoted above, the captured name is ":0".
        std::string text;
        const bool found = waitUntil(
            [&] { return std::regex_search(text = fileText(log), match, announced) || group_->hasEnded(); },
            startSeconds);
        if (!found || group_->hasEnded()) {
            failure_ = "GNOME Shell did not start XWayland: " + fileText(log);
            return false;
        }
        displayName_ = match[1];
        waylandDisplay_ = runtimeFolder_ + "/wayland-e2e";
        // The name of mutter's authority file has a varying suffix, so it is found by its prefix.
        for (const auto& entry : fs::directory_iterator(runtimeFolder_)) {
            if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) xauthority_ = entry.path();
        }
        return true;
    }
    const std::string displays = runtimeFolder_ + "/displays";
    if (!waitUntil([&] { return fs::exists(displays) || group_->hasEnded(); }, startSeconds) || group_->hasEnded()) {
        failure_ = std::string(nameOf(kind_)) + " did not start with XWayland: " + fileText(log);
        return false;
    }
    std::istringstream names(fileText(displays));
    std::string wayland;
    names >> displayName_ >> wayland;
    // A compositor may give a bare socket name, which is relative to its runtime folder:
    // "wayland-1" becomes that folder plus "/wayland-1". An absolute path stays as it is.
    waylandDisplay_ = wayland.starts_with("/") ? wayland : runtimeFolder_ + "/" + wayland;
    return true;
}

bool WaylandDesktop::connect() {
    // Xlib looks for the cookie through this process's own environment, so it must be set before
    // the first attempt to open the display.
    if (!xauthority_.empty()) setenv("XAUTHORITY", xauthority_.c_str(), 1);
    const bool connected = waitUntil(
        [&] {
            // Repeated with each attempt, since the X server may not accept connections yet;
            // without access granted first, the test's root connection would be turned away.
            if (userId_ && !letTheTestIn()) return false;
            connection_ = DisplayConnection::open(displayName_.c_str());
            return static_cast<bool>(connection_);
        },
        startSeconds);
    if (!connected) failure_ = "cannot connect to XWayland at " + displayName_;
    return connected;
}

// The X display of a desktop run by another user admits that user's clients only: a client of that
// user lets the test's own user in too.
bool WaylandDesktop::letTheTestIn() {
    // The identity is changed in a child so that the test process stays root. The child leaves
    // with _exit, which skips the exit handlers and static destructors it shares with the parent.
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(groupId_) != 0 || setuid(*userId_) != 0) _exit(1);
        Display* display = XOpenDisplay(displayName_.c_str());
        if (!display) _exit(1);
        const passwd* me = getpwuid(0);
        std::string address = std::string("localuser") + '\0' + (me ? me->pw_name : "root");
        // The type and the value share one buffer, split by a null character. "localuser" takes 9
        // bytes and the null one more, so the value starts at 10; with "root" the buffer is 14
        // bytes and the value's length 4.
        XServerInterpretedAddress interpreted{9, static_cast<int>(address.size() - 10), address.data(),
                                              address.data() + 10};
        XHostAddress host{FamilyServerInterpreted, static_cast<int>(sizeof interpreted),
                          reinterpret_cast<char*>(&interpreted)};
        XAddHost(display, &host);
        // Waits until the server has handled the request, so that access is in place when the
        // parent sees the child exit.
        XSync(display, False);
        XCloseDisplay(display);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The test's own clients go first, while their servers still run, because Xlib by default exits
// the process when it finds its connection broken. The folder goes last, after the processes using
// it have been signalled.
void WaylandDesktop::stop() {
    screenshots_.reset();
    connection_ = DisplayConnection();
    if (group_ && group_->started()) {
        const pid_t group = group_->pid();
        // A negative pid addresses the whole process group. The leader gets 20 seconds to end
        // before SIGKILL.
        kill(-group, SIGTERM);
        if (!waitUntil([&] { return group_->hasEnded(); }, 20)) kill(-group, SIGKILL);
        // Whatever of the group outlived its leader.
        kill(-group, SIGKILL);
    }
    group_.reset();
    std::error_code ignored;
    if (!runtimeFolder_.empty()) fs::remove_all(runtimeFolder_, ignored);
    runtimeFolder_.clear();
}

// The display names are empty until findDisplays() has succeeded. XAUTHORITY appears only when an
// authority file was found, which only the GNOME branch looks for.
ChildProcess::Environment WaylandDesktop::environment() const {
    ChildProcess::Environment environment{{"DISPLAY", displayName_},
                                          {"WAYLAND_DISPLAY", waylandDisplay_},
                                          {"XDG_SESSION_TYPE", "wayland"},
                                          {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtimeFolder_ + "/bus"}};
    if (!xauthority_.empty()) environment["XAUTHORITY"] = xauthority_;
    return environment;
}

// Dropping the supplementary groups matters because the command would otherwise keep those of
// root.
std::vector<std::string> WaylandDesktop::asDesktopUser(const std::vector<std::string>& argv) const {
    if (!userId_) return argv;
    std::vector<std::string> command{"setpriv", "--reuid=" + std::to_string(*userId_),
                                     "--regid=" + std::to_string(groupId_), "--clear-groups"};
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

uid_t WaylandDesktop::userId() const { return userId_.value_or(getuid()); }

bool WaylandDesktop::giveToDesktopUser(const std::string& path) const {
    // lchown changes a symbolic link itself, not its target, so a caller that needs the target
    // handed over must pass that path as well. With no separate user it succeeds without touching
    // the path.
    return !userId_ || lchown(path.c_str(), *userId_, groupId_) == 0;
}

std::optional<Screenshot> WaylandDesktop::grab(const Area& area) const {
    // The helper is absent after a failed start, and the result is then empty.
    return screenshots_ ? screenshots_->grab(area) : std::nullopt;
}

}  // namespace whiskora::testing
