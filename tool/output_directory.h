#ifndef TOOL_OUTPUT_DIRECTORY_H
#define TOOL_OUTPUT_DIRECTORY_H

// The folder that --directory names for the run's files.
struct OutputDirectory {
    // 0, or why it is not a folder the run can use (errno values: ENOTDIR
    // for a name taken by something else).
    int error = 0;
    // Whether this run made it, so that a run that wrote nothing can take it
    // away again (the folders made above it stay).
    bool made = false;
};

// Makes path a folder, with the folders above it that are missing, as
// `mkdir -p` would; a folder already there is used as it is.
OutputDirectory makeOutputDirectory(const char* path);

#endif
