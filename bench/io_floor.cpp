// The least work a run of the tool needs: one read of as many bytes of the
// image as the output files hold, then each file created and written with one
// write. With --replace, each file is written as the tool must write it to
// lose nothing: into a new file of its own, then renamed onto its name. Built
// like the tool, so that the tool's time can be put beside it.
// Usage: bench-io-floor [--replace] IMAGE NAME:LENGTH...
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

unsigned char buffer[1 << 20];

}  // namespace

int main(int argc, char** argv) {
    const bool replace = argc > 1 && std::strcmp(argv[1], "--replace") == 0;
    if (replace) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        return 2;
    }
    std::size_t total = 0;
    for (int i = 2; i < argc; ++i) {
        const char* colon = std::strchr(argv[i], ':');
        if (colon == nullptr) {
            return 2;
        }
        total += std::strtoul(colon + 1, nullptr, 10);
    }
    if (total > sizeof buffer) {
        return 2;
    }
    const int image = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (image < 0 || read(image, buffer, total) < 0) {
        return 1;
    }
    close(image);
    std::size_t at = 0;
    for (int i = 2; i < argc; ++i) {
        char name[64];
        const char* colon = std::strchr(argv[i], ':');
        const std::size_t nameLength = static_cast<std::size_t>(colon - argv[i]);
        if (nameLength >= sizeof name) {
            return 2;
        }
        std::memcpy(name, argv[i], nameLength);
        name[nameLength] = '\0';
        const std::size_t length = std::strtoul(colon + 1, nullptr, 10);
        const char* target = replace ? ".floor.tmp" : name;
        const int flags = replace ? O_CREAT | O_EXCL : O_CREAT | O_TRUNC;
        const int out = open(target, O_WRONLY | flags | O_CLOEXEC, 0666);
        if (out < 0 || write(out, buffer + at, length) != static_cast<ssize_t>(length) ||
            close(out) != 0 || (replace && rename(target, name) != 0)) {
            return 1;
        }
        at += length;
    }
    return 0;
}
