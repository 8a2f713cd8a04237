#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/MemorySettingsStore.h"
#include "shell/platform/QtSettingsStore.h"

namespace whiskora {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath("whiskora.ini"); }

    void writeFile(const QByteArray& contents) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    QByteArray fileContents() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(QtSettingsStoreTest, TextSurvivesARestartWhateverItHolds) {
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
        "\xF0\x9F\x90\xB1 caf\xC3\xA9 \xF0\x9F\x90\xBE",
    };
    for (const auto& text : texts) {
        QtSettingsStore(path()).writeText("userPurrMessage", text);
        EXPECT_EQ(QtSettingsStore(path()).readText("userPurrMessage"), text) << text;
    }
}

TEST_F(QtSettingsStoreTest, EveryWriteIsOnDiskBeforeTheStoreGoesAway) {
    QtSettingsStore store(path());
    store.writeText("userPurrMessage", "meow");
    store.writeBool("userShowPurrMessage", true);
    store.writeInteger("waterInterval", 3600);
    store.writeInteger("stretchInterval", 0);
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
        caseFile.close();
        const QtSettingsStore file(casePath);
        MemorySettingsStore memory;
        memory.writeText("waterInterval", c.text);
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
    writeFile("[General]\nuserPurrMessage=hello, world\nstretchInterval=@Variant(\\0\\0)\ngarbage line\n");
    const QtSettingsStore store(path());
    EXPECT_FALSE(store.contains("waterInterval"));
    EXPECT_EQ(store.readText("waterInterval"), std::nullopt);
    EXPECT_FALSE(store.readBool("userShowPurrMessage"));
    EXPECT_EQ(store.readInteger("waterInterval"), 0);
    EXPECT_EQ(store.readText("userPurrMessage"), "hello, world");
    EXPECT_EQ(store.readInteger("stretchInterval"), 0);
}

TEST(QtSettingsStoreLocation, TheUsersFileLiesInTheXdgConfigFolder) {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    const QString expected = QDir(configHome).filePath("whiskora/whiskora.ini");
    QFile::remove(expected);
    {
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
