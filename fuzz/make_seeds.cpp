// Writes the fuzzers' seed corpus: images shaped like the title's, and
// damaged variants of them.
#include <cstdio>
#include <string>

#include "tests/fixture/d88_builder.h"

using fixture::Bytes;
using fixture::Kind;
using fixture::titleDisk;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "make-fuzz-seeds");
        return 1;
    }
    const std::string out = argv[1];
    int written = 0;
    auto put = [&](const char* name, const Bytes& image) {
        if (!fixture::writeFile(out + "/" + name, image)) {
            std::fprintf(stderr, "cannot write %s/%s\n", out.c_str(), name);
            std::exit(1);
        }
        ++written;
    };

    const fixture::Disk master = titleDisk(Kind::Master, 1).disk;
    const fixture::Disk data = titleDisk(Kind::Data, 2).disk;
    const fixture::Disk user = titleDisk(Kind::User, 3).disk;
    put("master-data.d88", fixture::image({master, data}));
    put("master-data-user.d88", fixture::image({master, data, user}));
    put("data-master.d88", fixture::image({data, master}));
    put("user-only.d88", user.bytes());

    Bytes truncated = fixture::image({master, data});
    truncated.resize(truncated.size() - 3000);
    put("truncated.d88", truncated);

    fixture::Disk noBlock = master;
    noBlock.tracks.erase(14);
    put("master-block-breaks-off.d88", fixture::image({noBlock, data}));

    fixture::Disk shortLabel = data;
    shortLabel.tracks[2][0].data.resize(43);
    put("short-label.d88", shortLabel.bytes());

    fixture::Disk lying = master;
    lying.sizeField = 0;
    lying.trackOffsetFields[13] = 0x80000000u;
    put("size-zero-and-negative-track.d88", lying.bytes());

    fixture::Disk odd = data;
    for (auto& s : odd.tracks[62]) {
        s.count = 0xFFFF;
    }
    odd.tracks[63][1].dataSize = 0xFFFF;
    put("odd-counts-and-sizes.d88", odd.bytes());

    std::printf("%d seeds in %s\n", written, out.c_str());
    return 0;
}
