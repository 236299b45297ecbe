// Writes the benchmark's images: a master and a data disk; 64 full two-sided
// disks (80 tracks of five 1,024-byte sectors) of which the first is a master
// disk and the last a data disk; three hostile master disks whose tracks
// 2 to 17 each hold 65,530 empty records with other IDs in front of their
// five real sectors (17 MB): records all alike, records each unlike its
// neighbours, and records each with an ID of its own; and sixteen dumps of a
// full master and data disk, each missing another sector of PROG, for
// --merge.
#include <cstdio>
#include <string>

#include "tests/fixture/title_disks.h"

using fixture::Kind;
using fixture::titleDisk;

namespace {

fixture::Disk fullDisk(fixture::Disk d) {
    return fixture::filledOut(std::move(d), 80);
}

// The decoys in front of each track's real sectors: all alike, their R
// cycling from 1 to 200 (each unlike its neighbours), or each of a track
// with an ID of its own. None has the real sectors' H, so none is taken for
// one of them.
enum class Decoys { Alike, Cycling, Distinct };

fixture::Sector decoy(Decoys kind, int k) {
    switch (kind) {
        case Decoys::Cycling:
            return fixture::sector(0xEE, 0xEE, 1 + k % 200, 0xEE, {});
        case Decoys::Distinct:
            return fixture::sector(k >> 8, 0xEE, k & 0xFF, 0xEE, {});
        case Decoys::Alike:
            break;
    }
    return fixture::sector(0xEE, 0xEE, 0xEE, 0xEE, {});
}

fixture::Disk hostile(fixture::Disk d, Decoys kind) {
    constexpr int kDecoys = 65530;
    for (int t = 2; t <= 17; ++t) {
        std::vector<fixture::Sector>& real = d.tracks[t];
        std::vector<fixture::Sector> records;
        records.reserve(kDecoys + real.size());
        for (int k = 0; k < kDecoys; ++k) {
            records.push_back(decoy(kind, k));
        }
        records.insert(records.end(), real.begin(), real.end());
        real = std::move(records);
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "make-bench-images");
        return 1;
    }
    const std::string out = argv[1];
    const fixture::Disk master = titleDisk(Kind::Master, 1).disk;
    const fixture::Disk data = titleDisk(Kind::Data, 2).disk;
    std::vector<fixture::Disk> many{fullDisk(master)};
    for (int k = 0; k < 62; ++k) {
        many.push_back(fullDisk(fixture::Disk{}));
    }
    many.push_back(fullDisk(data));
    if (!fixture::writeFile(out + "/two-disks.d88", fixture::image({master, data})) ||
        !fixture::writeFile(out + "/64-disks.d88", fixture::image(many)) ||
        !fixture::writeFile(out + "/hostile.d88",
                            hostile(fullDisk(master), Decoys::Alike).bytes()) ||
        !fixture::writeFile(out + "/hostile-cycling.d88",
                            hostile(fullDisk(master), Decoys::Cycling).bytes()) ||
        !fixture::writeFile(out + "/hostile-distinct.d88",
                            hostile(fullDisk(master), Decoys::Distinct).bytes())) {
        std::fprintf(stderr, "cannot write the images into %s\n", out.c_str());
        return 1;
    }
    // Sixteen dumps of a full master and data disk for --merge, each missing
    // another sector of PROG.
    for (int k = 0; k < 16; ++k) {
        fixture::Disk dumped = fullDisk(master);
        auto& track = dumped.tracks[3 + k % 3];
        track.erase(track.begin() + k % 5);
        char name[32];
        std::snprintf(name, sizeof name, "/dump-%02d.d88", k + 1);
        if (!fixture::writeFile(out + name, fixture::image({dumped, fullDisk(data)}))) {
            std::fprintf(stderr, "cannot write the images into %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
