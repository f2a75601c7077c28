/*
 * Starts a program with fork and execve and follows it until it is reaped. The constructor
 * prepares arguments and environment, then the child redirects its streams and replaces itself.
 * waitFor polls through eventually and stores the result in status_, which the destructor checks
 * before it sends any signal. Two further helpers ask the shell about a tool and quote text for
 * it.
 */
#include "ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ScriptedRun.h"

namespace testing_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& workDir,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& output) {
    // Everything the child needs is made before the fork.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execve finds the end of both arrays by a null pointer.
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Names are compared up to the '=', so PATH=/x replaces PATH but not PATHEXT.
        for (const std::string& extra : environment)
            replaced = replaced || extra.substr(0, extra.find('=')) == name;
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), environment.begin(), environment.end());
    // Pointers are taken only once envStrings is complete, since a later insertion could move the
    // strings.
    std::vector<char*> env;
    for (const std::string& e : envStrings)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const std::string dir = workDir.string();
    const std::string out = output.empty() ? "/dev/null" : output.string();

    pid_ = ::fork();
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        // Opened before chdir, so a relative output path starts from the test's directory, while a
        // relative program path starts from workDir.
        const int sink = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and stream buffers copied from the test process. The
        // parent sees a failed setup as status 127.
        if (null < 0 || sink < 0 || ::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::dup2(null, STDIN_FILENO);
        ::dup2(sink, STDOUT_FILENO);
        ::dup2(sink, STDERR_FILENO);
        ::setpgid(0, 0); // its own group, so that the test's terminal keys never reach it
        ::execve(args[0], args.data(), env.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // Once reaped, the pid may belong to another process and must not be signalled.
    if (pid_ <= 0 || status_)
        return;
    // Asked to end first, so that it can clean up (an X server its lock files).
    ::kill(pid_, SIGTERM);
    if (!waitFor(std::chrono::seconds(5))) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
    if (status_ || pid_ <= 0)
        return status_;
    eventually(
        [&] {
            int raw = 0;
            // With WNOHANG, waitpid returns 0 while the child runs, and polling goes on.
            if (::waitpid(pid_, &raw, WNOHANG) != pid_)
                return false;
            if (WIFEXITED(raw)) {
                status_ = WEXITSTATUS(raw);
            } else {
                status_ = -1;
                signal_ = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
            }
            return true;
        },
        timeout);
    return status_;
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Tested before the deadline, so even a zero timeout gives one check.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool toolInstalled(const std::string& tool) {
    return runCommand("command -v " + shellQuote(tool) + " >/dev/null 2>&1").status == 0;
}

std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        // A quote cannot be escaped inside single quotes, so it closes them, adds \' and reopens:
        // it's becomes 'it'\''s'.
        if (c == '\'')
            out += "'\\''";
        else
            out.push_back(c);
    }
    return out + "'";
}

} // namespace testing_support
