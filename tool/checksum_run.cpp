/*
 * Makes the checksums of a run, compares them with the known-good lists that were given, and puts
 * them out as report JSON, messages and a DAT file. checkRun fills one static set of sums and
 * writeChecksumOutputs reads it, so checkRun has to come first. Both take the status so far and
 * return it, set to 1 when a step of theirs fails. The lists, the match and the DAT text are
 * static as well, so two runs cannot use them at once.
 */
#include "tool/checksum_run.h"

#include <new>

#include "core/output_files.h"
#include "tool/checksums_text.h"
#include "tool/known_good.h"
#include "tool/replace_file.h"
#include "words/verdict.h"

#ifndef QUOMBEL_VERSION
#define QUOMBEL_VERSION "unknown"
#endif

namespace {

RunChecksums sums;
// The lists hold a hundred thousand entries, and only --verify reads any: an
// object of static storage with them would be built at every start, ten
// megabytes touched by every run. They are made in place when first asked.
alignas(known::Lists) unsigned char listsStorage[sizeof(known::Lists)];
known::Lists* madeLists = nullptr;
known::Lists& theLists() {
    if (madeLists == nullptr) {
        // Built in the static storage and not destroyed afterwards; later calls get the same
        // object.
        madeLists = new (listsStorage) known::Lists;
    }
    return *madeLists;
}
known::Match match;
// 1,048,576 bytes; a DAT that does not fit is reported and not written.
constexpr int kDatCapacity = 1 << 20;
char datText[kDatCapacity];

}  // namespace

bool checksumsAsked(const CommandLine& command) {
    // Not the report alone: making them reads every image whole, and a
    // report is asked for far more often than a checksum.
    return command.checksums || command.listCount > 0 || command.datPath != nullptr;
}

RunChecksums& runChecksums() {
    return sums;
}

int checkRun(const CommandLine& command, RunReport& report, const ImageInput* images,
             MessageSink& messages, int status) {
    // Places past the last image stay null. The report's image count must not exceed kMaxImages,
    // and images must hold at least that many.
    d88::ByteSource* sources[RunReport::kMaxImages] = {};
    for (int i = 0; i < report.imageCount; ++i) {
        sources[i] = images[i].source;
    }
    if (!checksumsAvailable()) {
        sums.missing = RunChecksums::Missing::NoLibrary;
    } else {
        checksumImages(sums, report, sources);
    }
    // A missing library does not end the run: the status becomes 1, and the matching and the JSON
    // still follow.
    if (sums.missing == RunChecksums::Missing::NoLibrary) {
        sayNoChecksumLibrary(messages);
        status = 1;
    }
    const bool verify = command.listCount > 0;
    if (verify) {
        known::Lists& lists = theLists();
        // The object is reused, so entries of an earlier call must go before the lists are read.
        lists.reset();
        for (int i = 0; i < command.listCount; ++i) {
            known::readList(lists, command.lists[i]);
        }
        sayListProblems(lists, messages);
        if (lists.anyProblem()) {
            status = 1;
        }
        known::match(lists, sums, report, match);
        sayKnownGood(lists, match, sums, report, messages);
        // A fault in the match is always told, but changes the status only when strict was asked
        // for.
        if (command.strict && match.faulted()) {
            status = 1;
        }
    }
    report.status = status;
    // Null pointers when no list was given, which also keeps theLists from building the large
    // object for nothing.
    report.checksumsJson =
        checksumsJson(sums, report, verify ? &theLists() : nullptr, verify ? &match : nullptr);
    return status;
}

int writeChecksumOutputs(const CommandLine& command, const RunReport& report,
                         const d88::FileIdentity* identities, int images, MessageSink& messages,
                         int status) {
    if (command.checksums) {
        sayChecksums(sums, report, messages);
    }
    if (command.datPath != nullptr) {
        const int length =
            writeDat(sums, report, report.judgement.whole, QUOMBEL_VERSION, datText, kDatCapacity);
        // With a negative length replaceFile is not called, so whatever stands at the path is left
        // alone.
        const ReplaceResult result =
            length < 0
                ? ReplaceResult{ReplaceOutcome::NotWritten, 0}
                : replaceFile(command.datPath, reinterpret_cast<const unsigned char*>(datText),
                              length, identities, images);
        if (length < 0) {
            messages.say(console::Stream::Err, texts::Id::ReportTooLarge, {command.datPath});
        } else {
            reportFailure(messages, command.datPath, result);
        }
        // Covers both the text that was too long and a replacement that failed. The report is
        // const here, so this status reaches the caller only through the return value.
        if (result.outcome != ReplaceOutcome::Replaced) {
            status = 1;
        }
    }
    return status;
}
