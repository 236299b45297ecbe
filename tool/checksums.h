#ifndef TOOL_CHECKSUMS_H
#define TOOL_CHECKSUMS_H

#include <cstdint>

#include "core/run_report.h"
#include "d88/byte_source.h"
#include "words/sinks.h"

// The checksums of one stretch of bytes, as lists of known-good dumps give
// them: its size, CRC32 (the one of zip and of the DAT files), MD5, SHA-1
// and SHA-256, each as its bytes in the order they are written in hex.
struct Checksums {
    bool made = false;
    std::int64_t size = 0;
    unsigned char crc32[4] = {};
    unsigned char md5[16] = {};
    unsigned char sha1[20] = {};
    unsigned char sha256[32] = {};
};

// Which checksum, and how long it is.
enum class ChecksumKind { Crc32 = 0, Md5 = 1, Sha1 = 2, Sha256 = 3 };
inline constexpr int kChecksumKinds = 4;
int checksumLength(ChecksumKind kind);
const unsigned char* checksumBytes(const Checksums& sums, ChecksumKind kind);

// All four at once over bytes handed on in pieces. The library is loaded on
// the first start(); start() is false when it cannot be.
class Hasher {
  public:
    Hasher() = default;
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;
    ~Hasher() { discard(); }

    bool start();
    void add(const unsigned char* data, std::int64_t length);
    // The checksums of everything added since start().
    void finish(Checksums& out);
    void discard();

  private:
    void* handle_ = nullptr;
    std::int64_t size_ = 0;
};

// Whether checksums can be made here at all (the library can be loaded).
bool checksumsAvailable();

// The checksums of a run: of every file it wrote, under the file's index
// (PROG 0, MUSnn nn), of each image as a whole, and of each disk as the
// bytes its header says it spans, cut where its image ends.
struct RunChecksums {
    // Why a part has none.
    enum class Missing {
        None,       // made
        NoLibrary,  // the library could not be loaded
        NotRead,    // the image was not opened, or not to its end
    };
    Missing missing = Missing::None;
    Checksums files[RunReport::kFileCount];
    int imageCount = 0;
    Checksums images[RunReport::kMaxImages];
    int imageError[RunReport::kMaxImages] = {};  // the system's error reading it, or 0
    int diskCount = 0;
    Checksums disks[RunReport::kMaxDisks];

    void reset();
};

// Hands every file on to another sink and, once that sink has it in place,
// keeps its checksums in sums.
class ChecksummingFiles final : public FileSink {
  public:
    ChecksummingFiles(FileSink& inner, RunChecksums& sums) : inner_(inner), sums_(sums) {}
    ReplaceResult put(const char* name, const unsigned char* data, int length) override;

  private:
    FileSink& inner_;
    RunChecksums& sums_;
};

// Reads each image the report opened from start to end, once, and makes the
// checksums of it and of each of its disks. sources[i] is image i's bytes,
// or null. Costs a whole read of every image.
void checksumImages(RunChecksums& sums, const RunReport& report, d88::ByteSource* const* sources);

#endif
