// Reads any bytes as a list of known-good dumps (a Logiqx or ClrMamePro DAT,
// a list of md5sum, sha1sum or sha256sum), checks that what was read holds
// together, and matches a run's checksums against it: a run of the fixture's
// master and data disks, made once, whose files' checksums a seed lists.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/extraction.h"
#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tool/checksums.h"
#include "tool/known_good.h"
#include "words/memory_sinks.h"
#include "words/whole_run.h"

namespace {

// Says which check failed: the input alone does not.
void check(bool ok, int line = __builtin_LINE()) {
    if (!ok) {
        std::fprintf(stderr, "list fuzzer: check at line %d failed\n", line);
        std::abort();
    }
}

known::Lists lists;
ExtractionRun run;
RunChecksums sums;

// The run the lists are matched against, once.
void runOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    static const fixture::Bytes image =
        fixture::image({fixture::titleDisk(fixture::Kind::Master, 1).disk,
                        fixture::titleDisk(fixture::Kind::Data, 2).disk});
    static d88::MemorySource source(image.data(), static_cast<std::int64_t>(image.size()));
    ImageInput input;
    input.path = "disks.d88";
    input.source = &source;
    static MemoryFiles files;
    ChecksummingFiles checksummed(files, sums);
    MemoryMessages messages;
    sums.reset();
    check(extract(run, input, checksummed, messages) == 0);
    d88::ByteSource* sources[] = {&source};
    checksumImages(sums, run.report, sources);
}

// A name offset points at a NUL-terminated name inside the names kept.
void checkName(int offset) {
    check(offset >= -1 && offset < lists.nameBytes);
    if (offset >= 0) {
        check(std::memchr(lists.names + offset, '\0',
                          static_cast<std::size_t>(lists.nameBytes - offset)) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runOnce();
    lists.reset();
    const bool read = known::readListBytes(lists, "list.dat", reinterpret_cast<const char*>(data),
                                           static_cast<std::int64_t>(size));
    check(lists.listCount == 1);
    const known::List& list = lists.lists[0];
    check(read == (list.problem == known::Problem::None));
    check(list.line >= 0 && list.line <= static_cast<int>(size) + 1);
    check(std::memchr(list.twice, '\0', sizeof list.twice) != nullptr);
    if (!read) {
        // Nothing of a list that is not whole is kept.
        check(list.setCount == 0 && lists.setCount == 0 && lists.entryCount == 0);
    } else {
        check(list.format != known::Format::None);
        check(lists.entryCount > 0);
    }
    check(list.firstSet == 0 && list.setCount == lists.setCount);
    check(lists.setCount <= known::Lists::kMaxSets &&
          lists.entryCount <= known::Lists::kMaxEntries &&
          lists.nameBytes <= known::Lists::kNameBytes);
    checkName(list.name);
    int entries = 0;
    for (int s = 0; s < lists.setCount; ++s) {
        const known::Set& set = lists.sets[s];
        check(set.list == 0);
        check(set.firstEntry == entries && set.entryCount >= 0);
        entries += set.entryCount;
        checkName(set.name);
        for (int e = set.firstEntry; e < set.firstEntry + set.entryCount; ++e) {
            const known::Entry& entry = lists.entries[e];
            check(entry.set == s);
            check(entry.given < (1u << kChecksumKinds));
            checkName(entry.name);
        }
    }
    check(entries == lists.entryCount);

    known::Match m;
    known::match(lists, sums, run.report, m);
    check(m.set >= -1 && m.set < lists.setCount);
    const int counted = m.filesMatching() + m.filesDiffering() + m.filesNotListed();
    check(counted >= 0 && counted <= RunReport::kFileCount);
    for (int f = 0; f < RunReport::kFileCount; ++f) {
        check(m.fileEntry[f] >= -1 && m.fileEntry[f] < lists.entryCount);
        // Without a set that names any of them, no file is listed.
        check(m.set >= 0 || m.files[f] == known::FileMatch::NotListed);
        check((m.files[f] == known::FileMatch::NotListed) == (m.fileEntry[f] < 0));
    }
    return 0;
}
