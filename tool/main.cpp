#include "tool/arguments.h"
#include "tool/console.h"
#include "tool/replace_file.h"
#include "tool/tool_main.h"

// On Windows the arguments come as UTF-16 to wmain (built with -municode),
// split as the C runtime splits them for main, and in full: main's would be
// in the ANSI code page, which cannot hold every name a folder can.
#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    // A signal's disposition belongs to the whole process, so it is set here
    // and not by the command, which also runs inside other programs.
    makeFileSizeLimitAnError();
    console::bufferStandardOutput();
    const Arguments arguments = commandArguments(argc, argv);
    return toolMain(arguments.count, arguments.values);
}
