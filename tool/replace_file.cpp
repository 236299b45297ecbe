#include "tool/replace_file.h"

#include <cerrno>

#include "tool/file_system.h"

namespace {

using file_system::Kind;
using file_system::NewFile;
using file_system::Writable;

// One temporary name at a time serves the process, since each file is
// renamed away before the next is made. It starts with a dot, which no
// output name does, and carries the process id so that two runs in one
// directory seldom meet; when they do, or a killed run left one behind, the
// exclusive create says so and the next suffix is tried. It goes in the
// directory of the name it is renamed onto, so that the rename stays within
// one file system. Plain variables rather than function-local statics, whose
// guards would pull in the C++ runtime library that the tool otherwise does
// without.
constexpr char kTempStem[] = ".quombel-extract-";
constexpr char kTempEnd[] = ".tmp";
constexpr unsigned kTempAttempts = 100;
// Room for a directory part as long as a POSIX system takes a whole path.
constexpr int kTempPathLength = 4096;

char tempPath[kTempPathLength];
unsigned long processId = 0;
bool processIdKnown = false;
unsigned tempSuffix = 0;

// Appends text at tempPath[at]; returns the new end, or -1 when it does not
// fit with its terminating zero.
int append(int at, const char* text, int length) {
    if (at < 0 || length >= kTempPathLength - at) {
        return -1;
    }
    for (int i = 0; i < length; ++i) {
        tempPath[at + i] = text[i];
    }
    tempPath[at + length] = '\0';
    return at + length;
}

int appendDecimal(int at, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return append(at, digits + sizeof digits - n, n);
}

// The name's directory part, the separator included: empty for a name of
// the working directory.
int directoryLength(const char* name) {
    int length = 0;
    for (int i = 0; name[i] != '\0'; ++i) {
        if (file_system::isSeparator(name[i])) {
            length = i + 1;
        }
    }
    return length;
}

// Puts the temporary name for the current suffix in tempPath: false when it
// does not fit.
bool nameTemp(const char* name) {
    int at = append(0, name, directoryLength(name));
    at = append(at, kTempStem, sizeof kTempStem - 1);
    at = appendDecimal(at, processId);
    at = append(at, "-", 1);
    at = appendDecimal(at, tempSuffix);
    at = append(at, kTempEnd, sizeof kTempEnd - 1);
    return at >= 0;
}

// Creates the temporary file beside name; 0, or why not. A name that is
// taken is passed over, and left as it is.
int createTemp(const char* name, NewFile& file) {
    if (!processIdKnown) {
        processId = file_system::processId();
        processIdKnown = true;
    }
    for (unsigned attempt = 0; attempt < kTempAttempts; ++attempt) {
        if (!nameTemp(name)) {
            return ENAMETOOLONG;
        }
        const int error = file_system::createNew(tempPath, file);
        if (error != EEXIST) {
            return error;
        }
        ++tempSuffix;
    }
    return EEXIST;
}

int writeAll(NewFile file, const unsigned char* data, int length) {
    int done = 0;
    while (done < length) {
        int wrote = 0;
        if (const int error = file_system::write(file, data + done, length - done, wrote);
            error != 0) {
            return error;
        }
        if (wrote == 0) {
            return EIO;
        }
        done += wrote;
    }
    return 0;
}

// Why the name may not be replaced, or 0. A directory is refused first, then
// the image (whatever else is true of it, so that the reason given is the
// same on every system), then a file the user may not write: the rename would
// replace it, and that has always been refused.
ReplaceResult refusal(const char* name, const d88::FileIdentity* images, int imageCount) {
    const file_system::NameInfo info = file_system::lookUp(name);
    if (info.kind == Kind::Directory) {
        return {ReplaceOutcome::NotCreated, EISDIR};
    }
    if (info.kind != Kind::File) {
        return {};
    }
    for (int i = 0; i < imageCount; ++i) {
        if (info.identity.sameFileAs(images[i])) {
            return {ReplaceOutcome::IsImage, 0};
        }
    }
    if (info.writable == Writable::No) {
        return {ReplaceOutcome::NotCreated, EACCES};
    }
    if (info.writable == Writable::Ask) {
        if (const int error = file_system::mayWrite(name); error != 0) {
            return {ReplaceOutcome::NotCreated, error};
        }
    }
    return {};
}

}  // namespace

ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity& image) {
    return replaceFile(name, data, length, &image, 1);
}

ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity* images, int imageCount) {
    if (const ReplaceResult refused = refusal(name, images, imageCount);
        refused.outcome != ReplaceOutcome::Replaced) {
        return refused;
    }
    NewFile file;
    if (const int error = createTemp(name, file); error != 0) {
        return {ReplaceOutcome::NotCreated, error};
    }
    ReplaceResult result;
    if (const int error = writeAll(file, data, length); error != 0) {
        result = {ReplaceOutcome::NotWritten, error};
    }
    // A file system may report a failed write only when the file is closed.
    if (const int error = file_system::close(file);
        error != 0 && result.outcome == ReplaceOutcome::Replaced) {
        result = {ReplaceOutcome::NotWritten, error};
    }
    if (result.outcome == ReplaceOutcome::Replaced) {
        if (const int error = file_system::renameOver(tempPath, name); error != 0) {
            result = {ReplaceOutcome::NotReplaced, error};
        }
    }
    if (result.outcome != ReplaceOutcome::Replaced) {
        file_system::remove(tempPath);
    }
    return result;
}
