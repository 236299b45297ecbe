#ifndef TESTS_SUPPORT_FAULTS_H
#define TESTS_SUPPORT_FAULTS_H

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

// POSIX only: faults that tests/support/fault_shim.cpp puts between a process
// and the C library, for the tool as a child process (the shim preloaded)
// and for the reader in this process (the shim linked in).

// The shim's switch for a process that has it linked in.
extern "C" void quombelSetUnreadableStretch(long long from, long long to);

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

// The same stretch for every read by position in this process, while the
// object lives.
class UnreadableStretch {
  public:
    UnreadableStretch(long long from, long long to) { quombelSetUnreadableStretch(from, to); }
    ~UnreadableStretch() { quombelSetUnreadableStretch(0, 0); }
    UnreadableStretch(const UnreadableStretch&) = delete;
    UnreadableStretch& operator=(const UnreadableStretch&) = delete;
};

}  // namespace support

#endif
