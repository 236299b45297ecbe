#include "tool/console.h"
#include "tool/replace_file.h"
#include "tool/tool_main.h"

int main(int argc, char** argv) {
    // A signal's disposition belongs to the whole process, so it is set here
    // and not by the command, which also runs inside other programs.
    makeFileSizeLimitAnError();
    console::bufferStandardOutput();
    return toolMain(argc, argv);
}
