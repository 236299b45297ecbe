#include "tool/tool_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/extraction.h"
#include "core/output_files.h"
#include "tool/checksum_run.h"
#include "tool/command_line.h"
#include "tool/console.h"
#include "tool/console_sinks.h"
#include "tool/file_system.h"
#include "tool/image_file.h"
#include "tool/output_directory.h"
#include "tool/own_console.h"
#include "tool/replace_file.h"
#include "tool/report_target.h"
#include "tool/standard_output.h"
#include "words/map_text.h"
#include "words/merge_run.h"
#include "words/report_json.h"
#include "words/sinks.h"
#include "words/summary.h"
#include "words/texts.h"
#include "words/whole_run.h"

#ifndef QUOMBEL_VERSION
#define QUOMBEL_VERSION "unknown"
#endif

namespace {

using console::Stream;

// The one run of this process; static, since the tool allocates nothing on
// the heap and the transfer buffer is too large for a stack. Its 400 KB lie
// in zeroed storage that start-up does not touch, so pages no read reaches
// are never faulted in. The same holds for the report's text.
d88::ImageFile imageFiles[CommandLine::kMaxImages];
d88::FileIdentity identities[CommandLine::kMaxImages];
ImageInput inputs[CommandLine::kMaxImages];
ExtractionRun theRun;
d88::IoStats lastCost;
char reportText[kReportJsonCapacity];

// What a check hands its files to: each taken as if put in place, none
// written, so that the run judges them as always.
class NoFiles final : public FileSink {
  public:
    ReplaceResult put(const char*, const unsigned char*, int) override { return {}; }
};
NoFiles noFiles;

// Says why the report may not take path; false when it may.
bool reportRefused(const char* path, MessageSink& messages) {
    const ReportTargetCheck check = checkReportTarget(path);
    if (reportMayReplace(check.target)) {
        return false;
    }
    switch (check.target) {
        case ReportTarget::Missing:
        case ReportTarget::EarlierReport:
            break;
        case ReportTarget::Directory:
            messages.say(Stream::Err, texts::Id::ReportIsDirectory, {path});
            break;
        case ReportTarget::Link:
            messages.say(Stream::Err, texts::Id::ReportIsLink, {path});
            break;
        case ReportTarget::NotReport:
            messages.say(Stream::Err, texts::Id::ReportNotReport, {path});
            break;
        case ReportTarget::Unreadable:
            messages.say(Stream::Err, texts::Id::ReportUnreadable,
                         {path, texts::Arg::reason(check.error)});
            break;
    }
    return true;
}

// Writes the run report beside the other files' way: a new file renamed onto
// the path, never over the image. Returns the status the run then ends with.
// What the path holds is looked at again: the run may have written one of
// its own files under that name since.
int writeReport(const char* path, int images, MessageSink& messages, int status) {
    if (reportRefused(path, messages)) {
        return 1;
    }
    const int length =
        writeReportJson(theRun.report, QUOMBEL_VERSION, reportText, kReportJsonCapacity);
    if (length < 0) {
        messages.say(Stream::Err, texts::Id::ReportTooLarge, {path});
        return 1;
    }
    const ReplaceResult result = replaceFile(
        path, reinterpret_cast<const unsigned char*>(reportText), length, identities, images);
    reportFailure(messages, path, result);
    return result.outcome == ReplaceOutcome::Replaced ? status : 1;
}

void closeImages(int images) {
    for (int i = 0; i < images; ++i) {
        imageFiles[i].close();
    }
}

// Colour for a person's terminal only: not when NO_COLOR asks for none, nor
// for a terminal that TERM says takes no escapes, nor for a Windows console
// that cannot be asked to read them.
bool mapInColour(const MessageSink& messages) {
    const char* noColour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return messages.voice(Stream::Err).person && (noColour == nullptr || noColour[0] == '\0') &&
           (term == nullptr || std::strcmp(term, "dumb") != 0) && console::takesColour(Stream::Err);
}

}  // namespace

int toolMain(int argc, char** argv) {
    return toolMainWith(argc, argv, OutputOptions{});
}

namespace {

// A console window of its own closes the moment the run ends: ask for Enter
// first, so that a person can read what happened.
int holdWindow(const LaunchOptions& launch, MessageSink& messages, int status) {
    status = finishStandardOutput(status);
    messages.say(Stream::Out, texts::Id::PressEnter);
    std::fflush(stdout);
    if (launch.waitForEnter != nullptr) {
        launch.waitForEnter();
    } else {
        launch::waitForEnter();
    }
    return status;
}

// The program's name as a person types it: without the folders of its path.
const char* baseName(const char* path) {
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (file_system::isSeparator(*p) && p[1] != '\0') {
            base = p + 1;
        }
    }
    return base;
}

// What was wrong, then the usage. A pipe gets the fixed lines, the usage line
// with the program's path as it has always been; a person the texts, with
// the program's name and a pointer to the help.
void explainUsage(const CommandLine& command, const char* self, MessageSink& messages) {
    using Mistake = CommandLine::Mistake;
    const char* arg = command.argument;
    using texts::Id;
    switch (command.mistake) {
        case Mistake::None:
            break;
        case Mistake::NoImage:
            messages.say(Stream::Err, Id::NoImage);
            break;
        case Mistake::UnknownOption:
            messages.say(Stream::Err, Id::UnknownOption, {arg});
            break;
        case Mistake::MissingArgument:
            messages.say(Stream::Err, Id::MissingArgument, {arg});
            break;
        case Mistake::MissingFolder:
            messages.say(Stream::Err, Id::MissingFolder, {arg});
            break;
        case Mistake::RepeatedOption:
            messages.say(Stream::Err, Id::RepeatedOption, {arg});
            break;
        case Mistake::AloneOnly:
            messages.say(Stream::Err, Id::AloneOnly, {arg});
            break;
        case Mistake::NoValueTaken:
            messages.say(Stream::Err, Id::NoValueTaken, {arg});
            break;
        case Mistake::ReportToStandardOutput:
            messages.say(Stream::Err, Id::ReportToStandardOutput);
            break;
        case Mistake::StandardInput:
            messages.say(Stream::Err, Id::StandardInput);
            break;
        case Mistake::TooManyImages:
            messages.say(Stream::Err, Id::TooManyImages, {CommandLine::kMaxImages});
            break;
        case Mistake::TooManyLists:
            messages.say(Stream::Err, Id::TooManyLists, {CommandLine::kMaxLists});
            break;
    }
    const char* name = baseName(self);
    messages.say(Stream::Err, Id::UsageLine, {texts::Arg::shown(name, self)});
    messages.say(Stream::Err, Id::UsageHint, {name});
}

}  // namespace

int toolMainWith(int argc, char** argv, const OutputOptions& options, const LaunchOptions& launch) {
    console::setUp(options);
    ConsoleMessages messages;
    const bool ownConsole = launch.launch == Launch::OwnConsole ||
                            (launch.launch == Launch::Auto && launch::platform::ownConsole());
    // A process can be started with no argument vector at all, or, where the
    // system makes one up for it, with an empty program name.
    const char* self =
        (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') ? argv[0] : "quombel-extract";
    CommandLine command = parseCommandLine(argc, argv);
    if (command.action == CommandLine::Action::Extract && argc == 2) {
        // "--map" alone, or "-" for standard input, with no image of that
        // name: the person meant something else.
        const CommandLine::Mistake mistake = mistakeAlone(argv[1]);
        if (mistake != CommandLine::Mistake::None &&
            file_system::lookUp(argv[1]).kind == file_system::Kind::None) {
            command = CommandLine{};
            command.mistake = mistake;
            command.argument = argv[1];
        }
    }
    switch (command.action) {
        case CommandLine::Action::Help:
#if defined(_WIN32)
            messages.say(Stream::Out, texts::Id::Help,
                         {"-h, --help, /?     ", ".\\", baseName(self)});
#else
            messages.say(Stream::Out, texts::Id::Help,
                         {"-h, --help         ", "./", baseName(self)});
#endif
            return finishStandardOutput(0);
        case CommandLine::Action::Version:
            messages.say(Stream::Out, texts::Id::LineVersion, {QUOMBEL_VERSION});
            return finishStandardOutput(0);
        case CommandLine::Action::Usage:
            if (ownConsole) {
                messages.say(Stream::Out, texts::Id::OwnConsoleHelp);
                return holdWindow(launch, messages, 1);
            }
            explainUsage(command, self, messages);
            return 1;
        case CommandLine::Action::Extract:
            break;
    }

    // A report that may not take its name stops the run before anything is
    // written: the usual mistake is an image given as the report's name.
    if (command.reportPath != nullptr && reportRefused(command.reportPath, messages)) {
        return ownConsole ? holdWindow(launch, messages, 1) : finishStandardOutput(1);
    }
    // So does a folder for the files that cannot be made: nothing is read.
    const char* folder = launch.folder;
    OutputDirectory directory;
    if (command.directory != nullptr && !command.checkOnly) {
        directory = makeOutputDirectory(command.directory);
        if (directory.error != 0) {
            messages.say(Stream::Err, texts::Id::FolderNotMade,
                         {command.directory, texts::Arg::reason(directory.error)});
            return ownConsole ? holdWindow(launch, messages, 1) : finishStandardOutput(1);
        }
        folder = command.directory;
    }
    // A folder the files cannot go into is said once, by its name, before
    // anything is read, rather than once a file; a pipe keeps the lines it
    // has always had.
    if (!command.checkOnly && !ownConsole && messages.voice(Stream::Err).person) {
        const char* where = folder != nullptr ? folder : ".";
        if (const int error = file_system::mayWriteInto(where); error != 0) {
            static char current[OutputFolder::kPathLength];
            if (folder == nullptr && file_system::currentFolder(current, sizeof current) == 0) {
                where = current;
            }
            messages.say(Stream::Err, texts::Id::FolderNotWritable,
                         {where, texts::Arg::reason(error)});
            return finishStandardOutput(1);
        }
    }
    // Every image is opened first, so that no output file of the run can
    // replace any of them, whichever is being read.
    const int images = command.imageCount;
    for (int i = 0; i < images; ++i) {
        ImageInput& input = inputs[i];
        input.path = command.images[i];
        input.openError = imageFiles[i].open(input.path);
        input.source = input.openError == 0 ? &imageFiles[i] : nullptr;
        // The map walks every record of every disk after the extraction has
        // walked some of them: mapped, each page is read from the file once.
        // A file that cannot be mapped is read as it always is.
        if (input.source != nullptr && command.map) {
            imageFiles[i].mapWhole();
        }
        identities[i] = imageFiles[i].identity();
    }
    const OutputFolder* made = nullptr;
    if (ownConsole && folder == nullptr) {
        // The working directory of a program started from a file manager is
        // not where the images are: the files go beside the first one.
        made = &makeOutputFolder(command.images[0]);
        if (made->error != 0) {
            messages.say(Stream::Err, texts::Id::OwnConsoleNoFolder,
                         {made->path, texts::Arg::reason(made->error)});
            closeImages(images);
            return holdWindow(launch, messages, 1);
        }
        folder = made->path;
        messages.say(Stream::Out, texts::Id::OwnConsoleFolder, {made->fullPath});
    }
    WorkingDirectoryFiles files(identities, images, folder);
    ExtractOptions asked;
    asked.map = command.map;
    asked.strict = command.strict;
    asked.checkOnly = command.checkOnly;
    // Checksums only for an option that asks: the files are handed through
    // a sink that takes theirs. A check writes none of them.
    const bool sums = checksumsAsked(command);
    FileSink& base = command.checkOnly ? static_cast<FileSink&>(noFiles) : files;
    ChecksummingFiles checksummed(base, runChecksums());
    if (sums) {
        runChecksums().reset();
    }
    FileSink& sink = sums ? static_cast<FileSink&>(checksummed) : base;
    int status = 0;
    bool extracted = true;
    const char* imageWritten = nullptr;
    if (command.merge) {
        const MergeOutcome merged = runMerge(MergeRequest{inputs, images, command.writeImagePath},
                                             theRun, sink, messages, asked);
        status = merged.status;
        extracted = merged.extracted;
        // The merged image goes where the files go, never over a dump.
        if (extracted && command.writeImagePath != nullptr) {
            const ReplaceResult put =
                replaceFile(command.writeImagePath, merge::mergedImage(),
                            static_cast<int>(lastMerge().imageSize), identities, images);
            reportFailure(messages, command.writeImagePath, put);
            if (put.outcome == ReplaceOutcome::Replaced) {
                imageWritten = command.writeImagePath;
            } else {
                status = 1;
            }
        }
    } else {
        status = extract(theRun, inputs, images, sink, messages, asked);
    }
    // With --merge the run's one image is the merged one.
    if (sums && extracted) {
        status = checkRun(command, theRun.report, command.merge ? &mergedInput() : inputs, messages,
                          status);
    }
    const bool summary =
        extracted &&
        (command.summary || (theRun.report.opened && messages.voice(Stream::Err).person));
    if (summary && theRun.report.opened) {
        printSummary(theRun.report, messages);
        if (command.merge) {
            printMergeSummary(lastMerge(), messages, imageWritten);
        }
    } else if (summary) {
        // Of a run that opened nothing, the verdict says all there is.
        printVerdict(theRun.report, messages);
    }
    if (extracted && command.map) {
        printMaps(theRun.report, messages, mapInColour(messages));
        // The map has pushed the verdict out of sight: it is the last line.
        if (summary) {
            printVerdict(theRun.report, messages);
        }
    }
    if (made != nullptr && theRun.report.filesWritten() > 0) {
        messages.say(Stream::Out, texts::Id::OwnConsoleFilesAt, {made->fullPath});
    } else if (made != nullptr) {
        // Not an image, or one that did not open: nothing to show for it.
        if (made->made) {
            file_system::removeFolder(made->path);
        }
        messages.say(Stream::Out, texts::Id::OwnConsoleNothingWritten);
    }
    if (sums && extracted) {
        status = writeChecksumOutputs(command, theRun.report, identities, images, messages, status);
    }
    if (extracted && command.reportPath != nullptr) {
        status = writeReport(command.reportPath, images, messages, status);
    }
    if (directory.made && theRun.report.filesWritten() == 0) {
        // A folder this run made and left empty is no use to anyone.
        file_system::removeFolder(command.directory);
    }
    // The images are closed at the end of each run, so that a process that
    // runs the command again (a fuzzer, a page) holds no file between runs.
    lastCost = theRun.image.ioStats();
    theRun.reset();
    closeImages(images);
    return ownConsole ? holdWindow(launch, messages, status) : finishStandardOutput(status);
}

d88::IoStats lastRunImageCost() {
    return lastCost;
}
