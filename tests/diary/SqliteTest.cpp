/*
 * Exercises the SQLite wrapper against a real database file, with a new notes table for each test.
 * Values go in through numbered parameters and are read back row by row, and failures are read
 * from the object that failed. The transaction test relies on scope: leaving the block without
 * commit() must undo the insert.
 */
#include <sqlite3.h>

#include "diary/sqlite/SqliteTransaction.h"
#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(database_.isOpen()) << database_.error().message;
        ASSERT_TRUE(database_.execute("CREATE TABLE notes(name TEXT PRIMARY KEY, count INTEGER, extra INTEGER)"));
    }

    // A count that cannot be read gives -1, so a failed query never passes for an empty table.
    std::int64_t rows() { return database_.integer("SELECT COUNT(*) FROM notes").value_or(-1); }

    // Declared before database_, whose path is built from it; destruction runs in reverse, so the
    // database goes first.
    TemporaryFolder folder_;
    SqliteDatabase database_{folder_.path() + "/test.sqlite3", SqliteDatabase::Access::readWrite};
};

TEST_F(SqliteTest, BoundValuesGoInAsValuesAndComeBackTheSame) {
    using namespace std::string_literals;
    // The s suffix keeps the full length: without it the string would end at the \0 and lose the
    // é.
    const std::string name = "x'); DROP TABLE notes; --\n\0é"s;
    SqliteStatement insert = database_.prepare("INSERT INTO notes VALUES(?1, ?2, ?3)");
    ASSERT_TRUE(insert.bind(1, name) && insert.bind(2, std::int64_t{-(std::int64_t{1} << 62)}) &&
                insert.bind(3, std::optional<std::int64_t>{}) && insert.run())
        << insert.error().message;
    insert.reset();
    // Parameter 2 is left unbound, so a value kept from the first row would show up in the second.
    ASSERT_TRUE(insert.bind(1, std::string_view("second")) && insert.bind(3, std::optional<std::int64_t>{7}) &&
                insert.run());

    SqliteStatement select = database_.prepare("SELECT name, count, extra FROM notes ORDER BY rowid");
    ASSERT_EQ(select.step(), SqliteStatement::Step::row);
    EXPECT_EQ(select.text(0), name);
    EXPECT_EQ(select.integer(1), -(std::int64_t{1} << 62));
    EXPECT_EQ(select.optionalInteger(2), std::nullopt);
    ASSERT_EQ(select.step(), SqliteStatement::Step::row);
    // reset() put every parameter back to NULL.
    EXPECT_EQ(select.optionalInteger(1), std::nullopt);
    EXPECT_EQ(select.optionalInteger(2), 7);
    EXPECT_EQ(select.step(), SqliteStatement::Step::done);
}

TEST_F(SqliteTest, FailuresCarrySqlitesCodeAndMessage) {
    SqliteStatement broken = database_.prepare("SELEC 1");
    EXPECT_FALSE(broken.isReady());
    EXPECT_EQ(broken.error().primaryCode(), SQLITE_ERROR);
    EXPECT_NE(broken.error().message.find("syntax error"), std::string::npos) << broken.error().message;
    // Using a statement that never compiled must fail and still leave the message from prepare in
    // place.
    EXPECT_FALSE(broken.bind(1, std::int64_t{1}));
    EXPECT_EQ(broken.step(), SqliteStatement::Step::failed);
    EXPECT_NE(broken.error().message.find("syntax error"), std::string::npos) << broken.error().message;

    EXPECT_FALSE(database_.execute("INSERT INTO notes VALUES('a', 1, 1); INSERT INTO notes VALUES('a', 2, 2)"));
    // This is the extended code, 19 | (6 << 8) = 1555; the plain SQLITE_CONSTRAINT is 19.
    EXPECT_EQ(database_.error().code, SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_NE(database_.error().message.find("UNIQUE"), std::string::npos) << database_.error().message;

    // SQLite creates a missing file but not missing folders.
    const SqliteDatabase missing(folder_.path() + "/no/such/folder/x.sqlite3", SqliteDatabase::Access::readWrite);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.error().primaryCode(), SQLITE_CANTOPEN);
}

TEST_F(SqliteTest, ATransactionNotCommittedIsRolledBack) {
    {
        SqliteTransaction transaction(database_);
        ASSERT_TRUE(transaction.isOpen());
        ASSERT_TRUE(database_.execute("INSERT INTO notes VALUES('gone', 1, 1)"));
    }
    // The count runs on the same connection, which would still see the row if the transaction were
    // open.
    EXPECT_EQ(rows(), 0);
    {
        SqliteTransaction transaction(database_);
        ASSERT_TRUE(database_.execute("INSERT INTO notes VALUES('kept', 1, 1)"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(database_.inTransaction());
}

}  // namespace
}  // namespace whiskora::testing
