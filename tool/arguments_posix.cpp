#include "tool/arguments.h"

// The bytes of a name are the name.
Arguments commandArguments(int argc, char** argv) {
    return {argc, argv};
}
