#include "tool/checksums.h"

#include "tool/gcrypt_calls.h"

namespace {

constexpr int kAlgorithms[kChecksumKinds] = {GCRY_MD_CRC32, GCRY_MD_MD5, GCRY_MD_SHA1,
                                             GCRY_MD_SHA256};

bool initialised = false;

// The library's calls once it is loaded and initialised, else null. It is
// told that this program uses no secure memory: only checksums are made.
const GcryptCalls* library() {
    const GcryptCalls* calls = loadGcrypt();
    if (calls == nullptr) {
        return nullptr;
    }
    if (!initialised) {
        if (calls->checkVersion(GCRYPT_VERSION) == nullptr) {
            return nullptr;
        }
        calls->control(GCRYCTL_DISABLE_SECMEM, 0);
        calls->control(GCRYCTL_INITIALIZATION_FINISHED, 0);
        initialised = true;
    }
    return calls;
}

unsigned char* field(Checksums& sums, ChecksumKind kind) {
    switch (kind) {
        case ChecksumKind::Crc32:
            return sums.crc32;
        case ChecksumKind::Md5:
            return sums.md5;
        case ChecksumKind::Sha1:
            return sums.sha1;
        case ChecksumKind::Sha256:
            break;
    }
    return sums.sha256;
}

// What the images are read through, a stretch at a time.
constexpr int kChunk = 64 * 1024;
unsigned char chunk[kChunk];

}  // namespace

int checksumLength(ChecksumKind kind) {
    switch (kind) {
        case ChecksumKind::Crc32:
            return 4;
        case ChecksumKind::Md5:
            return 16;
        case ChecksumKind::Sha1:
            return 20;
        case ChecksumKind::Sha256:
            break;
    }
    return 32;
}

const unsigned char* checksumBytes(const Checksums& sums, ChecksumKind kind) {
    return field(const_cast<Checksums&>(sums), kind);
}

bool checksumsAvailable() {
    return library() != nullptr;
}

bool Hasher::start() {
    discard();
    const GcryptCalls* calls = library();
    if (calls == nullptr) {
        return false;
    }
    gcry_md_hd_t handle = nullptr;
    if (calls->mdOpen(&handle, 0, 0) != 0) {
        return false;
    }
    for (const int algorithm : kAlgorithms) {
        if (calls->mdEnable(handle, algorithm) != 0) {
            calls->mdClose(handle);
            return false;
        }
    }
    handle_ = handle;
    size_ = 0;
    return true;
}

void Hasher::add(const unsigned char* data, std::int64_t length) {
    if (handle_ == nullptr || length <= 0) {
        return;
    }
    library()->mdWrite(static_cast<gcry_md_hd_t>(handle_), data, static_cast<std::size_t>(length));
    size_ += length;
}

void Hasher::finish(Checksums& out) {
    out = Checksums{};
    if (handle_ == nullptr) {
        return;
    }
    const GcryptCalls* calls = library();
    for (int k = 0; k < kChecksumKinds; ++k) {
        const ChecksumKind kind = static_cast<ChecksumKind>(k);
        const unsigned char* digest =
            calls->mdRead(static_cast<gcry_md_hd_t>(handle_), kAlgorithms[k]);
        unsigned char* to = field(out, kind);
        for (int i = 0; i < checksumLength(kind); ++i) {
            to[i] = digest[i];
        }
    }
    out.size = size_;
    out.made = true;
    discard();
}

void Hasher::discard() {
    if (handle_ != nullptr) {
        library()->mdClose(static_cast<gcry_md_hd_t>(handle_));
        handle_ = nullptr;
    }
    size_ = 0;
}

void RunChecksums::reset() {
    missing = Missing::None;
    for (Checksums& file : files) {
        file = Checksums{};
    }
    for (int i = 0; i < imageCount; ++i) {
        images[i] = Checksums{};
        imageError[i] = 0;
    }
    for (int j = 0; j < diskCount; ++j) {
        disks[j] = Checksums{};
    }
    imageCount = 0;
    diskCount = 0;
}

ReplaceResult ChecksummingFiles::put(const char* name, const unsigned char* data, int length) {
    const ReplaceResult result = inner_.put(name, data, length);
    const int file = RunReport::fileIndex(name);
    if (file < 0) {
        return result;
    }
    // A later master disk's file replaces the earlier one's, and so do its
    // checksums; a file not put in place has none.
    sums_.files[file] = Checksums{};
    Hasher hasher;
    if (result.outcome == ReplaceOutcome::Replaced && hasher.start()) {
        hasher.add(data, length);
        hasher.finish(sums_.files[file]);
    } else if (result.outcome == ReplaceOutcome::Replaced) {
        sums_.missing = RunChecksums::Missing::NoLibrary;
    }
    return result;
}

namespace {

// One image from its start to its end, and its disks on the way: disks lie
// one after the other, so each stretch read goes into the image's checksums
// and into those of the disk it falls in. A disk that starts before the one
// before it ended (a header that lies) is read again on its own.
void checksumImage(RunChecksums& sums, const RunReport& report, int index,
                   d88::ByteSource& source) {
    const RunReport::Image& image = report.images[index];
    // A file with no size of its own (a device, a pipe) may never end:
    // the reader stops at its 64th disk, a checksum of the whole could not.
    const std::int64_t size = source.size();
    if (size < 0) {
        return;
    }
    Hasher whole;
    Hasher disk;
    if (!whole.start()) {
        sums.missing = RunChecksums::Missing::NoLibrary;
        return;
    }
    int current = image.firstDisk;
    const int lastDisk = image.firstDisk + image.diskCount;
    std::int64_t diskEnd = -1;
    auto span = [&](int j, std::int64_t& begin, std::int64_t& end) {
        begin = report.disks[j].offset;
        end = begin + static_cast<std::int64_t>(report.disks[j].size);
        if (end > size) {
            end = size;
        }
        if (begin > end) {
            begin = end;
        }
    };
    std::int64_t position = 0;
    while (position < size) {
        const std::int64_t want = size - position < kChunk ? size - position : kChunk;
        const d88::SourceRead got = source.readAt(position, chunk, static_cast<int>(want));
        if (got.bytes <= 0) {
            sums.imageError[index] = got.error;
            if (got.error != 0 || position < size) {
                whole.discard();
                sums.missing = RunChecksums::Missing::NotRead;
                return;
            }
            break;
        }
        whole.add(chunk, got.bytes);
        const std::int64_t chunkEnd = position + got.bytes;
        // The disks this stretch touches, in order.
        while (current < lastDisk) {
            std::int64_t begin = 0;
            std::int64_t end = 0;
            span(current, begin, end);
            if (diskEnd < 0) {
                if (begin >= chunkEnd) {
                    break;
                }
                if (begin < position) {
                    // Its start is behind: read on its own below.
                    ++current;
                    continue;
                }
                disk.start();
                diskEnd = end;
            }
            std::int64_t from = begin > position ? begin : position;
            const std::int64_t to = end < chunkEnd ? end : chunkEnd;
            if (to > from) {
                disk.add(chunk + (from - position), to - from);
            }
            if (end > chunkEnd) {
                break;
            }
            disk.finish(sums.disks[current]);
            diskEnd = -1;
            ++current;
        }
        position = chunkEnd;
    }
    whole.finish(sums.images[index]);
    // Disks not met in order: a header that makes its disk start where an
    // earlier one still runs, or one past what could be read.
    for (int j = image.firstDisk; j < lastDisk; ++j) {
        if (sums.disks[j].made) {
            continue;
        }
        std::int64_t begin = 0;
        std::int64_t end = 0;
        span(j, begin, end);
        if (!disk.start()) {
            return;
        }
        for (std::int64_t at = begin; at < end;) {
            const std::int64_t want = end - at < kChunk ? end - at : kChunk;
            const d88::SourceRead got = source.readAt(at, chunk, static_cast<int>(want));
            if (got.bytes <= 0) {
                break;
            }
            disk.add(chunk, got.bytes);
            at += got.bytes;
        }
        disk.finish(sums.disks[j]);
    }
}

}  // namespace

void checksumImages(RunChecksums& sums, const RunReport& report, d88::ByteSource* const* sources) {
    sums.imageCount = report.imageCount;
    sums.diskCount = report.diskCount;
    for (int i = 0; i < report.imageCount; ++i) {
        if (report.images[i].opened && sources[i] != nullptr) {
            checksumImage(sums, report, i, *sources[i]);
        }
    }
}
