#ifndef TOOL_RUN_EVENTS_H
#define TOOL_RUN_EVENTS_H

#include "core/labels.h"
#include "core/replace_result.h"
#include "core/title_layout.h"

// Where a run puts what it makes, and what it tells as it goes. The core
// hands over each file whole and each event as values; the words layer
// (words/sinks.h) says every event as the fixed line a pipe gets or as a text
// for a person, and the command's file sink puts files in the working
// directory, while a page, a test or a fuzzer keeps them in memory.

// Takes each output file whole, under its name.
class FileSink {
  public:
    virtual ReplaceResult put(const char* name, const unsigned char* data, int length) = 0;

  protected:
    ~FileSink() = default;
};

// What a run meets, in the order it meets it.
class RunEvents {
  public:
    // The image at path could not be opened: the system's error.
    virtual void imageNotOpened(const char* path, int error) = 0;
    // A disk of the title is recognised by its label.
    virtual void diskRecognised(DiskKind kind) = 0;
    // The file is about to be handed to the file sink.
    virtual void cutting(const char* name) = 0;
    // The file sink could not put it in place.
    virtual void fileNotPut(const char* name, const ReplaceResult& result) = 0;
    // A run of sectors broke off after got of its length bytes.
    virtual void readBrokeOff(title::RunId run, int got, int length) = 0;
    // Not even the first sector of PROG could be read: it is not written.
    virtual void fileUnreadable(title::RunId run, int got, int length) = 0;
    // Not even the first sector of a MUS block could be read: the run stops.
    virtual void blockUnreadable(title::RunId run, int got, int length) = 0;

  protected:
    ~RunEvents() = default;
};

#endif
