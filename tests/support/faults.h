#ifndef TESTS_SUPPORT_FAULTS_H
#define TESTS_SUPPORT_FAULTS_H

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

// POSIX only: faults that tests/support/fault_shim.cpp puts between the tool,
// run as a child process with the shim preloaded, and the C library. The
// reader in this process needs none: it reads through a byte source, which a
// test makes fail itself (tests/support/open_image.h).

namespace support {

// The entries that give a child process the shim with one fault switched
// on. A preloaded library comes before the sanitizers' runtime, which then
// must not insist on coming first.
inline std::vector<std::string> withFault(const std::string& fault) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {
        "LD_PRELOAD=" + builtFile("quombel-fault-shim.so"), fault,
        "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
}

// Bytes from to to - 1 of the image cannot be read: a read that starts in
// front of them brings what lies before them, one among them fails with EIO.
inline std::vector<std::string> unreadableStretch(long long from, long long to) {
    return withFault("QUOMBEL_FAULT_UNREADABLE=" + std::to_string(from) + ":" + std::to_string(to));
}

// Every close of a file that was written fails with EIO.
inline std::vector<std::string> failingCloses() {
    return withFault("QUOMBEL_FAULT_CLOSE=written");
}

}  // namespace support

#endif
