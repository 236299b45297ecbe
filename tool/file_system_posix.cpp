/*
 * Carries out the file operations with POSIX calls, turning each failure into its errno value.
 * lookUp classifies a name with a single fstatat, and where ownership does not settle writing it
 * answers Ask, which mayWrite then resolves. A descriptor travels in NewFile from createNew
 * through write to close.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "tool/file_system.h"
#include "tool/replace_file.h"

namespace file_system {

namespace {

// Whether the owner's write bit alone settles that the user may write st: the
// user owns it and the bit is set. Anything else (another owner, a group, an
// access list, the superuser) is left to the system to judge.
uid_t effectiveUser = 0;
bool effectiveUserKnown = false;

bool ownerMayWrite(const struct stat& st) {
    // The user id is fetched once and reused, which assumes the process does not change its
    // effective user afterwards.
    if (!effectiveUserKnown) {
        effectiveUser = ::geteuid();
        effectiveUserKnown = true;
    }
    return st.st_uid == effectiveUser && (st.st_mode & S_IWUSR) != 0;
}

int descriptorOf(NewFile file) {
    return static_cast<int>(file.handle);
}

}  // namespace

NameInfo lookUp(const char* name) {
    NameInfo info;
    struct stat st;
    // Not following links lets a dangling link show up as Link. Any failure, not just a missing
    // name, comes back as None.
    if (::fstatat(AT_FDCWD, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return info;
    }
    if (S_ISLNK(st.st_mode)) {
        info.kind = Kind::Link;
    } else if (S_ISDIR(st.st_mode)) {
        info.kind = Kind::Directory;
    } else {
        info.kind = Kind::File;
        info.identity = {true, static_cast<std::uint64_t>(st.st_dev),
                         static_cast<std::uint64_t>(st.st_ino)};
        info.writable = ownerMayWrite(st) ? Writable::Yes : Writable::Ask;
    }
    return info;
}

int mayWrite(const char* name) {
    // AT_EACCESS checks with the effective ids, as a real open would; the default is the real ids.
    return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int readStart(const char* name, unsigned char* data, int length, int& got) {
    got = 0;
    int fd = -1;
    do {
        // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a FIFO without a writer from
        // hanging the call.
        fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    while (got < length) {
        const ssize_t n = ::read(fd, data + got, static_cast<std::size_t>(length - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved now, since the close below may change errno.
            error = errno;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<int>(n);
    }
    ::close(fd);
    return error;
}

int createNew(const char* name, NewFile& file) {
    for (;;) {
        // 0666 less the umask, as a newly created output file has always had.
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file.handle = fd;
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

int write(NewFile file, const unsigned char* data, int length, int& written) {
    for (;;) {
        // A short count is still success, so the caller has to write the rest.
        const ssize_t n = ::write(descriptorOf(file), data, static_cast<std::size_t>(length));
        if (n >= 0) {
            written = static_cast<int>(n);
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

int close(NewFile file) {
    // Not retried on EINTR: the descriptor may already be released, and its number reused.
    return ::close(descriptorOf(file)) == 0 ? 0 : errno;
}

int renameOver(const char* from, const char* to) {
    return ::rename(from, to) == 0 ? 0 : errno;
}

void remove(const char* name) {
    ::unlink(name);
}

int makeFolder(const char* name) {
    return ::mkdir(name, 0777) == 0 ? 0 : errno;
}

void removeFolder(const char* name) {
    ::rmdir(name);
}

int mayWriteInto(const char* name) {
    // Making an entry in a folder takes search permission as well as write.
    return ::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int currentFolder(char* out, int size) {
    return ::getcwd(out, static_cast<std::size_t>(size)) != nullptr ? 0 : errno;
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

}  // namespace file_system

void makeFileSizeLimitAnError() {
    // The signal's default action ends the process; once ignored, a write past the limit fails
    // with EFBIG, which write() returns.
    std::signal(SIGXFSZ, SIG_IGN);
}
