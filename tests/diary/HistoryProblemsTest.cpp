/*
 * Puts the history file where a store cannot use it: damaged, of a newer layout, impossible to
 * open, read-only or on a full disk. The tests check what is left on the disk, what was told in
 * `problems_`, and whether the same store writes again once the cause is gone. A row of failures
 * is told once, and told again only after a write has worked in between. The cases with a disk
 * mount a small tmpfs and are skipped where that is refused.
 */
#include <filesystem>

#include <sys/mount.h>

#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

using ProblemsTest = HistoryTest;

// Keys of several writes add up, so each test picks its numbers such that the total shows which
// writes reached the file.
DiaryBatch keysAt(const std::string& day, std::int64_t keys) {
    DiaryBatch batch;
    batch.hours = {hourOf(day, 10, keys, 1)};
    return batch;
}

// A small tmpfs over a folder, for a disk that fills up or turns read-only; unmounted at the end.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const char* size) : folder_(folder), options_(std::string("size=") + size) {
        std::filesystem::create_directories(folder);
        // Remembered, so that the destructor does not try to unmount what was never mounted.
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    }
    ~SmallDisk() {
        // Detaching works even while a file on the disk is still open.
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return mounted_; }
    // A remount changes the flags and keeps the files; the size is passed again with it. Linux
    // refuses to turn a disk read-only while a file on it is open for writing, and the result is
    // then false.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", flags, options_.c_str()) == 0;
    }

private:
    std::string folder_;
    std::string options_;
    bool mounted_ = false;
};

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// itself.
#define SKIP_UNLESS_MOUNTED(disk) \
    if (!(disk).isMounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here (the tests need root for it)"

TEST_F(ProblemsTest, SetsADamagedFileAsideAndStartsANewOne) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"not a database", [](const std::string& path) { writeFile(path, std::string(4096, 'x')); }},
        {"a damaged page",
         [](const std::string& path) {
             std::string bytes = fileText(path);
             // Pages 2 and 3 are overwritten below, so the file must be longer than three pages of
             // 4096 bytes. The first page with the header stays whole, and the file still looks
             // like a database at first sight.
             ASSERT_GT(bytes.size(), 3u * 4096);
             for (std::size_t at = 4096; at < 3 * 4096; ++at) bytes[at] = static_cast<char>(at * 7);
             writeFile(path, bytes);
         }},
    };
    // The name of the copy has the date without dashes: 2026-06-15 becomes 20260615.
    std::string date = dayText(today());
    std::erase(date, '-');
    int copy = 1;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case counts its own problems, though the files of the case before are still in the
        // folder.
        problems_.clear();
        {
            // The inner block closes this store before the damage is done, so that its write-ahead
            // log has gone into the main file.
            HistoryStore history = store();
            DiaryBatch batch = keysAt(dayText(today()), 9);
            // 200 events with long ids make the file large enough for the damaged pages.
            for (int i = 0; i < 200; ++i) {
                batch.events.push_back(eventOf(std::string(40, 'a') + std::to_string(i), dayText(today()),
                                               DiaryEventKind::water, DiaryOutcome::snoozed));
            }
            ASSERT_TRUE(history.write(batch));
        }
        each.damage(path());
        const std::string damaged = fileText(path());

        HistoryStore history = store();
        // The first case leaves its copy in the folder, so the second one on the same date has to
        // take a name ending in "-2" rather than overwrite it.
        const std::string aside = path() + ".broken-" + date + (copy++ == 1 ? "" : "-2");
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find(aside), std::string::npos) << problems_[0];
        EXPECT_EQ(fileText(aside), damaged);
        EXPECT_TRUE(history.write(keysAt(dayText(today()), 4)));
        // Only the 4 keys written after the damage; the 9 from before are in the copy set aside.
        EXPECT_EQ(report().today.keys, 4);
        EXPECT_EQ(problems_.size(), 1u);
    }
}

TEST_F(ProblemsTest, LeavesAFileOfANewerLayoutAloneAndSaysSoOnce) {
    std::filesystem::create_directories(folder() + "/whiskora");
    {
        SqliteDatabase newer(path(), SqliteDatabase::Access::readWrite);
        // One above the second layout, the newest that the store knows.
        ASSERT_TRUE(newer.execute("CREATE TABLE days(day TEXT); PRAGMA user_version = 3;"));
    }
    const std::string before = fileText(path());

    HistoryStore history = store();
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    // One telling for the opening and both writes together.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("newer"), std::string::npos) << problems_[0];
    EXPECT_EQ(fileText(path()), before);
    // The main file could stay the same while changes went to a log beside it, so that is checked
    // as well.
    EXPECT_FALSE(std::filesystem::exists(path() + "-wal"));
}

TEST_F(ProblemsTest, AFileThatCannotBeOpenedIsToldOnceAndWrittenOnceItCan) {
    // A folder in the place of the file keeps SQLite from opening it. It is empty, so a plain
    // remove clears the way later.
    std::filesystem::create_directories(path());
    HistoryStore history = store();
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 2)));
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find(path()), std::string::npos) << problems_[0];

    std::filesystem::remove(path());
    // The same store tries to open the file again at each write. The result is 3 and not 1 + 2 +
    // 3, since the store does not keep a batch that failed.
    EXPECT_TRUE(history.write(keysAt(dayText(today()), 3)));
    EXPECT_EQ(report().today.keys, 3);
    EXPECT_EQ(problems_.size(), 1u);

    // Told again once a write worked in between.
    ASSERT_TRUE(history.clear());
    std::filesystem::create_directories(path());
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    EXPECT_EQ(problems_.size(), 2u);
}

TEST_F(ProblemsTest, AReadOnlyFolderIsToldOnceUntilAWriteWorksAgain) {
    SmallDisk disk(folder() + "/whiskora", "1m");
    SKIP_UNLESS_MOUNTED(disk);
    // Read-only before the store opens, so there is no file yet and none can be made.
    ASSERT_TRUE(disk.setReadOnly(true));
    HistoryStore history = store();
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    EXPECT_EQ(problems_.size(), 1u);

    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    EXPECT_EQ(problems_.size(), 1u);

    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_TRUE(history.write(keysAt(dayText(today()), 2)));
    // Only the last write counts; the two batches of 1 key that failed are not made up for.
    EXPECT_EQ(report().today.keys, 2);
    EXPECT_EQ(problems_.size(), 1u);
}

TEST_F(ProblemsTest, AReadOnlyFileIsToldAndLeftAsItIs) {
    SmallDisk disk(folder() + "/whiskora", "1m");
    SKIP_UNLESS_MOUNTED(disk);
    { EXPECT_TRUE(store().write(keysAt(dayText(today()), 5))); }
    // The store above was a temporary and is closed by now; with its file still open for writing
    // the remount would fail.
    ASSERT_TRUE(disk.setReadOnly(true));
    const std::string before = fileText(path());

    HistoryStore history = store();
    EXPECT_FALSE(history.write(keysAt(dayText(today()), 1)));
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("read-only"), std::string::npos) << problems_[0];
    EXPECT_EQ(fileText(path()), before);
    // Even reading a file in write-ahead mode can need side files next to it, so the disk takes
    // writes again before the report.
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(report().today.keys, 5);
}

TEST_F(ProblemsTest, AFullDiskIsToldOnceAndTheNextWriteAfterItIsFreedWorks) {
    SmallDisk disk(folder() + "/whiskora", "512k");
    SKIP_UNLESS_MOUNTED(disk);
    // Opened before the disk is filled, so that the file and its tables find room.
    HistoryStore history = store();
    ASSERT_TRUE(problems_.empty());
    const std::string filler = folder() + "/whiskora/filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(4096, '\0');
        // Flushing after each block makes a full disk show at once instead of leaving the data in
        // the stream's buffer.
        while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
        }
    }
    std::int64_t written = 0;
    int failures = 0;
    // Some writes may still fit into space the store already has, so it goes on until three have
    // failed; the limit of 1000 ends the loop if the disk never fills.
    for (int i = 0; i < 1000 && failures < 3; ++i) {
        DiaryBatch batch = keysAt(dayText(today()), 1);
        for (int n = 0; n < 50; ++n) {
            // The ids differ in both `i` and `n`, so each event needs a new row and no batch fits
            // by replacing an older one.
            batch.events.push_back(eventOf(std::to_string(i) + "-" + std::string(60, 'e') + std::to_string(n),
                                           dayText(today()), DiaryEventKind::stretch, DiaryOutcome::snoozed));
        }
        if (history.write(batch)) {
            ++written;
        } else {
            ++failures;
        }
    }
    ASSERT_EQ(failures, 3) << "the disk never filled up";
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("full"), std::string::npos) << problems_[0];

    std::filesystem::remove(filler);
    EXPECT_TRUE(history.write(keysAt(dayText(today()), 1)));
    // Each batch that worked added one key and a failed one must leave nothing behind: after 2
    // good writes, for example, the total here is 3.
    EXPECT_EQ(report().today.keys, written + 1);
    EXPECT_EQ(problems_.size(), 1u);
}

}  // namespace
}  // namespace whiskora::testing
