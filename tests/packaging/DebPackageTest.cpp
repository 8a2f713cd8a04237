/*
 * Builds the Debian package with cpack and follows it through its life: control fields, file list
 * and owners, maintainer scripts, and at last the unpacked program on a virtual desktop. Each
 * stage works on what an earlier one left in a scratch folder, so steps the rest depends on use
 * ASSERT and stop the test, while single findings use EXPECT and let it go on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/Program.h"
#include "harness/ProgramDriver.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {
namespace {

namespace fs = std::filesystem;

// Hands back only the output, so a command that fails is noticed through the text its caller
// compares.
std::string run(const std::vector<std::string>& argv) { return ChildProcess::output(argv, {}); }

// A command's closing newline would otherwise end up inside the package's file name and spoil the
// comparisons of fields.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// The Debian package: conventional name and version, dependencies found by shlibdeps, exactly the
// installed files, owned by root, maintainer scripts for the input service's socket; unpacked into a
// folder, its program puts the cat on the screen.
TEST(DebPackage, HoldsTheInstallAndItsProgramPutsTheCatOnTheScreen) {
    // Used both as the folder for the package's files and as the program's home further down.
    // Declared first, it is destroyed last, after the program and the desktop.
    const ProgramHome scratch;
    const std::string packages = scratch.folder() + "/package";
    // The words after the script become $0, $1 and $2, so paths with spaces need no escaping
    // inside it. The output goes to a log that is read only for the failure message.
    ASSERT_EQ(ChildProcess::run({"sh", "-c", "exec cpack -G DEB --config \"$0\" -B \"$1\" >\"$2\" 2>&1",
                                 WHISKORA_BUILD_DIR "/CPackConfig.cmake", packages, scratch.folder() + "/cpack.log"},
                                {}),
              0)
        << "cpack failed: " << fileText(scratch.folder() + "/cpack.log");
    // Part of the package's file name, which reads name_version-revision_architecture.deb.
    const std::string arch = trimmed(run({"dpkg", "--print-architecture"}));
    const std::string deb = packages + "/whiskora_" WHISKORA_VERSION "-1_" + arch + ".deb";
    ASSERT_TRUE(fs::exists(deb)) << "no " << deb;

    const std::string info = run({"dpkg-deb", "-I", deb});
    EXPECT_NE(info.find("md5sums"), std::string::npos) << "no md5sums: " << info;
    const auto field = [&](const char* name) { return trimmed(run({"dpkg-deb", "-f", deb, name})); };
    EXPECT_EQ(field("Package"), "whiskora");
    EXPECT_EQ(field("Version"), WHISKORA_VERSION "-1");
    EXPECT_EQ(field("Architecture"), arch);
    EXPECT_NE(field("Maintainer"), "");
    EXPECT_TRUE(field("Description").starts_with("A pixel-art cat that lives on your desktop")) << info;
    // The added separators let the first and last entries match like those between. "libc6 (>= 2),
    // libxi6" becomes ", libc6 (>= 2), libxi6,", and each name is then looked for with a comma
    // before it and either a version or a comma after it, so a longer package name does not count.
    const std::string depends = ", " + field("Depends") + ",";
    for (const char* library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libx11-6", "libxi6"}) {
        const std::string name = std::string(", ") + library;
        EXPECT_TRUE(depends.find(name + " (") != std::string::npos || depends.find(name + ",") != std::string::npos)
            << "no dependency on " << library << ": " << depends;
    }

    // Owners and files, as dpkg-deb lists them: "perms owner size date time path".
    std::set<std::string> owners;
    std::vector<std::string> files;
    for (const std::string& line : lines(run({"dpkg-deb", "-c", deb}))) {
        std::istringstream words(line);
        std::string perms, owner, size, date, time, path;
        words >> perms >> owner >> size >> date >> time >> path;
        owners.insert(owner);
        // Directories count for the owners but not for the files, since the list they are compared
        // with names files only.
        if (!perms.starts_with("d")) files.push_back(path);
    }
    // Vectors compare in order, so the files are put into byte order before they meet the script's
    // list.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(owners, std::set<std::string>{"root/root"}) << "files not owned by root";
    // The helper script is sourced to call its function: $0 is the script's path and $1 the
    // application's id.
    const std::vector<std::string> installed = lines(run(
        {"bash", "-c", "source \"$0\" && installed_files /usr \"$1\"", WHISKORA_SOURCE_DIR "/tests/packaging/installed_files.sh",
         WHISKORA_APP_ID}));
    EXPECT_EQ(files, installed) << "the package's files differ from an install's";

    // The maintainer scripts enable the input service's socket on install and take it away on removal;
    // run here with stand-ins for systemd's tools that note what they were asked.
    const std::string control = scratch.folder() + "/control";
    ASSERT_EQ(ChildProcess::run({"dpkg-deb", "-e", deb, control}, {}), 0);
    const std::string tools = scratch.folder() + "/tools";
    const std::string calls = scratch.folder() + "/calls";
    fs::create_directories(tools);
    for (const std::string tool : {"deb-systemd-helper", "systemctl"}) {
        std::ofstream(tools + "/" + tool) << "#!/bin/sh\necho \"" << tool << " $*\" >>\"" << calls << "\"\n";
        fs::permissions(tools + "/" + tool, fs::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    const ChildProcess::Environment standIns{{"PATH", tools + ":" + (path ? path : "/usr/bin:/bin")}};
    // Runs in the order of a package's life, configured first and removed afterwards, each script
    // with the argument dpkg would give it.
    for (const auto& [script, argument] : {std::pair{"postinst", "configure"}, {"prerm", "remove"}, {"postrm", "remove"}}) {
        ASSERT_TRUE(fs::exists(control + "/" + script)) << "no " << script << " in the package";
        EXPECT_EQ(ChildProcess::run({control + "/" + script, argument}, standIns), 0) << script << " " << argument << " failed";
    }
    const std::vector<std::string> called = lines(fileText(calls));
    const auto wasCalled = [&](const std::string& line) { return std::find(called.begin(), called.end(), line) != called.end(); };
    EXPECT_TRUE(wasCalled("deb-systemd-helper enable whiskora-input.socket")) << "install enables no socket: " << fileText(calls);
    EXPECT_TRUE(wasCalled("deb-systemd-helper purge whiskora-input.socket"))
        << "removal leaves the socket enabled: " << fileText(calls);
    // This folder exists only where systemd is the running init. On such a machine a systemctl
    // call is legitimate, so the check applies only elsewhere.
    if (!fs::is_directory("/run/systemd/system")) {
        EXPECT_TRUE(std::none_of(called.begin(), called.end(), [](const std::string& line) { return line.starts_with("systemctl"); }))
            << "systemctl called where systemd does not run: " << fileText(calls);
    }

    const std::string root = scratch.folder() + "/root";
    ASSERT_EQ(ChildProcess::run({"dpkg-deb", "-x", deb, root}, {}), 0);
    EXPECT_EQ(run({root + "/usr/bin/whiskora", "--version"}), "whiskora " WHISKORA_VERSION "\n")
        << "the unpacked program's version";

    const VirtualDesktop desktop;
    ASSERT_EQ(desktop.failure(), "");
    constexpr Rgb blue{40, 120, 200};
    // The ground gets one known colour before the program starts, so a different colour at the
    // cat's centre later shows that something was drawn there.
    paintDesktop(desktop.connection(), blue);
    Program program(desktop, scratch, root + "/usr/bin/whiskora");
    ASSERT_EQ(program.failure(), "");
    const ProgramDriver driver(desktop, program);
    const auto [catX, catY] = driver.catCentre();
    EXPECT_TRUE(driver.waitNotPixel(catX, catY, blue, 10)) << "no cat drawn";
}

}  // namespace
}  // namespace whiskora::testing
