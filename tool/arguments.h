#ifndef TOOL_ARGUMENTS_H
#define TOOL_ARGUMENTS_H

// The arguments as the command takes them: UTF-8 on Windows, where main is
// wmain and the system gives them as UTF-16, so that every name a folder can
// hold comes through; elsewhere the bytes as they came. Each platform's in
// its own file.
#if defined(_WIN32)
using NativeArgument = wchar_t*;
#else
using NativeArgument = char*;
#endif

struct Arguments {
    int count = 0;
    char** values = nullptr;  // count of them, then a null pointer
};

// The process's arguments for the command, made once from main's: no heap,
// the converted ones in static storage that a later call reuses.
Arguments commandArguments(int argc, NativeArgument* argv);

#endif
