#ifndef TOOL_CONSOLE_H
#define TOOL_CONSOLE_H

#include <cstdarg>

#include "tool/output_options.h"
#include "words/language.h"
#include "words/messages.h"
#include "words/stream.h"

// Everything the command prints goes through here: the streams are judged
// once a run, and each message is written in the form its stream takes.
namespace console {

// Gives standard output a buffer of static storage, line by line at a
// terminal and in blocks elsewhere, as the C library would choose, but
// without asking the heap for it. For a process's main, before anything is
// printed: a program that runs the command inside it keeps its own choice.
void bufferStandardOutput();

// Judges both streams for the run that starts: whether a person reads them,
// and the form their text takes.
void setUp(const OutputOptions& options);

// Whether a person reads the stream: the summary and the open failure's
// reason are written for one only.
bool forPerson(Stream stream);

// The language of the tool's own texts on the stream.
texts::Language language(Stream stream);

// The width in cells a person's lines are fitted to on the stream; 0 for
// none.
int columns(Stream stream);

// Whether colour escapes may go to the stream: a Windows console is asked to
// read them and may not; anywhere else they are bytes like any other.
bool takesColour(Stream stream);

// Writes a message, printf-style, in the form the stream takes. On a
// terminal's standard error, standard output is flushed first, so that the
// lines appear in the order they were written. The format is taken by value:
// va_start cannot start from a reference.
void print(Stream stream, messages::Text format, ...);
void vprint(Stream stream, messages::Text format, std::va_list args);

}  // namespace console

#endif
