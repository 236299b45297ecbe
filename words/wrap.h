#ifndef TOOL_WRAP_H
#define TOOL_WRAP_H

#include "words/texts.h"

// Fitting a person's text to a terminal's width, counted in cells: an ASCII
// or half-width character is one, a Japanese character two, and an escape
// sequence (a colour) none.
namespace texts {

// The cells that text takes on one line.
int cells(const char* text, Charset charset);

// Copies text into out (size bytes, its zero included) with its lines broken
// to fit columns cells: at a space, which the break takes the place of, or
// between two characters of which one is Japanese, never before a closing
// mark (、。）」 and the like) nor after an opening one; a word longer than
// a line is broken where the line ends. Every line the break starts begins
// with hang spaces, and a line end in text starts a line anew. Returns the
// length written; what does not fit in out is cut short.
int wrap(const char* text, Charset charset, int columns, int hang, char* out, int size);

}  // namespace texts

#endif
