#ifndef TOOL_OWN_CONSOLE_H
#define TOOL_OWN_CONSOLE_H

// For a run in a console window of its own (started from a file manager):
// the folder that takes the run's files, beside the first image.
struct OutputFolder {
    static constexpr int kPathLength = 4096;
    // 0, or why the folder could not be made (errno values).
    int error = 0;
    // Whether this run made it, rather than found an earlier run's.
    bool made = false;
    // The folder, as the system names it, and in full for a person.
    char path[kPathLength] = {};
    char fullPath[kPathLength] = {};
};

// The folder beside image named after it without its extension
// (Title.d88: Title). A name that is taken by anything but a folder an
// earlier run filled gets " (2)", " (3)" and so on; a folder of an earlier
// run is used again, its files replaced.
const OutputFolder& makeOutputFolder(const char* image);

#endif
