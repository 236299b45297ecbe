/*
 * Starts a program as a child process with its standard streams on pseudo-terminals or temporary
 * files, and gathers what it wrote and how it ended. A Sink owns one stream's descriptors: the
 * child writes to the child end, and the parent fills text, through drain from a terminal while
 * the child runs or through collect from a file afterwards. The order counts: set up the sinks,
 * fork, close the parent's slave sides, read until the hang-up, then wait for the child. The held
 * variant stops the terminal's output before the fork and watches the child through /proc before
 * letting it go on.
 */
#include "tests/support/run_on_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace support {

namespace {

// Where one of the tool's streams goes: the slave side of a fresh
// pseudo-terminal, whose master side the test reads, or a temporary file.
struct Sink {
    // -1 marks a descriptor that is not held, since 0 is a valid one; the destructor goes by it.
    int master = -1;
    int slave = -1;
    std::FILE* file = nullptr;
    std::string text;
    // True for a terminal until its hang-up is seen. It stays false for a file, so the poll loops
    // pass files over.
    bool open = false;

    explicit Sink(bool terminal, int columns = 0) {
        if (terminal) {
            winsize size{};
            size.ws_row = 24;
            size.ws_col = static_cast<unsigned short>(columns);
            // A null size leaves the terminal's width at 0, which is how a terminal that will not
            // say is imitated.
            if (openpty(&master, &slave, nullptr, nullptr, columns > 0 ? &size : nullptr) != 0) {
                throw std::runtime_error("cannot open a pseudo-terminal");
            }
            termios mode{};
            tcgetattr(slave, &mode);
            // OPOST switches all output processing, LF to CR LF included, so clearing it is enough
            // whatever the other output flags are.
            mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            tcsetattr(slave, TCSANOW, &mode);
            open = true;
        } else {
            file = std::tmpfile();
            if (file == nullptr) {
                throw std::runtime_error("cannot create a capture file");
            }
        }
    }
    ~Sink() {
        if (master >= 0) {
            close(master);
        }
        if (slave >= 0) {
            close(slave);
        }
        if (file != nullptr) {
            std::fclose(file);
        }
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    int childEnd() const { return file != nullptr ? fileno(file) : slave; }

    // Reads what is there; false once the last writer has gone.
    void drain() {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            text.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            // Linux reports the hang-up of the last slave as EIO, after the
            // data that was written before it.
            open = false;
        }
    }

    // The child wrote through the same open file, so the shared position stands at the end of its
    // output and must go back first. A terminal's text is already there from drain.
    void collect() {
        if (file == nullptr) {
            return;
        }
        std::rewind(file);
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) {
            text.append(buf, n);
        }
    }
};

}  // namespace

ToolRun runToolOnTerminal(const std::vector<std::string>& args, const std::string& workDir,
                          const TerminalOptions& options, const std::string& program,
                          const std::vector<std::string>& environment) {
    const std::string tool = program.empty() ? toolPath() : program;
    std::vector<std::string> copies{tool};
    copies.insert(copies.end(), args.begin(), args.end());
    // The pointers lead into the strings of copies, which must not grow or change from here until
    // exec.
    std::vector<char*> argv;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // With oneTerminal, both child streams go to out's terminal; err is then an unused file, so
    // run.err comes back empty.
    Sink out(options.stdoutTerminal || options.oneTerminal, options.columns);
    Sink err(options.stderrTerminal && !options.oneTerminal, options.columns);
    const int errEnd = options.oneTerminal ? out.childEnd() : err.childEnd();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LC_ALL", options.locale.c_str(), 1);
        setenv("LANG", options.locale.c_str(), 1);
        for (const std::string& entry : environment) {
            // The split is at the first '=', so A=b=c sets A to "b=c". These entries come after
            // the locale and can replace LC_ALL or LANG.
            const std::size_t eq = entry.find('=');
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        // _exit leaves without running the test process's exit handlers in the child. Its 127 is
        // the status a caller sees when the set-up or the exec fails.
        if (chdir(workDir.c_str()) != 0 || dup2(out.childEnd(), 1) < 0 || dup2(errEnd, 2) < 0) {
            _exit(127);
        }
        // The directory has changed by now, so a relative program path with a slash is resolved
        // from workDir; a bare name is looked up in PATH.
        execvp(tool.c_str(), argv.data());
        _exit(127);
    }
    // Only the child may hold the slave sides, so that their hang-up shows.
    for (Sink* sink : {&out, &err}) {
        if (sink->slave >= 0) {
            close(sink->slave);
            // Keeps the destructor from closing the number again, when it might belong to another
            // file.
            sink->slave = -1;
        }
    }
    // Reading has to go on while the tool runs: a terminal buffers only a little, and a tool with
    // more to say would block. With both streams on files the loop is skipped.
    while (out.open || err.open) {
        pollfd fds[2];
        Sink* sinks[2];
        nfds_t count = 0;
        for (Sink* sink : {&out, &err}) {
            if (sink->open) {
                fds[count] = pollfd{sink->master, POLLIN, 0};
                sinks[count++] = sink;
            }
        }
        // The limit is for one wait, not for the whole run: output on either terminal starts the
        // ten seconds afresh.
        if (poll(fds, count, 10000) <= 0) {
            break;
        }
        for (nfds_t k = 0; k < count; ++k) {
            // Any event counts, not just POLLIN: a hang-up may come as POLLHUP alone, and drain
            // must then read to find the end and clear open.
            if (fds[k].revents != 0) {
                sinks[k]->drain();
            }
        }
    }
    ToolRun run;
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid) {
        // Death by a signal is told apart as a shell does it: signal 9 gives 137. If fork failed,
        // status keeps its -1.
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    out.collect();
    err.collect();
    run.out = out.text;
    run.err = err.text;
    return run;
}

namespace {

// Whether the process is blocked in write(2, ...): /proc/PID/syscall then
// starts with the call's number (1 on x86-64, 64 on AArch64) and its first
// argument.
bool blockedWritingToStderr(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/syscall", static_cast<int>(pid));
    std::FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        return false;
    }
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    long number = -1;
    unsigned long fd = 0;
    // A process that is not blocked shows "running" instead of a number, so the scan matches
    // nothing and the answer is false.
    return got && std::sscanf(line, "%ld 0x%lx", &number, &fd) == 2 && number == SYS_write &&
           fd == 2;
}

// pread leaves the file position alone. The tool shares that position, so a rewind while it is
// still running would make its next write land over earlier output.
std::string fileText(std::FILE* file) {
    std::string text;
    char buf[4096];
    off_t at = 0;
    ssize_t n;
    while ((n = pread(fileno(file), buf, sizeof buf, at)) > 0) {
        text.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

}  // namespace

HeldRun runToolWithStderrHeld(const std::vector<std::string>& args, const std::string& workDir) {
    const std::string tool = toolPath();
    std::vector<std::string> copies{tool};
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    Sink out(false);
    Sink err(true);
    // Output is stopped before the fork, so that even the child's first write to standard error
    // blocks.
    tcflow(err.slave, TCOOFF);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANG", "C.UTF-8", 1);
        if (chdir(workDir.c_str()) != 0 || dup2(out.childEnd(), 1) < 0 ||
            dup2(err.childEnd(), 2) < 0) {
            _exit(127);
        }
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    HeldRun held;
    int wstatus = 0;
    bool reaped = false;
    // Ten seconds at most: the tool gets there in milliseconds.
    for (int wait = 0; pid > 0 && wait < 10000; ++wait) {
        if (blockedWritingToStderr(pid)) {
            held.held = true;
            break;
        }
        if (waitpid(pid, &wstatus, WNOHANG) == pid) {
            // Gone without ever writing to standard error.
            reaped = true;
            // The status has been collected here; reaped keeps the code below from waiting again
            // for a process that is gone.
            break;
        }
        usleep(1000);
    }
    // Read before the output goes on, as the tool could add to the file as soon as its write
    // returns.
    held.outWhenHeld = fileText(out.file);
    // Output goes on, and the last slave side is the child's, so that its
    // hang-up shows.
    tcflow(err.slave, TCOON);
    close(err.slave);
    err.slave = -1;
    while (err.open) {
        pollfd fd{err.master, POLLIN, 0};
        if (poll(&fd, 1, 10000) <= 0) {
            break;
        }
        err.drain();
    }
    if (pid > 0 && (reaped || waitpid(pid, &wstatus, 0) == pid)) {
        held.run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    // Starts from offset 0 again, so this is the whole output, with the part seen while held at
    // its head.
    held.run.out = fileText(out.file);
    held.run.err = err.text;
    return held;
}

}  // namespace support
