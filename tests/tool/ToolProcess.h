// The velto tool as the tests run it: a real process of the built program,
// its standard output and error read whole, its exit status; or started in
// the background with its output in files, for the interrupt.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pty.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestHelpers.h"

extern char** environ;

namespace velto::tool_test {

// The built velto, or the copy of it that VELTO_TEST_TOOL names (a test
// program run from copies as another user, tests/support/as_another_user.sh).
inline const std::string kVelto = [] {
    const char* copy = std::getenv("VELTO_TEST_TOOL");
    return std::string(copy != nullptr && *copy != '\0' ? copy : VELTO_TOOL_PATH);
}();

struct Outcome {
    int status = -1;  // the exit status; 128 + the signal for a process a signal ended
    std::string out;
    std::string err;
    double cpuMs = 0;  // the processor time the process used, user and system
};

// The exit status as a shell gives it.
inline int StatusOf(int wait) {
    if (WIFEXITED(wait)) return WEXITSTATUS(wait);
    if (WIFSIGNALED(wait)) return 128 + WTERMSIG(wait);
    return -1;
}

inline std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// The path of a program on PATH, or "" when there is none.
inline std::string OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t from = 0;
    while (from <= dirs.size()) {
        std::size_t to = dirs.find(':', from);
        if (to == std::string::npos) to = dirs.size();
        const std::string candidate = dirs.substr(from, to - from) + "/" + name;
        if (to > from && access(candidate.c_str(), X_OK) == 0) return candidate;
        from = to + 1;
    }
    return "";
}

// Runs a program (a path) with the arguments, standard input from
// /dev/null or a file (standard error into a fd the test gives, such as a
// terminal, or read like standard output), and waits for it.
inline Outcome RunProgram(const std::string& program, std::vector<std::string> args, int stderrFd = -1,
                          const std::string& input = "/dev/null") {
    args.insert(args.begin(), program);
    int out[2], err[2];
    Outcome r;
    if (pipe(out) != 0 || pipe(err) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd >= 0 ? stderrFd : err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = -1;
    std::vector<char*> argv = Argv(args);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << spawned;
        close(out[0]);
        close(err[0]);
        return r;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[65536];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int wait = 0;
    rusage used{};
    while (wait4(pid, &wait, 0, &used) < 0 && errno == EINTR) {
    }
    r.status = StatusOf(wait);
    r.cpuMs = (used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1e3 +
              (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e3;
    return r;
}

// Whether xmllint takes the file as well-formed XML ("" when it does,
// else its complaint); a test skips where xmllint is missing.
inline std::string XmlComplaint(const std::string& path) {
    const Outcome o = RunProgram(OnPath("xmllint"), {"--noout", path});
    return o.status == 0 ? std::string() : "status " + std::to_string(o.status) + ": " + o.err;
}

// A Python that has html5lib: the one on PATH, else Debian's; "" for none.
inline std::string PythonWithHtml5lib() {
    for (const std::string& candidate : {OnPath("python3"), std::string("/usr/bin/python3")}) {
        if (candidate.empty()) continue;
        if (RunProgram(candidate, {"-c", "import html5lib"}).status == 0) return candidate;
    }
    return "";
}

inline Outcome RunVelto(std::vector<std::string> args, int stderrFd = -1) {
    return RunProgram(kVelto, std::move(args), stderrFd);
}
// With standard input from a file.
inline Outcome RunVeltoWithInput(std::vector<std::string> args, const std::string& inputFile) {
    return RunProgram(kVelto, std::move(args), -1, inputFile);
}

// An environment variable of this test's processes while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A velto process in the background, its output into two files.
class Background {
public:
    Background(std::vector<std::string> args, const std::string& outFile, const std::string& errFile) {
        args.insert(args.begin(), kVelto);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv = Argv(args);
        if (posix_spawn(&pid_, kVelto.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Background() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int sig) const { kill(pid_, sig); }
    // The exit status once the process has ended.
    int wait() {
        int w = 0;
        while (waitpid(pid_, &w, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return StatusOf(w);
    }
    // The exit status once the process has ended within the time; -1 (the
    // process killed) when it had not.
    int waitAtMost(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int w = 0;
            const pid_t done = waitpid(pid_, &w, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return StatusOf(w);
            }
            if (done < 0 && errno != EINTR) return -1;
            usleep(10000);
        }
        kill(pid_, SIGKILL);
        wait();
        return -1;
    }

private:
    pid_t pid_ = -1;
};

// Runs velto in the background and gives its status, standard output and
// error once it ended within the time (status -1, killed, where it did
// not): for inputs that could hold a run for ever.
inline Outcome RunVeltoWithin(std::vector<std::string> args, const std::string& folder,
                              std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    Outcome o;
    {
        Background run(std::move(args), folder + "/run.out", folder + "/run.err");
        if (!run.started()) return o;
        o.status = run.waitAtMost(limit);
    }
    for (auto [file, sink] : {std::pair{"/run.out", &o.out}, std::pair{"/run.err", &o.err}}) {
        FILE* f = std::fopen((folder + file).c_str(), "rb");
        if (f == nullptr) continue;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) sink->append(buf, n);
        std::fclose(f);
    }
    return o;
}

// A velto process on a pseudo-terminal (its standard input, output and
// error), as a person at the keyboard runs it: the test types lines and
// waits for texts to appear.
class OnTerminal {
public:
    // `program`: the command line before velto's arguments (another
    // user's velto: OtherUser::CommandLine).
    explicit OnTerminal(std::vector<std::string> args, std::vector<std::string> program = {kVelto}) {
        args.insert(args.begin(), program.begin(), program.end());
        std::vector<char*> argv = Argv(args);
        pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execv(program.front().c_str(), argv.data());
            _exit(127);
        }
    }
    ~OnTerminal() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
        if (master_ >= 0) close(master_);
    }
    OnTerminal(const OnTerminal&) = delete;
    OnTerminal& operator=(const OnTerminal&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0; }
    void type(const std::string& text) const {
        if (write(master_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "write";
    }
    void signal(int sig) const { kill(pid_, sig); }
    // Reads until the output since the last wait holds `text` (true), or
    // 30 s have passed or the process closed the terminal (false).
    bool waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (output_.find(text, seen_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome()) return false;
        }
        seen_ = output_.find(text, seen_) + text.size();
        return true;
    }
    // Everything it wrote, to its end; then its exit status.
    int wait() {
        while (readSome()) {
        }
        int w = 0;
        while (waitpid(pid_, &w, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return StatusOf(w);
    }
    const std::string& output() const { return output_; }

private:
    bool readSome() {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 100) < 0 && errno != EINTR) return false;
        if ((p.revents & (POLLIN | POLLHUP)) == 0) return true;
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) return false;  // (EIO once the process has closed the terminal)
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string output_;
    std::size_t seen_ = 0;
};

// colour-science's X-Rite reader, installed or from the copy beside the
// project (VELTO_COLOUR_SCIENCE names another): a script written to
// `script` (these imports, then `body`) run with the files after the copy's
// folder (sys.argv[2:]); status 77 (the reason in out) where no Python
// imports it.
inline Outcome RunColourScience(const std::string& script, const char* body, const std::vector<std::string>& files) {
    const char* folder = std::getenv("VELTO_COLOUR_SCIENCE");
    const std::string copy =
        folder != nullptr ? folder : std::string(VELTO_SOURCE_DIR) + "/../shared/third-party/colour-science";
    FILE* f = std::fopen(script.c_str(), "w");
    EXPECT_NE(f, nullptr) << script;
    if (f == nullptr) return Outcome{77, "", ""};
    std::fputs("import sys\n"
               "try:\n"
               "    import colour.io\n"
               "except ImportError:\n"
               "    sys.path.insert(0, sys.argv[1])\n"
               "    try:\n"
               "        import colour.io\n"
               "    except ImportError as e:\n"
               "        print(e)\n"
               "        sys.exit(77)\n",
               f);
    std::fputs(body, f);
    std::fclose(f);
    Outcome last{77, "no python3 imports colour-science (nor from " + copy + ")", ""};
    std::vector<std::string> args{script, copy};
    args.insert(args.end(), files.begin(), files.end());
    for (const std::string& python : {OnPath("python3"), std::string("/usr/bin/python3")}) {
        if (python.empty() || access(python.c_str(), X_OK) != 0) continue;
        Outcome r = RunProgram(python, args);
        if (r.status != 77) return r;
        while (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
        last.out = python + ": " + r.out + " (nor from " + copy + ")";
    }
    return last;
}

// colour-science's reader on a CGATS file: a line "NAME BANDS VALUE-AT-550"
// a spectrum, in the reader's order; status 77 where no Python imports it.
inline Outcome ReadWithColourScience(const std::string& script, const std::string& cgats) {
    return RunColourScience(script,
                            "for name, sd in colour.io.read_sds_from_xrite_file(sys.argv[2]).items():\n"
                            "    print(name, len(sd.values), '%.4f' % sd[550])\n",
                            {cgats});
}

// colour-science's reader on each of the files: a line "FILE" a file, then
// "> NAME" a spectrum in the reader's order, or "! ERROR" where it fails on
// the file; status 77 where no Python imports it.
inline Outcome NamesByColourScience(const std::string& script, const std::vector<std::string>& files) {
    return RunColourScience(script,
                            "for path in sys.argv[2:]:\n"
                            "    print('FILE')\n"
                            "    try:\n"
                            "        for name in colour.io.read_sds_from_xrite_file(path):\n"
                            "            print('>', name)\n"
                            "    except Exception as e:\n"
                            "        print('!', type(e).__name__)\n",
                            files);
}

// A standard and a lot of `count` readings of `model` in dir (std.cgats,
// lotFile), with the options each takes.
inline void MeasureBoth(const velto::test::TempDir& dir, const std::string& model, int count,
                        const std::vector<std::string>& standardOptions, const std::vector<std::string>& lotOptions,
                        const std::string& lotFile = "lot.cgats") {
    const std::string state = dir.File("state");
    std::vector<std::string> s = {"--state", state, "measure", model, "--calibrate", "--name", "std", "-o", dir.File("std.cgats")};
    s.insert(s.end(), standardOptions.begin(), standardOptions.end());
    const Outcome standard = RunVelto(s);
    ASSERT_EQ(standard.status, 0) << standard.err;
    std::vector<std::string> l = {"--state", state, "measure", model, "-n", std::to_string(count), "--name", "lot", "-o",
                                  dir.File(lotFile)};
    l.insert(l.end(), lotOptions.begin(), lotOptions.end());
    const Outcome lot = RunVelto(l);
    ASSERT_EQ(lot.status, 0) << lot.err;
}

// The page r.html of dir printed on A4 and Letter and read back by
// report_check.py, given the page's running header; `skipped` says what
// was missing for it (html5lib, a browser, pdftotext).
struct Printed : Outcome {
    std::string skipped;
};
inline Printed PrintAndCheck(const velto::test::TempDir& dir, const std::string& page) {
    Printed printed;
    const std::string open = "@top-left { content: \"";
    const std::size_t at = page.find(open);
    const std::string header = page.substr(at + open.size(), page.find('"', at + open.size()) - at - open.size());
    const std::string python = PythonWithHtml5lib();
    if (python.empty()) {
        printed.skipped = "no Python with html5lib (Debian: python3-html5lib)";
        return printed;
    }
    static_cast<Outcome&>(printed) =
        RunProgram(python, {std::string(VELTO_SOURCE_DIR) + "/tests/tool/report_check.py", dir.File("r.html"), dir.path(), header});
    if (printed.status != 0) return printed;
    if (printed.out.find("svg -") != std::string::npos) printed.skipped = "no browser: " + printed.out;
    else if (printed.out.find("bare-a4 -") != std::string::npos)
        printed.skipped = "no pdftotext (Debian: poppler-utils): " + printed.out;
    return printed;
}

}  // namespace velto::tool_test
