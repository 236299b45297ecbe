#ifndef TOOL_CONSOLE_H
#define TOOL_CONSOLE_H

#include "tool/output_options.h"
#include "words/language.h"
#include "words/stream.h"
#include "words/texts.h"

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

// Whether a person reads the stream: the texts for a person go to one, the
// fixed lines elsewhere.
bool person(Stream stream);

// The bytes the stream takes: UTF-8 for a UTF-8 terminal and a Windows
// console (which gets UTF-16 made from them), Shift_JIS elsewhere.
texts::Charset charset(Stream stream);

// The language of the tool's own texts on the stream.
texts::Language language(Stream stream);

// The width in cells a person's lines are fitted to on the stream; 0 for
// none.
int columns(Stream stream);

// Whether colour escapes may go to the stream: a Windows console is asked to
// read them and may not; anywhere else they are bytes like any other.
bool takesColour(Stream stream);

// Writes bytes already in the stream's character set. On a terminal's
// standard error, standard output is flushed first, so that the lines appear
// in the order they were written.
void write(Stream stream, const char* bytes, int length);

}  // namespace console

#endif
