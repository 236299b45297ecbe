#include "tool/sinks.h"

ReplaceResult WorkingDirectoryFiles::put(const char* name, const unsigned char* data, int length) {
    return replaceFile(name, data, length, images_, count_);
}
