#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace whiskora::testing {

// A program started by a test, with extra environment variables and optionally its standard
// output and error in a file. Stopped (SIGTERM) and reaped on destruction unless it has already
// ended; it also gets SIGTERM when the process that started it dies.
class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;

    ChildProcess(const std::vector<std::string>& argv, const Environment& extraEnvironment,
                 const std::string& outputPath = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits for the end; the exit status, or -1 when it did not exit normally.
    int wait();
    // Whether it has ended (it is reaped then).
    bool hasEnded();
    // Its exit status once it has ended (-1 when it did not exit normally); nothing before.
    std::optional<int> exitStatus();

    // Runs a program to its end; its exit status.
    static int run(const std::vector<std::string>& argv, const Environment& extraEnvironment);
    // Runs a program to its end; its standard output.
    static std::string output(const std::vector<std::string>& argv, const Environment& extraEnvironment);

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = -1;
};

// What a program wrote into its output file so far; empty when there is no such file.
std::string fileText(const std::string& path);

}  // namespace whiskora::testing
