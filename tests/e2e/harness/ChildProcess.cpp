/*
 * Starts programs with a changed environment and collects their exit status or their output. The
 * constructor and the static helper that captures output share one fork-and-exec routine. An
 * object keeps the pid until the child is reaped, then answers from the stored status, so the pid
 * is not waited for or signalled again. A child still unreaped at destruction is told to end and
 * waited for.
 */
#include "tests/e2e/harness/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace whiskora::testing {

namespace {

std::vector<std::string> environmentWith(const ChildProcess::Environment& extra) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        const std::string key = text.substr(0, text.find('='));
        // An inherited entry gives way to one in `extra` with the same key, so no name appears
        // twice.
        if (!extra.contains(key)) entries.push_back(text);
    }
    for (const auto& [key, value] : extra) entries.push_back(key + "=" + value);
    return entries;
}

// The pointers refer into `strings`, which must stay alive and unchanged while they are used; exec
// needs the closing null.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// `outputFd`, when given, takes standard output, and `errorFd` standard error.
pid_t spawn(const std::vector<std::string>& argv, const ChildProcess::Environment& extra, int outputFd, int errorFd) {
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(extra);
    const std::vector<char*> argp = pointersTo(args);
    const std::vector<char*> envp = pointersTo(env);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // A test killed on a timeout takes its programs with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come; the changed parent
        // pid reveals that.
        if (getppid() != parent) _exit(127);
        // A parent that waits for signals blocks them; the child must still be stoppable.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // The copy made by dup2 lacks the close-on-exec flag, so it survives the exec while the
        // original closes.
        if (outputFd >= 0) dup2(outputFd, STDOUT_FILENO);
        if (errorFd >= 0) dup2(errorFd, STDERR_FILENO);
        execvpe(argp.front(), argp.data(), envp.data());
        // Reached only when exec failed; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    return pid;
}

int statusOf(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit code and yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& extraEnvironment,
                           const std::string& outputPath) {
    int fd = -1;
    if (!outputPath.empty()) fd = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = spawn(argv, extraEnvironment, fd, fd);
    if (fd >= 0) close(fd);
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    if (reaped_) return status_;
    reaped_ = true;
    status_ = statusOf(pid_);
    return status_;
}

bool ChildProcess::hasEnded() {
    if (pid_ <= 0 || reaped_) return true;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child runs, so only a matching pid counts as ended.
    reaped_ = waitpid(pid_, &status, WNOHANG) == pid_;
    if (reaped_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return reaped_;
}

std::optional<int> ChildProcess::exitStatus() {
    if (!hasEnded()) return std::nullopt;
    return status_;
}

int ChildProcess::run(const std::vector<std::string>& argv, const Environment& extraEnvironment) {
    ChildProcess child(argv, extraEnvironment);
    return child.wait();
}

std::string ChildProcess::output(const std::vector<std::string>& argv, const Environment& extraEnvironment) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    const pid_t pid = spawn(argv, extraEnvironment, fds[1], -1);
    // The parent's write end must be closed, or the read loop would never see the end of the
    // output.
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Reaped after reading, since a child blocked on a full pipe would never exit.
    if (pid > 0) statusOf(pid);
    return text;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace whiskora::testing
