#ifndef TOOL_REPLACE_RESULT_H
#define TOOL_REPLACE_RESULT_H

// How putting one output file in place ended.
enum class ReplaceOutcome {
    // The name now holds the bytes, as a regular file of its own.
    Replaced,
    // The name was refused (a directory, a file the user may not write) or
    // the temporary file could not be created; error says why.
    NotCreated,
    // The bytes could not be written or the file not closed; error says why.
    NotWritten,
    // The file was written but could not be renamed onto the name; error
    // says why.
    NotReplaced,
    // The name is the image being read; nothing was done.
    IsImage,
};

struct ReplaceResult {
    ReplaceOutcome outcome = ReplaceOutcome::Replaced;
    int error = 0;  // errno value for NotCreated, NotWritten and NotReplaced
};

#endif
