#ifndef TOOL_REPLACE_FILE_H
#define TOOL_REPLACE_FILE_H

#include "core/replace_result.h"
#include "tool/image_file.h"

// Puts length bytes under name without ever writing into an existing file:
// they go to a new temporary file in the name's own directory (the working
// directory for a name without one), which is then renamed onto the name. A
// link of that name is replaced, never followed; on any failure the
// temporary file is removed and what the name held stays as it was. Refused
// and left alone, in this order on every system: a directory, the file
// `image` (the same file by any name), a file the user may not write.
ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity& image);
// The same, never over any of several images.
ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity* images, int imageCount);

// Makes a file-size limit a failed write, reported like a full disk, instead
// of a signal that ends the process with a temporary file left behind.
// Nothing to do where there is no such signal. With the system calls, in
// tool/file_system_*.cpp.
void makeFileSizeLimitAnError();

#endif
