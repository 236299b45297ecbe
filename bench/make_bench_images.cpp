// Writes the benchmark's images: a master and a data disk; 64 full two-sided
// disks (80 tracks of five 1,024-byte sectors) of which the first is a master
// disk and the last a data disk; and a hostile master disk whose tracks 2 to
// 17 each hold 65,530 empty records with other IDs in front of their five
// real sectors (17 MB); and sixteen dumps of a full master and data disk,
// each missing another sector of PROG, for --merge.
#include <cstdio>
#include <string>

#include "tests/fixture/title_disks.h"

using fixture::Kind;
using fixture::titleDisk;

namespace {

fixture::Disk fullDisk(fixture::Disk d) {
    return fixture::filledOut(std::move(d), 80);
}

fixture::Disk hostile(fixture::Disk d) {
    constexpr int kDecoys = 65530;
    for (int t = 2; t <= 17; ++t) {
        std::vector<fixture::Sector>& real = d.tracks[t];
        std::vector<fixture::Sector> records(kDecoys, fixture::sector(0xEE, 0xEE, 0xEE, 0xEE, {}));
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
        !fixture::writeFile(out + "/hostile.d88", hostile(fullDisk(master)).bytes())) {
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
