#ifndef TOOL_LANGUAGE_H
#define TOOL_LANGUAGE_H

// The languages the tool's own texts are written in. The fixed messages
// (the usage line, the open failure, the disks it recognises, the files it
// cuts, the error lines on a pipe) are the same in every language.
namespace texts {

enum class Language { English, Japanese };

}  // namespace texts

// What the system says of the person who runs the program; one source file
// per platform.
namespace language::platform {

// The language of the user's interface: on POSIX systems the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty names it, and a
// name of the language ja (ja, ja_JP, ja_JP.UTF-8, ...) is Japanese; on
// Windows the user's interface language (which Wine takes from LANG). Any
// other language is English, the tool's only other one. Asked afresh each
// time: it is only asked for a stream that a person reads.
texts::Language userLanguage();

}  // namespace language::platform

#endif
