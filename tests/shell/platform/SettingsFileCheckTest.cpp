/*
 * Checks which paths are refused as a settings file and with what words. The test builds one
 * scratch folder holding files, a folder, a FIFO and links to them, then asks about each by name.
 * No refusal means the path is acceptable, and that includes a file that does not exist yet.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <QTemporaryDir>

#include "shell/platform/SettingsFileCheck.h"

namespace whiskora {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFileCheck, FollowsLinksAndRefusesWhatIsNoSettingsFile) {
    QTemporaryDir scratch;
    const fs::path dir = scratch.path().toStdString();
    // The unnamed stream closes at the end of the statement, so the content is on disk before
    // anything is checked.
    std::ofstream(dir / "regular.ini") << "[General]\n";
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A relative link target is resolved from the link's own folder, so these point inside the
    // scratch folder whatever the working directory is.
    fs::create_symlink("regular.ini", dir / "to-regular");
    fs::create_symlink("to-regular", dir / "to-link-to-regular");
    fs::create_symlink("fifo", dir / "to-fifo");
    fs::create_symlink("folder", dir / "to-folder");
    fs::create_symlink("missing.ini", dir / "dangling");
    // A link to itself never resolves, so examining it fails with the system's own error, which
    // the refusal quotes.
    fs::create_symlink("loop", dir / "loop");
    // Exactly the maximum is accepted and one byte more is refused, which pins the comparison at
    // the boundary.
    std::ofstream(dir / "at-the-limit.ini") << std::string(settingsFileMaxBytes, 'a');
    std::ofstream(dir / "over-the-limit.ini") << std::string(settingsFileMaxBytes + 1, 'a');
    fs::create_symlink("over-the-limit.ini", dir / "to-over-the-limit");

    const struct {
        const char* name;
        std::optional<std::string> refusal;
    } cases[] = {
        {"missing.ini", std::nullopt},
        {"missing-folder/whiskora.ini", std::nullopt},
        {"regular.ini", std::nullopt},
        {"to-regular", std::nullopt},
        {"to-link-to-regular", std::nullopt},
        {"fifo", "is not a regular file"},
        {"to-fifo", "is not a regular file"},
        {"folder", "is not a regular file"},
        {"to-folder", "is not a regular file"},
        {"dangling", "is a link to nothing"},
        {"loop", "cannot be examined (Too many levels of symbolic links)"},
        {"at-the-limit.ini", std::nullopt},
        {"over-the-limit.ini", "is larger than 256 KB, too large for a settings file"},
        {"to-over-the-limit", "is larger than 256 KB, too large for a settings file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(settingsFileRefusal(dir / c.name), c.refusal) << c.name;
    }
}

}  // namespace
}  // namespace whiskora
