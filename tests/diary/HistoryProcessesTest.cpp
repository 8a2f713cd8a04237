#include <sys/wait.h>
#include <unistd.h>

#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

using ProcessesTest = HistoryTest;

constexpr int kWrites = 40;

// What one writer adds each time: a key, one minute of its own half of the hour, one event.
DiaryBatch writerBatch(const std::string& day, int writer, int write) {
    DiaryBatch batch;
    batch.hours = {hourOf(day, 14, 1, std::uint64_t{1} << (writer * 30 + write % 30))};
    batch.events = {eventOf("writer" + std::to_string(writer) + "-" + std::to_string(write), day,
                            DiaryEventKind::pomodoro, DiaryOutcome::completed)};
    return batch;
}

TEST_F(ProcessesTest, TwoProgramsWritingAtOnceLoseAndDoubleNothing) {
    const std::string day = dayText(today());
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            close(start[1]);
            char go;
            // Both begin once the test closes the pipe, so that their writes overlap.
            if (read(start[0], &go, 1) != 0) _exit(3);
            HistoryStore history = store();
            for (int write = 0; write < kWrites; ++write) {
                if (!history.write(writerBatch(day, writer, write))) _exit(1);
            }
            _exit(problems_.empty() ? 0 : 2);
        }
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    const HistoryReport read = report();
    EXPECT_EQ(read.keysPerHour[14], 2 * kWrites);
    EXPECT_EQ(read.activeMinutesPerHour[14], 60);
    EXPECT_EQ(read.today.pomodorosCompleted, 2 * kWrites);
}

}  // namespace
}  // namespace whiskora::testing
