// Writes the fuzzers' seed corpus, images shaped like the title's and
// damaged variants of them, and their dictionary: the labels, the IDs the
// tool asks for, and the sizes and edges the format is made of.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"

using fixture::Bytes;
using fixture::Kind;
using fixture::titleDisk;

namespace {

std::string quoted(const Bytes& bytes) {
    std::string out = "\"";
    for (std::uint8_t b : bytes) {
        char hex[8];
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\') {
            out += static_cast<char>(b);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            out += hex;
        }
    }
    return out + "\"\n";
}

Bytes le(std::uint32_t v, int bytes) {
    Bytes out;
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return out;
}

bool writeDictionary(const std::string& path) {
    namespace layout = fixture::layout;
    std::string text = "# Labels of the three disks, with their NUL\n";
    for (const char* label : {layout::kMasterLabel, layout::kDataLabel, layout::kUserLabel}) {
        text += quoted(Bytes(label, label + layout::kLabelBytes));
    }
    text += "# Sector IDs the tool asks for: label, PROG, master and data MUS blocks\n";
    for (const layout::Place& p :
         {layout::kLabel, layout::kProg, layout::kMasterBlock, layout::kDataBlock}) {
        text +=
            quoted({static_cast<std::uint8_t>(p.c), static_cast<std::uint8_t>(p.h),
                    static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(layout::kSizeCode)});
    }
    text += "# Header and record sizes\n";
    text += quoted(le(0x2B0, 4)) + quoted(le(16 + layout::kSectorLength, 4));
    text += "# Record counts and data sizes\n";
    for (std::uint32_t v : {5u, static_cast<std::uint32_t>(layout::kSectorLength), 0u, 0xFFFFu}) {
        text += quoted(le(v, 2));
    }
    text += "# 32-bit edges\n";
    for (std::uint32_t v : {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        text += quoted(le(v, 4));
    }
    return fixture::writeFile(path, Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED_DIR DICTIONARY\n",
                     argc > 0 ? argv[0] : "make-fuzz-seeds");
        return 1;
    }
    const std::string out = argv[1];
    if (!writeDictionary(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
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
    noBlock.tracks.erase(fixture::layout::kMasterBlock.track + 1);
    put("master-block-breaks-off.d88", fixture::image({noBlock, data}));

    fixture::Disk shortLabel = data;
    shortLabel.tracks[fixture::layout::kLabel.track][0].data.resize(fixture::layout::kLabelBytes);
    put("short-label.d88", shortLabel.bytes());

    fixture::Disk lying = master;
    lying.sizeField = 0;
    lying.trackOffsetFields[fixture::layout::kMasterBlock.track] = 0x80000000u;
    put("size-zero-and-negative-track.d88", lying.bytes());

    fixture::Disk odd = data;
    const int dataTrack = fixture::layout::kDataBlock.track;
    for (auto& s : odd.tracks[dataTrack]) {
        s.count = 0xFFFF;
    }
    odd.tracks[dataTrack + 1][1].dataSize = 0xFFFF;
    put("odd-counts-and-sizes.d88", odd.bytes());

    // The command fuzzer maps the disks, words the summary and the map in
    // Japanese, and merges, as a reserved byte of the first header chooses.
    auto choosing = [](Bytes image, std::uint8_t choice) {
        image[0x11] = choice;
        return image;
    };
    put("map-master-data.d88", choosing(fixture::image({master, data}), 0x01));
    put("map-japanese-truncated.d88", choosing(truncated, 0x03));
    put("map-japanese-utf8-odd.d88", choosing(odd.bytes(), 0x07));
    fixture::Disk crowded = master;
    for (int k = 0; k < 100; ++k) {
        crowded.tracks[2].push_back(fixture::sector(k % 2, 0, k % 3 + 1, 1, {}));
    }
    put("map-crowded-track.d88", choosing(fixture::image({crowded, data}), 0x01));
    // Records of no data on many tracks of three disks: past what a map keeps
    // of a track, of a disk and of a run, with more IDs on a track than are
    // looked through one by one.
    fixture::Disk many;
    for (int track = 20; track < 55; ++track) {
        for (int k = 0; k < 70; ++k) {
            many.tracks[track].push_back(fixture::sector(track / 2, track % 2, k, 0, {}));
        }
    }
    put("map-crowded-disks.d88", choosing(fixture::image({master, many, many, many, many}), 0x01));

    // Merged with itself from its second disk on: two master disks, each
    // missing what the other holds, one with a sector marked bad.
    fixture::Disk gapped = master;
    gapped.tracks[3].erase(gapped.tracks[3].begin() + 1);
    fixture::Disk marked = master;
    marked.tracks.erase(4);
    marked.tracks[14][0].status = 0xB0;
    put("merge-two-masters.d88", choosing(fixture::image({gapped, marked, data}), 0x08));
    put("merge-map-japanese.d88", choosing(fixture::image({marked, gapped}), 0x0B));

    std::printf("%d seeds in %s\n", written, out.c_str());
    return 0;
}
