#ifndef TOOL_COMMAND_LINE_H
#define TOOL_COMMAND_LINE_H

// What the command was asked to do, read from its arguments.
struct CommandLine {
    enum class Action { Usage, Help, Version, Extract };
    Action action = Action::Usage;
    // Why the arguments are a usage error; None for no arguments at all.
    enum class Mistake {
        None,
        NoImage,                 // options but no image
        UnknownOption,           // `argument` is no option of this command
        MissingArgument,         // `argument` needs a file name and has none
        MissingFolder,           // `argument` needs a folder name and has none
        RepeatedOption,          // `argument` may be given once only
        AloneOnly,               // `argument` (--help, --version) takes no other argument
        NoValueTaken,            // `argument` is an option that takes no value (--map=x)
        ReportToStandardOutput,  // --report -: standard output carries the messages
        StandardInput,           // "-" as an image: an image is read from a file only
        TooManyImages,           // more than kMaxImages
        TooManyLists,            // more than kMaxLists
    };
    Mistake mistake = Mistake::None;
    // The argument the mistake is in, as given; null where there is none.
    const char* argument = nullptr;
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
    // --write-image FILE (which asks for --merge too): where the merged
    // disks go as one D88 image; null for nowhere.
    const char* writeImagePath = nullptr;
    // -d DIR, --directory DIR: the folder the files go into, made if missing;
    // null for the working directory.
    const char* directory = nullptr;
    // -n, --check: every file read and judged, none written.
    bool checkOnly = false;
    // --summary: the person's summary on standard error, a pipe's too.
    bool summary = false;
    // --checksums: those of every file, image and disk on standard output.
    bool checksums = false;
    // --verify LIST, up to kMaxLists: known-good lists to check against.
    static constexpr int kMaxLists = 8;
    const char* lists[kMaxLists] = {};
    int listCount = 0;
    // --write-dat FILE: a Logiqx DAT of the run; null for none.
    const char* datPath = nullptr;
};

// A single argument keeps its old meaning: --help, -h, --version, or else an
// image path, whatever it looks like. With more, options come first:
// --report FILE (or --report=FILE), -d DIR (--directory DIR,
// --directory=DIR), -n (--check), --summary, --map, --strict, --checksums,
// --verify LIST (again for each list), --write-dat FILE; "--" ends them, so
// that an image may be named like one. Then one image or several, read as
// one run.
CommandLine parseCommandLine(int argc, char** argv);

// A single argument is an image, whatever it looks like. When nothing has its
// name, this says what it was more likely meant as: NoImage for an option of
// this command, UnknownOption for another that looks like one, StandardInput
// for "-"; None for anything else, which is an image that is not there.
CommandLine::Mistake mistakeAlone(const char* arg);

// Each option the command takes, by its names: the long one, and the short
// one or null. Besides --help, --version and "--", these are all there are;
// the help and the man pages are held to them.
struct OptionNames {
    const char* name;
    const char* shortName;
};
int commandOptionCount();
// Option k, from 0 to commandOptionCount() - 1.
OptionNames commandOption(int k);

#endif
