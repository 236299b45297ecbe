#ifndef TOOL_LAUNCH_H
#define TOOL_LAUNCH_H

// How the program was started. A person who double-clicks it, or drops
// images onto it, in a file manager gets a console window of its own that no
// shell runs in: the window would close the moment the run ends, and the
// working directory is not where the images are. Only then does the command
// put its files into a new folder beside the first image and wait for Enter.
enum class Launch {
    Auto,        // ask the system
    OwnConsole,  // as from a file manager
    Shell,       // from a shell, a script, a pipe
};

namespace launch::platform {

// Whether the console is this process's alone (Windows: the console's
// process list holds only this process). Never on POSIX systems.
bool ownConsole();

// What a path names now.
enum class Kind { None, Directory, Other };
Kind kindOf(const char* path);

// Whether every entry of the directory is a file a run of this program
// leaves (PROG, MUS01 to MUS23): such a folder is an earlier run's, and the
// new files replace its own.
bool holdsOnlyRunFiles(const char* directory);

// Creates the directory: 0, or why not (errno values).
int makeDirectory(const char* path);

// The path made absolute, into out; false when it does not fit.
bool fullPath(const char* path, char* out, int size);

}  // namespace launch::platform

namespace launch {

// Waits until the person presses Enter (or standard input ends): the same
// on every system, through the standard input stream.
void waitForEnter();

}  // namespace launch

#endif
