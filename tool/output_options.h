#ifndef TOOL_OUTPUT_OPTIONS_H
#define TOOL_OUTPUT_OPTIONS_H

// How the command writes to standard output and standard error, each stream
// decided on its own. The defaults (Auto) look at the stream: a terminal is
// read by a person, who gets the Japanese messages in the terminal's own
// encoding, the tool's own texts in the user's language and, on standard
// error, the open failure's reason and a summary at the end of the run;
// anything else (a pipe, a file) gets exactly the Shift_JIS bytes of the
// messages, the tool's own texts in English, and nothing more.
struct OutputOptions {
    enum class ForPerson {
        Auto,  // a person when the stream is a terminal (a console on Windows)
        Yes,   // the summary and the open failure's reason, wherever it goes
        No,    // never
    };
    enum class Encoding {
        Auto,      // a POSIX terminal with a UTF-8 locale: UTF-8; a Windows
                   // console: UTF-16 through the console; else Shift_JIS
        ShiftJis,  // the Shift_JIS bytes, through stdio
        Utf8,      // UTF-8, through stdio
    };
    // The language of the tool's own texts: the help, the texts for a
    // person (the reasons of errors, the summary, those of a console window
    // of its own) and, when a person reads the stream, its error lines. The
    // fixed messages are the same in every language.
    enum class Language {
        Auto,      // a terminal (a console): the user's language; else English
        English,   // whatever the stream
        Japanese,  // in the stream's encoding (Shift_JIS, UTF-8 or the console's)
    };
    struct Stream {
        ForPerson forPerson = ForPerson::Auto;
        Encoding encoding = Encoding::Auto;
        Language language = Language::Auto;
        // The width in cells that a person's summary and map are fitted to;
        // 0: a terminal's own width, and none (lines as long as they come)
        // for anything else.
        int columns = 0;
    };
    Stream out;  // standard output
    Stream err;  // standard error
};

#endif
