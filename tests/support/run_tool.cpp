/*
 * Runs the built tool as a child process with its output sent to temporary files, and reads them
 * back once it has ended. Because they are files and not pipes, the child cannot block on a full
 * pipe while the parent waits. Windows starts it with CreateProcess; elsewhere it is fork and
 * exec, with the options applied in the child between the two. The tool and its helper files are
 * found from the running executable's own directory, so the current directory does not matter.
 */
#include "tests/support/run_tool.h"

#include <cstdio>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace support {

namespace {

#if defined(_WIN32)
const char kToolName[] = "quombel-extract.exe";
#else
const char kToolName[] = "quombel-extract";
#endif

// The result keeps its trailing separator, so a file name can be appended directly: /b/tests/run
// gives /b/tests/.
std::string selfDirectory() {
    char buf[4096];
#if defined(_WIN32)
    const DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    std::string self(buf, n);
    return self.substr(0, self.find_last_of("\\/") + 1);
#else
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0) {
        throw std::runtime_error("cannot find the test executable");
    }
    // readlink writes no terminating null, so the length has to come from its result.
    std::string self(buf, static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1);
#endif
}

// Reads from the start, wherever the position was left, and leaves the stream open for the caller
// to close.
std::string slurp(std::FILE* f) {
    std::string text;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
    }
    return text;
}

}  // namespace

std::string toolPath() {
    return selfDirectory() + kToolName;
}

std::string builtFile(const std::string& name) {
    return selfDirectory() + name;
}

std::string lineEnd() {
#if defined(_WIN32)
    return "\r\n";
#else
    return "\n";
#endif
}

// Expects bare "\n" in the text: where the line end is "\r\n", an existing "\r\n" would become
// "\r\r\n".
std::string lines(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') {
            out += lineEnd();
        } else {
            out += ch;
        }
    }
    return out;
}

#if defined(_WIN32)

ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir) {
    const std::string tool = toolPath();
    std::string commandLine = "\"" + tool + "\"";
    for (const std::string& a : args) {
        // The quotes keep an argument with spaces in one piece, as the process gets a single
        // command line.
        commandLine += " \"" + a + "\"";
    }
    // The TRUE makes the file handles inheritable; together with the TRUE passed to CreateProcessA
    // it lets the child write to them.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    char tempDir[MAX_PATH];
    GetTempPathA(MAX_PATH, tempDir);
    char outPath[MAX_PATH], errPath[MAX_PATH];
    // With 0 as its number, this call picks an unused name and creates the file, which
    // CREATE_ALWAYS then opens and empties.
    GetTempFileNameA(tempDir, "qo", 0, outPath);
    GetTempFileNameA(tempDir, "qe", 0, errPath);
    HANDLE outFile = CreateFileA(outPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    HANDLE errFile = CreateFileA(errPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    // STARTF_USESTDHANDLES covers all three streams, so standard input has to be handed on
    // explicitly.
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = outFile;
    si.hStdError = errFile;
    PROCESS_INFORMATION pi{};
    ToolRun run;
    // If the process cannot be started, status stays -1 and both texts come back empty.
    if (CreateProcessA(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       workDir.c_str(), &si, &pi)) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        run.status = static_cast<int>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    // The handles were opened without sharing for deletion, so they must be closed before
    // DeleteFileA can remove the files.
    CloseHandle(outFile);
    CloseHandle(errFile);
    for (auto [path, text] : {std::pair{outPath, &run.out}, std::pair{errPath, &run.err}}) {
        // Binary mode keeps "\r\n" as the tool wrote it.
        if (std::FILE* f = std::fopen(path, "rb")) {
            *text = slurp(f);
            std::fclose(f);
        }
        DeleteFileA(path);
    }
    return run;
}

#else

ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir) {
    return runTool(args, workDir, RunOptions{});
}

ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir,
                const RunOptions& options) {
    const std::string tool = toolPath();
    std::vector<char*> argv;
    std::string self = tool;
    argv.push_back(self.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        throw std::runtime_error("cannot create capture files");
    }
    int input[2] = {-1, -1};
    if (options.input && pipe(input) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int outFd = fileno(out);
        if (options.stdoutPath) {
            // Opened before chdir, so a relative path counts from the test's directory. Without
            // O_CREAT the file must exist already; a failed open ends in 127 below. O_CLOEXEC
            // drops this descriptor at exec, while the dup2 copy stays, and run.out is then empty.
            outFd = open(options.stdoutPath->c_str(), O_WRONLY | O_CLOEXEC);
        }
        if (chdir(workDir.c_str()) != 0 || outFd < 0 || dup2(outFd, 1) < 0 ||
            dup2(fileno(err), 2) < 0) {
            _exit(127);
        }
        // The child must close its own copy of the write end too, or the tool would never see the
        // end of its input.
        if (options.input &&
            (dup2(input[0], 0) < 0 || close(input[0]) != 0 || close(input[1]) != 0)) {
            _exit(127);
        }
        // Set this late and in the child alone, so that the test process keeps its own limits.
        if (options.fileSizeLimit) {
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(127);
            }
            // Whatever the test process does with the signal, the tool must
            // see it as it comes by default.
            std::signal(SIGXFSZ, SIG_DFL);
        }
        if (options.umask) {
            ::umask(static_cast<mode_t>(*options.umask));
        }
        for (const std::string& entry : options.environment) {
            const std::size_t eq = entry.find('=');
            setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    // SIGPIPE is ignored only after the fork, because an ignored signal stays ignored through exec
    // and the tool would inherit it. With the parent's read end closed, a write fails once the
    // tool has gone, instead of blocking.
    if (options.input) {
        close(input[0]);
        // The tool may leave without reading: a write into the pipe then
        // fails, which must not end the test process.
        void (*before)(int) = std::signal(SIGPIPE, SIG_IGN);
        std::size_t done = 0;
        // A write may take only part of the input, so done carries the place on. Input larger than
        // the pipe holds waits here for the tool to read.
        while (pid > 0 && done < options.input->size()) {
            const ssize_t n =
                write(input[1], options.input->data() + done, options.input->size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // This is the tool's end of input. It must come before waitpid, or a tool that reads to
        // the end and the parent would wait for each other.
        close(input[1]);
        std::signal(SIGPIPE, before);
    }
    ToolRun run;
    int wstatus = 0;
    if (pid > 0 && waitpid(pid, &wstatus, 0) == pid) {
        // An exit code is passed on as it is, a deadly signal as 128 plus its number: signal 9
        // gives 137.
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    run.out = slurp(out);
    run.err = slurp(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

#endif

}  // namespace support
