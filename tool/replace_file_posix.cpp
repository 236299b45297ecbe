#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "tool/replace_file.h"

namespace {

// One temporary name serves every file of the process, since each is renamed
// away before the next is made. It starts with a dot, which no output name
// does, and carries the process id so that two runs in one directory seldom
// meet; when they do, or a killed run left one behind, the exclusive create
// says so and the next suffix is tried. Plain variables rather than
// function-local statics, whose guards would pull in the C++ runtime library
// that the tool otherwise does without.
char tempName[64];
unsigned tempSuffix = 0;
long processId = -1;
constexpr unsigned kTempAttempts = 100;

void nameTemp() {
    std::snprintf(tempName, sizeof tempName, ".quombel-extract-%ld-%u.tmp", processId, tempSuffix);
}

// Creates the temporary file, with the permissions (0666 less the umask) that
// a newly created output file has always had. Returns the descriptor, or -1
// with errno set.
int createTemp() {
    if (processId < 0) {
        processId = static_cast<long>(::getpid());
        nameTemp();
    }
    for (unsigned attempt = 0; attempt < kTempAttempts; ++attempt) {
        const int fd = ::open(tempName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EEXIST) {
            return -1;
        }
        ++tempSuffix;
        nameTemp();
    }
    errno = EEXIST;
    return -1;
}

// Whether the owner's write bit alone settles that the user may write st: the
// user owns it and the bit is set. Anything else (another owner, a group, an
// access list, the superuser) is left to the system to judge.
uid_t effectiveUser = 0;
bool effectiveUserKnown = false;

bool ownerMayWrite(const struct stat& st) {
    if (!effectiveUserKnown) {
        effectiveUser = ::geteuid();
        effectiveUserKnown = true;
    }
    return st.st_uid == effectiveUser && (st.st_mode & S_IWUSR) != 0;
}

int writeAll(int fd, const unsigned char* data, int length) {
    int done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, static_cast<std::size_t>(length - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return EIO;
        }
        done += static_cast<int>(n);
    }
    return 0;
}

}  // namespace

ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity& image) {
    // What the name is now, the name itself and not what a link leads to.
    struct stat st;
    if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            return {ReplaceOutcome::NotCreated, EISDIR};
        }
        const d88::FileIdentity here{true, static_cast<std::uint64_t>(st.st_dev),
                                     static_cast<std::uint64_t>(st.st_ino)};
        if (here.sameFileAs(image)) {
            return {ReplaceOutcome::IsImage, 0};
        }
        // The rename would replace a file that the user may not write; that
        // has always been refused, and stays so.
        if (!ownerMayWrite(st) && ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) {
            return {ReplaceOutcome::NotCreated, errno};
        }
    }

    const int fd = createTemp();
    if (fd < 0) {
        return {ReplaceOutcome::NotCreated, errno};
    }
    ReplaceResult result;
    if (const int error = writeAll(fd, data, length); error != 0) {
        result = {ReplaceOutcome::NotWritten, error};
    }
    // A file system may report a failed write only when the file is closed.
    if (::close(fd) != 0 && result.outcome == ReplaceOutcome::Replaced) {
        result = {ReplaceOutcome::NotWritten, errno};
    }
    if (result.outcome == ReplaceOutcome::Replaced && ::rename(tempName, name) != 0) {
        result = {ReplaceOutcome::NotCreated, errno};
    }
    if (result.outcome != ReplaceOutcome::Replaced) {
        ::unlink(tempName);
    }
    return result;
}

void makeFileSizeLimitAnError() {
    std::signal(SIGXFSZ, SIG_IGN);
}
