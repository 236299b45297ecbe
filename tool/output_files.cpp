/*
 * Turns what was read from a disk image into output files and reports what went wrong. cutFile
 * reads one run of sectors into the run's shared transfer buffer, lets the earlier-copy check
 * decide whether this copy is to be written, and passes the bytes to writeSlice. writeSlice is
 * also the way out for the slices of a MUS block, and sends each failed put through reportFailure
 * to standard error.
 */
#include "tool/output_files.h"

#include <cstdio>
#include <cstring>

#include "tool/console.h"
#include "tool/earlier_copies.h"
#include "tool/messages.h"
#include "tool/replace_file.h"
#include "tool/texts.h"

// Prints the name before the put, so the line appears even when the write then fails. A failure
// only ever sets outputFailed here, so a later success does not hide it.
ReplaceResult writeSlice(ExtractionRun& run, const char* name, const unsigned char* data,
                         int length) {
    run.messages->print(console::Stream::Out, messages::kCutting, name);
    const ReplaceResult result = run.files->put(name, data, length);
    reportFailure(*run.messages, name, result);
    if (result.outcome != ReplaceOutcome::Replaced) {
        run.outputFailed = true;
    }
    return result;
}

namespace {

// A person at a terminal reads the failure in their language; a pipe gets
// the fixed line, which is the text's English form.
void cannot(MessageSink& messages, messages::Text fixed, texts::Id text, const char* name,
            int error) {
    if (messages.forPerson(console::Stream::Err)) {
        messages.say(console::Stream::Err, text, {name, texts::Arg::reason(error)});
    } else {
        // The fixed format must take two strings, the name and then the reason.
        messages.print(console::Stream::Err, fixed, name, std::strerror(error));
    }
}

}  // namespace

// Prints nothing for Replaced, so writeSlice can call it without testing the outcome first.
void reportFailure(MessageSink& messages, const char* name, const ReplaceResult& result) {
    switch (result.outcome) {
        case ReplaceOutcome::Replaced:
            break;
        case ReplaceOutcome::NotCreated:
            cannot(messages, messages::kCannotCreate, texts::Id::CannotCreate, name, result.error);
            break;
        case ReplaceOutcome::NotWritten:
            cannot(messages, messages::kCannotWrite, texts::Id::CannotWrite, name, result.error);
            break;
        case ReplaceOutcome::NotReplaced:
            cannot(messages, messages::kCannotReplace, texts::Id::CannotReplace, name,
                   result.error);
            break;
        // This refusal carries no errno value, so it has a message without a reason and does not
        // go through cannot.
        case ReplaceOutcome::IsImage:
            if (messages.forPerson(console::Stream::Err)) {
                messages.say(console::Stream::Err, texts::Id::IsImage, {name});
            } else {
                messages.print(console::Stream::Err, messages::kIsImage, name);
            }
            break;
    }
}

// False can mean an unreadable run, a copy passed over in favour of an earlier one, or a failed
// put. Of these, only the failed put sets outputFailed.
bool cutFile(ExtractionRun& run, const title::FileRun& file) {
    d88::ReadReport report;
    run.report.beginRead(file);
    const int got = run.buffer.read(run.image, run.disk, file.start, title::kRange, file.length,
                                    &report, run.earlier.watch(run.report));
    run.report.endRead(report);
    // The figures count every byte the image gave, a short last sector's too:
    // those bytes are in the file.
    if (got == 0) {
        if (run.messages->forPerson(console::Stream::Err)) {
            run.messages->say(console::Stream::Err, texts::Id::Unreadable,
                              {file.name, report.bytesCopied, file.length, file.name});
        } else {
            run.messages->print(console::Stream::Err, messages::kUnreadable, file.name,
                                report.bytesCopied, file.length, file.name);
        }
        // A copy an earlier disk wrote stays; the report keeps it and says
        // that this one could not be read.
        if (run.report.files[file.file].state == RunReport::FileState::Written) {
            laterCopyUnreadable(run, file.file);
        }
        run.report.fileUnreadable(file.file);
        return false;
    }
    if (report.end != d88::ReadEnd::Complete) {
        if (run.messages->forPerson(console::Stream::Err)) {
            run.messages->say(console::Stream::Err, texts::Id::ShortRead,
                              {file.name, report.bytesCopied, file.length});
        } else {
            run.messages->print(console::Stream::Err, messages::kShortRead, file.name,
                                report.bytesCopied, file.length);
        }
    }
    // Offset 0 and the full length, because the file is the whole run; a MUS file passes its place
    // within the block instead.
    if (!laterCopyReplaces(run, file.file, report, 0, file.length)) {
        return false;
    }
    // Takes file.length rather than got, so a read that broke off does not shorten the file.
    const ReplaceResult put = writeSlice(run, file.name, run.buffer.data(), file.length);
    run.report.fileFromRead(file.file, 0, file.length, put);
    keepWrittenCopy(run, file.file, report, 0, file.length);
    return put.outcome == ReplaceOutcome::Replaced;
}
