#ifndef TOOL_FILE_SYSTEM_H
#define TOOL_FILE_SYSTEM_H

#include <cstdint>

#include "tool/image_file.h"

// The system calls that putting an output file in place is made of, and
// nothing else: each platform's live in their own source file, and the order
// they come in, with every decision between them, in tool/replace_file.cpp.
// Names are UTF-8 on every platform. Failures are errno values.
namespace file_system {

// What a name is now, the name itself and not what a link leads to.
enum class Kind {
    None,       // nothing of that name, or the system will not say
    Link,       // a symbolic link (a reparse point on Windows)
    Directory,  // a directory
    File,       // anything else that a rename would replace
};

// Whether the user may write a File. Where the look-up alone cannot settle
// it, mayWrite asks the system.
enum class Writable { Yes, No, Ask };

struct NameInfo {
    Kind kind = Kind::None;
    // Which file it is; known for a File where the system says.
    d88::FileIdentity identity;
    Writable writable = Writable::Ask;
};

// One look-up of the name, without following a link.
NameInfo lookUp(const char* name);

// Whether the user may write the File name, for Writable::Ask: 0, or why not.
int mayWrite(const char* name);

// Reads up to length bytes from the start of the File name, never through a
// link and never waiting on a pipe: 0 and the bytes read (fewer at the end of
// a short file), or why not.
int readStart(const char* name, unsigned char* data, int length, int& got);

// A file that createNew made, open for writing.
struct NewFile {
    std::intptr_t handle = -1;
};

// Creates name as a new, empty regular file, never through a link and never
// an existing file (EEXIST then), with the permissions a new output file has
// always had. 0, or why not.
int createNew(const char* name, NewFile& file);

// One write of up to length bytes: 0 and the bytes written, or why not.
int write(NewFile file, const unsigned char* data, int length, int& written);

// Closes the file: 0, or why not, which can be a write that failed late.
int close(NewFile file);

// Renames from onto to, replacing what to names (but not a directory).
int renameOver(const char* from, const char* to);

// Removes the file name; what happens is not reported.
void remove(const char* name);

// Makes the folder name, one level: 0, or why not (EEXIST when the name is
// taken, by a folder or anything else).
int makeFolder(const char* name);

// Removes the folder name if it is empty; what happens is not reported.
void removeFolder(const char* name);

// Whether the user may make files in the folder name: 0, or why not; 0 too
// where the system settles it only when a file is made.
int mayWriteInto(const char* name);

// The working directory's path, UTF-8, into out (size bytes with its zero):
// 0, or why not.
int currentFolder(char* out, int size);

// This process's id, which the temporary names carry.
unsigned long processId();

// Whether c ends a name's directory part.
constexpr bool isSeparator(char c) {
#if defined(_WIN32)
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

}  // namespace file_system

#endif
