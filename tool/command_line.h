#ifndef TOOL_COMMAND_LINE_H
#define TOOL_COMMAND_LINE_H

// What the command was asked to do, read from its arguments.
struct CommandLine {
    enum class Action { Usage, Help, Version, Extract };
    Action action = Action::Usage;
    static constexpr int kMaxImages = 16;
    // The images, in the order given.
    const char* images[kMaxImages] = {};
    int imageCount = 0;
    // Where the JSON run report goes; null for none.
    const char* reportPath = nullptr;
    // --map: a map of each disk after the summary, on standard error.
    bool map = false;
    // --strict: status 1 for a result that is not whole.
    bool strict = false;
    // --merge: the images are dumps of the same disks, made into one set.
    bool merge = false;
    // --write-image FILE, with --merge: where the merged disks go as one
    // D88 image; null for nowhere.
    const char* writeImagePath = nullptr;
    // More images were given than kMaxImages (the action is then Usage).
    bool tooManyImages = false;
};

// A single argument keeps its old meaning: --help, -h, --version, or else an
// image path, whatever it looks like. With more, options come first:
// --report FILE, --map, --strict; "--" ends them, so that an image may be
// named like one. Then one image or several, read as one run.
CommandLine parseCommandLine(int argc, char** argv);

#endif
