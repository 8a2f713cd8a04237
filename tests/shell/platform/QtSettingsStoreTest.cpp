/*
 * Checks how QtSettingsStore reads, keeps and saves settings in an INI file, using temporary
 * folders except where the default location is tested. Most tests write through one store and read
 * through a second one or from the raw file, so that values held in memory cannot hide a missing
 * save. Others put something unsuitable at the path, or block its folder, and compare the
 * messages, the values still readable in the session and the folder's contents. The
 * noSettingsFiles table serves both the check at start and the check before each save.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/MemorySettingsStore.h"
#include "shell/platform/QtSettingsStore.h"

namespace whiskora {
namespace {

// What the store says when a save fails: stderr and the listener, each a line per failure.
struct SaveFailures {
    explicit SaveFailures(QtSettingsStore& store) {
        // The listener holds this object's address, so it must stay where it is for as long as the
        // store may report a failure.
        store.onSaveFailure([this](const std::string& message) { told.push_back(message); });
    }
    std::vector<std::string> told;
};

// Each test gets a new fixture and with it an empty temporary folder; whiskora.ini does not exist
// until a test or a store writes it.
class QtSettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath("whiskora.ini"); }

    // A failed assertion in here returns from this helper alone; the test is marked failed but
    // goes on.
    void writeFile(const QByteArray& contents) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // A file that cannot be opened reads as empty, the same as a file without contents.
    QByteArray fileContents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An empty regular file takes up the name, so that no folder can be made there or below.
    static void writeBlocker(const QString& blocker) {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, TextSurvivesARestartWhateverItHolds) {
    // Mostly texts that mean something to the INI format or to Qt's own encoding: separators,
    // quotes, comment signs, section heads, a leading @. The bell text puts hex digits right after
    // control bytes, so that a hex escape in the file must not swallow them. Its literal is cut
    // into pieces because C++ itself would read \x077 as one escape.
    const std::string texts[] = {
        "",
        "purr",
        "hello, world",
        "a,b,c",
        "  spaced  ",
        "say \"meow\"",
        "back\\slash",
        "@Variant(not one)",
        "key=value; # not a comment",
        "[General]",
        "two\nlines",
        "tab\there\r",
        std::string("bell\x07" "7 and \x01" "1, \x02" "fz\x7f"),
        "@@twice",
        "@Invalid()",
        "#hash ;semi",
        "trailing ",
        "\"",
        "\xF0\x9F\x90\xB1 caf\xC3\xA9 \xF0\x9F\x90\xBE",
    };
    for (const auto& text : texts) {
        // The writing store is gone at the end of this statement; the next line reads through a
        // new one.
        QtSettingsStore(path()).writeText("userPurrMessage", text);
        EXPECT_EQ(QtSettingsStore(path()).readText("userPurrMessage"), text) << text;
    }
}

TEST_F(QtSettingsStoreTest, EveryWriteIsOnDiskBeforeTheStoreGoesAway) {
    QtSettingsStore store(path());
    store.writeText("userPurrMessage", "meow");
    store.writeBool("userShowPurrMessage", true);
    store.writeInteger("waterInterval", 3600);
    // Zero is also what a missing key reads as, so contains is what proves below that it was
    // saved.
    store.writeInteger("stretchInterval", 0);
    // Read while the store is still alive and without asking it to flush, so a save put off to the
    // destructor would fail here.
    const QByteArray onDisk = fileContents();
    EXPECT_TRUE(onDisk.contains("userPurrMessage=meow")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("userShowPurrMessage=true")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("waterInterval=3600")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("stretchInterval=0")) << onDisk.constData();

    QtSettingsStore reopened(path());
    EXPECT_EQ(reopened.readText("userPurrMessage"), "meow");
    EXPECT_TRUE(reopened.readBool("userShowPurrMessage"));
    EXPECT_EQ(reopened.readInteger("waterInterval"), 3600);
    EXPECT_TRUE(reopened.contains("stretchInterval"));
    EXPECT_EQ(reopened.readInteger("stretchInterval"), 0);
}

TEST_F(QtSettingsStoreTest, ReadsLikeTheInMemoryStore) {
    struct Case {
        const char* stored;  // as it stands in the file
        const char* text;    // what both stores read as text
        bool asBool;
        std::int64_t asInteger;
    };
    // An integer must take up the whole text: "+90" gives 90, but "12abc" and "1.5" give 0. One
    // past the largest 64-bit value also gives 0 and is not clamped. As a bool, "1" and "true"
    // count, while "TRUE" and "yes" do not. The quotes in the last row belong to the file format
    // and are not part of the text.
    const Case cases[] = {
        {"2700", "2700", false, 2700},
        {"+90", "+90", false, 90},
        {"-5", "-5", false, -5},
        {"1", "1", true, 1},
        {"true", "true", true, 0},
        {"false", "false", false, 0},
        {"yes", "yes", false, 0},
        {"TRUE", "TRUE", false, 0},
        {"12abc", "12abc", false, 0},
        {"1.5", "1.5", false, 0},
        {"9223372036854775807", "9223372036854775807", false, INT64_MAX},
        {"9223372036854775808", "9223372036854775808", false, 0},
        {"", "", false, 0},
        {"\"45, 30\"", "45, 30", false, 0},
    };
    int fileNumber = 0;
    for (const auto& c : cases) {
        // A file of its own per case: Qt caches a settings file by name and trusts it while its
        // size and time stamp look unchanged, which two quick same-length rewrites can fool.
        const QString casePath = dir_.filePath(QString("case-%1.ini").arg(++fileNumber));
        QFile caseFile(casePath);
        ASSERT_TRUE(caseFile.open(QIODevice::WriteOnly));
        caseFile.write(QByteArray("[General]\nwaterInterval=") + c.stored + "\n");
        // Closed before the store opens the file, so that the buffered line is on disk.
        caseFile.close();
        const QtSettingsStore file(casePath);
        MemorySettingsStore memory;
        // The memory store gets the decoded text, as it has no file syntax to undo.
        memory.writeText("waterInterval", c.text);
        // Both are read through the shared interface; the casts give the list a single element
        // type.
        for (const SettingsStore* store : {static_cast<const SettingsStore*>(&file),
                                           static_cast<const SettingsStore*>(&memory)}) {
            const bool isFile = store == &file;
            EXPECT_TRUE(store->contains("waterInterval")) << c.stored << (isFile ? " file" : " memory");
            EXPECT_EQ(store->readText("waterInterval"), c.text) << c.stored << (isFile ? " file" : " memory");
            EXPECT_EQ(store->readBool("waterInterval"), c.asBool) << c.stored << (isFile ? " file" : " memory");
            EXPECT_EQ(store->readInteger("waterInterval"), c.asInteger) << c.stored << (isFile ? " file" : " memory");
        }
    }
}

TEST_F(QtSettingsStoreTest, MissingKeysAndAHandEditedFileReadWithoutFailing) {
    // QSettings takes an unquoted comma for a list, so the store has to join "hello, world" again.
    // The @Variant value is cut short and must read as 0, and the line without "=" must not
    // disturb the others.
    writeFile("[General]\nuserPurrMessage=hello, world\nstretchInterval=@Variant(\\0\\0)\ngarbage line\n");
    const QtSettingsStore store(path());
    EXPECT_FALSE(store.contains("waterInterval"));
    // A missing text is nullopt, not an empty string, while a missing bool or integer falls back
    // to false or 0.
    EXPECT_EQ(store.readText("waterInterval"), std::nullopt);
    EXPECT_FALSE(store.readBool("userShowPurrMessage"));
    EXPECT_EQ(store.readInteger("waterInterval"), 0);
    EXPECT_EQ(store.readText("userPurrMessage"), "hello, world");
    EXPECT_EQ(store.readInteger("stretchInterval"), 0);
}

namespace fs = std::filesystem;

// Meant for regular files: opening a FIFO to read would wait for a writer.
QByteArray contentsOf(const fs::path& file) {
    QFile reader(QString::fromStdString(file.string()));
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
}

// Every entry under a folder, links not followed: its path, kind, and where a link points or what
// a file holds.
std::set<std::string> entriesUnder(const fs::path& folder) {
    // A set, because the order in which a folder is walked is not fixed and must not affect the
    // comparison.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string description = entry.path().lexically_relative(folder).string() + " " +
                                  std::to_string(static_cast<int>(entry.symlink_status().type()));
        // Asked first because is_regular_file follows links: a link is described by its target
        // text, and nothing is read through it. FIFOs and folders get no more than path and type.
        if (entry.is_symlink()) {
            description += " -> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            description += " holding " + contentsOf(entry.path()).toStdString();
        }
        entries.insert(description);
    }
    return entries;
}

// A dotfile manager's link: the values go to the file it names, and the link stays a link.
TEST_F(QtSettingsStoreTest, ALinkToARegularFileIsWrittenThrough) {
    const fs::path folder = dir_.path().toStdString();
    fs::create_directory(folder / "dotfiles");
    const fs::path target = folder / "dotfiles" / "whiskora.ini";
    {
        QFile file(QString::fromStdString(target.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nuserPurrMessage=linked\n");
    }
    // The target is relative, so it is resolved from the link's own folder.
    fs::create_symlink("dotfiles/whiskora.ini", path().toStdString());
    {
        QtSettingsStore store(path());
        EXPECT_EQ(store.readText("userPurrMessage"), "linked");
        store.writeInteger("waterInterval", 3600);
    }
    // Renaming a new file onto the link's path would have replaced the link, so the save has to
    // work on the file it leads to.
    EXPECT_TRUE(fs::is_symlink(path().toStdString()));
    EXPECT_EQ(fs::read_symlink(path().toStdString()), "dotfiles/whiskora.ini");
    const QByteArray written = contentsOf(target);
    // The value that was there before must survive the saving of another key.
    EXPECT_TRUE(written.contains("userPurrMessage=linked")) << written.constData();
    EXPECT_TRUE(written.contains("waterInterval=3600")) << written.constData();
}

// What the settings path may name that is no settings file, made in the file's place, and why it is
// refused.
struct NoSettingsFile {
    const char* name;
    // Expects the parent folder to exist and the path itself to be free.
    std::function<void(const fs::path& file)> make;
    // Follows the path in both the line printed at start and the message about a failed save, so
    // it must match the store's wording exactly.
    const char* reason;
};

// <test folder>/<number>/whiskora.ini, its folder made.
fs::path settingsFileInFolderOfItsOwn(const QTemporaryDir& dir, int number) {
    // A separate folder keeps helpers such as "fifo" and "elsewhere" from clashing between cases,
    // and limits entriesUnder to what one case made.
    const fs::path folder = fs::path(dir.path().toStdString()) / std::to_string(number);
    fs::create_directory(folder);
    return folder / "whiskora.ini";
}

std::vector<NoSettingsFile> noSettingsFiles() {
    return {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "is not a regular file"},
        {"a link to nothing",
         [](const fs::path& file) {
             // The target's folder exists, so a save that followed the link would succeed and show
             // up as a new file in the comparison.
             fs::create_directory(file.parent_path() / "elsewhere");
             fs::create_symlink("elsewhere/whiskora.ini", file);
         },
         "is a link to nothing"},
        {"a link to a FIFO",
         [](const fs::path& file) {
             // Nobody holds the other end, so a store that simply opened the path for reading
             // would hang the test.
             ASSERT_EQ(mkfifo((file.parent_path() / "fifo").c_str(), 0600), 0);
             fs::create_symlink("fifo", file);
         },
         "is not a regular file"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
         "is not a regular file"},
        {"a file over 256 KB",
         [](const fs::path& file) {
             // 300 * 1024 is 307200 bytes, past the limit of 262144. The contents are otherwise
             // valid, so a store without waterInterval shows that the file was refused, not
             // misread.
             std::ofstream(file) << "[General]\nwaterInterval=60\nuserPurrMessage=" << std::string(300 * 1024, 'a')
                                 << "\n";
         },
         "is larger than 256 KB, too large for a settings file"},
    };
}

TEST_F(QtSettingsStoreTest, WhatIsNoSettingsFileIsLeftAloneAndTheSessionKeepsItsValues) {
    int caseNumber = 0;
    for (const auto& c : noSettingsFiles()) {
        SCOPED_TRACE(c.name);
        const fs::path file = settingsFileInFolderOfItsOwn(dir_, ++caseNumber);
        const fs::path folder = file.parent_path();
        c.make(file);
        // Taken before the store exists, so that anything the constructor changes is caught too.
        const std::set<std::string> before = entriesUnder(folder);

        ::testing::internal::CaptureStderr();
        // The constructor already examines the path and prints its line, before a listener can be
        // registered.
        QtSettingsStore store(QString::fromStdString(file.string()));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "whiskora: " + file.string() + " " + c.reason +
                      "; starting with default settings and leaving it untouched (changes last for this session "
                      "only)\n");
        EXPECT_FALSE(store.contains("waterInterval"));
        EXPECT_EQ(store.readText("userPurrMessage"), std::nullopt);

        // Registered after the refusal, yet the listener must still hear of it, at the first
        // write.
        SaveFailures failures(store);
        ::testing::internal::CaptureStderr();
        store.writeText("userPurrMessage", "meow");
        store.writeBool("userShowPurrMessage", true);
        store.writeInteger("waterInterval", 3600);
        // The line at start has already covered stderr, and three writes give the listener one
        // message. That message does not promise another try, unlike the one for a folder that
        // cannot be made.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(failures.told,
                  std::vector<std::string>{"Whiskora cannot save its settings: " + file.string() + " " + c.reason +
                                           ". Changes last until Whiskora quits."});
        // Though nothing was saved, reads must return what was written in this session.
        EXPECT_EQ(store.readText("userPurrMessage"), "meow");
        EXPECT_TRUE(store.readBool("userShowPurrMessage"));
        EXPECT_EQ(store.readInteger("waterInterval"), 3600);
        EXPECT_TRUE(store.contains("waterInterval"));
        EXPECT_FALSE(store.contains("stretchInterval"));
        // Same names, types, link targets and contents: no temporary file, no replaced link,
        // nothing created in "elsewhere".
        EXPECT_EQ(entriesUnder(folder), before);
    }
}

TEST_F(QtSettingsStoreTest, ASaveWritesEverySettingHeldSoADeletedFileComesBackWhole) {
    writeFile("[General]\nuserPurrMessage=hello, world\nuserShowPurrMessage=true\nstretchInterval=1800\n");
    QtSettingsStore store(path());
    // Nothing has been read through the store yet, so the old values can come back only if the
    // constructor loaded them all.
    ASSERT_TRUE(QFile::remove(path()));
    // Changing this one key has to write all four settings into the new file.
    store.writeInteger("waterInterval", 5400);
    const QtSettingsStore reopened(path());
    EXPECT_EQ(reopened.readText("userPurrMessage"), "hello, world");
    EXPECT_TRUE(reopened.readBool("userShowPurrMessage"));
    EXPECT_EQ(reopened.readInteger("stretchInterval"), 1800);
    EXPECT_EQ(reopened.readInteger("waterInterval"), 5400);
}

// The file is replaced by a new one, never rewritten in place: a reader never sees half of it, and
// nothing but the file is left in its folder.
TEST_F(QtSettingsStoreTest, ASaveReplacesTheFileWhole) {
    writeFile("[General]\nstretchInterval=1800\n");
    QtSettingsStore store(path());
    struct stat before {};
    ASSERT_EQ(::stat(path().toLocal8Bit().constData(), &before), 0);
    store.writeInteger("waterInterval", 5400);
    struct stat after {};
    ASSERT_EQ(::stat(path().toLocal8Bit().constData(), &after), 0);
    // The old file still exists while its replacement is written, so the two cannot share an inode
    // number; an equal one would mean writing in place.
    EXPECT_NE(after.st_ino, before.st_ino);
    // A new file does not inherit the old one's permissions by itself, so the save has to carry
    // them over.
    EXPECT_EQ(after.st_mode, before.st_mode);
    // Hidden entries are listed as well, so a leftover temporary file with a leading dot would be
    // found.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"whiskora.ini"});
}

TEST_F(QtSettingsStoreTest, AFailedSaveIsSaidOnceAndTriedAgainAtTheNextChange) {
    // A regular file where the settings folder should be: the folder cannot be made.
    const QString blocker = dir_.filePath("config");
    const QString file = blocker + "/whiskora/whiskora.ini";
    // Built while the folder is merely absent, which is no failure; the blocker is put there
    // afterwards, so the first trouble comes with a save.
    QtSettingsStore store(file);
    SaveFailures failures(store);
    writeBlocker(blocker);

    ::testing::internal::CaptureStderr();
    // Both saves fail for the same reason, and the second must stay silent on stderr and towards
    // the listener.
    store.writeText("userPurrMessage", "meow");
    store.writeInteger("waterInterval", 5400);
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Names the folder that could not be made, not the settings file, with the system's own text
    // for the error.
    const std::string message = "Whiskora cannot save its settings: " + (blocker + "/whiskora").toStdString() +
                                " cannot be made (Not a directory). Changes last until Whiskora quits; saving is "
                                "tried again at the next change.";
    EXPECT_EQ(said, "whiskora: " + message + "\n");
    EXPECT_EQ(failures.told, std::vector<std::string>{message});
    EXPECT_EQ(store.readInteger("waterInterval"), 5400);

    ASSERT_TRUE(QFile::remove(blocker));
    // The next change is what triggers the new try. It must also bring to disk the two values
    // whose saves failed, as the reopened store shows.
    store.writeBool("userShowPurrMessage", true);
    const QtSettingsStore reopened(file);
    EXPECT_EQ(reopened.readText("userPurrMessage"), "meow");
    EXPECT_EQ(reopened.readInteger("waterInterval"), 5400);
    EXPECT_TRUE(reopened.readBool("userShowPurrMessage"));

    // Failing again after a save that worked is said again.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
    writeBlocker(blocker);
    ::testing::internal::CaptureStderr();
    store.writeInteger("stretchInterval", 60);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "whiskora: " + message + "\n");
    // Two in all: one for each run of failures, with the successful save between them.
    EXPECT_EQ(failures.told.size(), 2u);
}

// Replaced while the program runs, the path is checked again before each save: what is no
// settings file is left as it is, and the save never blocks on it.
TEST_F(QtSettingsStoreTest, APathReplacedWhileRunningIsCheckedAgainAtEverySave) {
    int caseNumber = 0;
    for (const auto& c : noSettingsFiles()) {
        SCOPED_TRACE(c.name);
        const fs::path file = settingsFileInFolderOfItsOwn(dir_, ++caseNumber);
        const fs::path folder = file.parent_path();
        // Starts as a proper settings file, so the store opens it without complaint and the
        // refusal can come only from the check at the save.
        std::ofstream(file) << "[General]\nwaterInterval=60\n";
        QtSettingsStore store(QString::fromStdString(file.string()));
        SaveFailures failures(store);
        // The make functions need the name to be free.
        fs::remove(file);
        c.make(file);
        const std::set<std::string> before = entriesUnder(folder);

        ::testing::internal::CaptureStderr();
        store.writeInteger("stretchInterval", 1800);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Looks for the path and reason alone; the full wording around them is checked in the
        // tests above.
        EXPECT_NE(said.find(file.string() + " " + c.reason), std::string::npos) << said;
        ASSERT_EQ(failures.told.size(), 1u);
        // The refused save must not cost the session its new value.
        EXPECT_EQ(store.readInteger("stretchInterval"), 1800);
        EXPECT_EQ(entriesUnder(folder), before);
    }
}

TEST(QtSettingsStoreLocation, TheUsersFileLiesInTheXdgConfigFolder) {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The test deletes and writes a file below this folder, so it stops unless the environment
    // names one.
    ASSERT_FALSE(configHome.isEmpty());
    const QString expected = QDir(configHome).filePath("whiskora/whiskora.ini");
    // A file left by an earlier run could satisfy the last check without anything being saved.
    QFile::remove(expected);
    {
        // Made without a path, so the store has to work out the location itself, and make the
        // whiskora folder if it is not there.
        QtSettingsStore store;
        EXPECT_EQ(store.fileName(), expected);
        store.writeInteger("stretchInterval", 1800);
    }
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("stretchInterval=1800"));
}

}  // namespace
}  // namespace whiskora
