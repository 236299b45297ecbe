#include "tool/arguments.h"
#include "tool/wide_name_win32.h"

namespace {

// Room for every argument of the longest command line Windows starts a
// process with, 32,767 UTF-16 units: UTF-8 takes at most three bytes for a
// unit (four for the two of a pair), and each argument a zero, with at most
// one argument for every two units. More cannot come; were there more, the
// command would be given the first 16,384, still not the one image it takes.
constexpr int kCommandLineUnits = 32767;
constexpr int kMaxArguments = (kCommandLineUnits + 1) / 2;
constexpr int kTextLength = 3 * kCommandLineUnits + kMaxArguments;

char text[kTextLength];
char* values[kMaxArguments + 1];

// What an argument becomes that does not fit all the same: one byte that is
// not UTF-8, which shows as a replacement character and names no file,
// rather than the argument cut short into the name of another.
char unopenable[] = "\xFF";

}  // namespace

Arguments commandArguments(int argc, wchar_t** argv) {
    Arguments arguments;
    int used = 0;
    for (int i = 0; i < argc && arguments.count < kMaxArguments; ++i) {
        const int n = d88::utf8Name(argv[i], text + used, kTextLength - used);
        if (n < 0) {
            values[arguments.count++] = unopenable;
        } else {
            values[arguments.count++] = text + used;
            used += n + 1;
        }
    }
    values[arguments.count] = nullptr;
    arguments.values = values;
    return arguments;
}
