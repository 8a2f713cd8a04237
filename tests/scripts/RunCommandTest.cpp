/*
 * Runs the real shell scripts in child processes and checks what they ask of the system. The
 * fixture fills a temporary folder with small stub commands that append their arguments to one
 * log. runWith() empties that log, runs the script with the stubs first on PATH and returns the
 * logged lines, which check() then judges. The package lists are tested apart from this, by
 * calling deps.sh directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "harness/ChildProcess.h"

namespace whiskora::testing {
namespace {

namespace fs = std::filesystem;

// What only the tests need: none of it may come with the run command.
const std::vector<std::string> testTools{"gnome-shell", "mutter",           "kwin-wayland", "sway",
                                         "weston",      "umockdev",         "python3-dbusmock",
                                         "libgtest-dev", "libbenchmark-dev"};

// A final newline adds no empty line, and empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each line the script prints is taken whole as one package name, without trimming.
std::vector<std::string> packageList(const char* kind) {
    return linesOf(ChildProcess::output({"bash", WHISKORA_SOURCE_DIR "/scripts/deps.sh", kind, "--list"}, {}));
}

// The README's run command (scripts/run.sh) in a folder of its own, with apt-get, sudo, cmake and
// the programs it starts stood in for: nothing is installed yet, and each only writes down what
// it was asked.
class RunCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "whiskora-run-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so the pattern has to be a writable string; work_
        // is set only once the folder exists.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        work_ = pattern;
        calls_ = work_ + "/calls";
        stub("bin/dpkg-query", "exit 1");
        // Runs its arguments as they are, so that "sudo apt-get ..." finds the apt-get stub by
        // PATH and gains no rights.
        stub("bin/sudo", "exec \"$@\"");
        // The log's path is written into the stub itself, so the stub needs nothing from its
        // environment; appending keeps the calls of all stubs in their order.
        stub("bin/apt-get", "echo \"apt-get $*\" >>'" + calls_ + "'");
        stub("bin/cmake", "echo \"cmake $*\" >>'" + calls_ + "'");
        stub("build/shell/app/whiskora", "echo \"started the program\" >>'" + calls_ + "'");
        stub("build/demo/whiskora_demo", "echo \"started the demo\" >>'" + calls_ + "'");
    }

    void TearDown() override {
        std::error_code ignored;
        // work_ is still empty when mkdtemp() failed, and then there is nothing to delete.
        if (!work_.empty()) fs::remove_all(work_, ignored);
    }

    // Runs the run command on that display (none when empty); what it asked of the stand-ins.
    std::vector<std::string> runWith(const std::string& display) const {
        // Drops what an earlier run logged, and makes sure the file exists even if no stub writes
        // to it.
        std::ofstream(calls_, std::ios::trunc);
        const char* path = std::getenv("PATH");
        const ChildProcess::Environment environment{
            {"PATH", work_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")},
            {"WHISKORA_BUILD_DIR", work_ + "/build"},
            {"DISPLAY", display.empty() ? ChildProcess::unset : display}};
        // The script starts in the temporary folder, so a relative path it uses lands there; &&
        // keeps it from running anywhere else if cd fails.
        const std::string command = "cd '" + work_ + "' && bash '" WHISKORA_SOURCE_DIR "/scripts/run.sh' >/dev/null";
        EXPECT_EQ(ChildProcess::run({"bash", "-c", command}, environment), 0)
            << "the run command failed with DISPLAY=" << display;
        return linesOf(fileText(calls_));
    }

    // What the run command does on that display: installs no test tool, configures neither tests
    // nor benchmarks, builds only `targets`, and starts the `started`.
    void check(const std::string& display, const std::string& targets, const std::string& started) const {
        const std::vector<std::string> asked = runWith(display);
        std::set<std::string> installed;
        std::vector<std::string> builds;
        bool configuredWithout = false;
        for (const std::string& line : asked) {
            // Every word of such a line goes into the set, options and "apt-get" included. That is
            // enough, as the set is only checked for being non-empty and for the test tools.
            if (line.starts_with("apt-get ") && line.find(" install ") != std::string::npos) {
                std::istringstream words(line);
                for (std::string word; words >> word;) installed.insert(word);
            }
            // Both switches must be on the same configure line. The first needs a space after it,
            // so another argument has to follow; the second may end the line.
            if (line.starts_with("cmake -S ") && line.find(" -DWHISKORA_TESTS=OFF ") != std::string::npos &&
                line.find("-DWHISKORA_BENCHMARKS=OFF") != std::string::npos) {
                configuredWithout = true;
            }
            if (line.starts_with("cmake --build ")) builds.push_back(line);
        }
        EXPECT_FALSE(installed.empty()) << "nothing installed with DISPLAY=" << display;
        for (const std::string& tool : testTools) EXPECT_FALSE(installed.contains(tool)) << "the run command installs " << tool;
        EXPECT_TRUE(configuredWithout) << "the run command configures the tests or benchmarks";
        // Has to stop the check here on failure, because front() below needs an element.
        ASSERT_EQ(builds.size(), 1u) << "with DISPLAY=" << display << " the run command builds more than once";
        const std::string marker = " --target ";
        // All that follows the last marker must equal `targets`: "cmake --build X --target
        // whiskora whiskora_demo" gives "whiskora whiskora_demo". An extra target or a trailing
        // option fails.
        const auto at = builds.front().rfind(marker);
        EXPECT_TRUE(at != std::string::npos && builds.front().substr(at + marker.size()) == targets)
            << "with DISPLAY=" << display << " the run command builds '" << builds.front() << "', not only " << targets;
        EXPECT_TRUE(contains(asked, "started the " + started)) << "with DISPLAY=" << display << " the " << started
                                                               << " did not start";
    }

private:
    void stub(const std::string& name, const std::string& body) const {
        const fs::path file = work_ + "/" + name;
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it is made executable.
        std::ofstream(file) << "#!/usr/bin/env bash\n" << body << "\n";
        fs::permissions(file, fs::perms::owner_all);
    }

    std::string work_;
    std::string calls_;
};

// The run command's packages are the program's alone; the test command's are those and the tests'.
TEST_F(RunCommand, InstallsWhatTheProgramNeedsAndTheTestCommandTheRest) {
    const std::vector<std::string> run = packageList("run");
    const std::vector<std::string> test = packageList("test");
    ASSERT_FALSE(run.empty());
    for (const std::string& tool : testTools) {
        EXPECT_FALSE(contains(run, tool)) << "the run list names " << tool;
        EXPECT_TRUE(contains(test, tool)) << "the test list lacks " << tool;
    }
    // Checked in one direction only: the test list may hold more than the run list, never less.
    for (const std::string& package : run) {
        EXPECT_TRUE(contains(test, package)) << "the test list lacks " << package << ", which the program needs";
    }
}

TEST_F(RunCommand, BuildsAndStartsOnlyTheProgramOnADisplay) { check(":99", "whiskora", "program"); }

TEST_F(RunCommand, BuildsAndStartsOnlyTheDemoWithoutADisplay) { check("", "whiskora whiskora_demo", "demo"); }

}  // namespace
}  // namespace whiskora::testing
