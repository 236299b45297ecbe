// The reader reads through a window and finds all of a run's sectors on a
// track in one walk; whatever it returns and places must be what a plain walk
// from the track's start, one header at a time, gives. Each image is read
// with one reader for all its lookups, so that what one lookup left in the
// window meets the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/reference_reader.h"

using fixture::Bytes;
using fixture::Disk;
using fixture::sector;

namespace {

using support::operator<<;

struct ImageCase {
    const char* what;
    Bytes image;
};

// Adds up what a surveying run delivers, and notes a sector whose facts
// cannot be: found with no copy, or copies of one not found.
struct Survey : d88::SectorObserver {
    int delivered = 0;
    bool odd = false;
    void sectorDelivered(const d88::SectorInfo& s) override {
        delivered += s.bytesCopied;
        odd = odd || !s.found() || s.copies < 1 || s.record < 0;
    }
    void sectorNotDelivered(const d88::SectorInfo& s) override {
        odd = odd || s.bytesCopied != 0 || (s.found() ? s.copies < 1 : s.copies != 0);
    }
};

// Compares every lookup of a sweep over the tracks, IDs, ranges and lengths
// given, and with withSurvey each run again for a surveying observer; returns
// the number of lookups that found something, so that a case can be seen to
// exercise more than misses.
int compareAll(const Bytes& file, int tracks, int maxR, bool withSurvey = true) {
    d88::MemorySource source(file.data(), static_cast<std::int64_t>(file.size()));
    d88::D88Image image;
    EXPECT_TRUE(image.open(source));
    int hits = 0;
    Bytes got(70000), want(70000);
    const Bytes untouched(got.size(), 0xA5);
    for (int d = 0; d < image.diskCount(); ++d) {
        const d88::DiskHeader& header = image.disk(d)->header;
        int offsets[d88::D88Image::kTrackCount];
        for (int t = 0; t < d88::D88Image::kTrackCount; ++t) {
            offsets[t] = header.trackOffsets[t];
        }
        support::ReferenceReader reference(file, static_cast<int>(header.offset),
                                           static_cast<int>(header.size), offsets);
        auto same = [&](int a, int b, std::size_t span, const char* op, int t, int r, int len) {
            EXPECT_EQ(a, b) << op << " disk " << d << " track " << t << " R " << r << " len "
                            << len;
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(span),
                                   want.begin()))
                << op << " bytes, disk " << d << " track " << t << " R " << r << " len " << len;
            hits += a > 0;
        };
        for (const auto& [first, last] : {std::pair{1, 5}, std::pair{1, 16}, std::pair{3, 4}}) {
            const d88::SectorRange range{first, last};
            reference.setSectorRange(first, last);
            for (int t = -1; t <= tracks; ++t) {
                const int c = t / 2, h = t % 2;
                for (int r = 0; r <= maxR; ++r) {
                    for (int n : {1, 2, 3, 6}) {
                        for (int len : {0, 43, 1024, 2000, 5000, 19456, 65535}) {
                            std::fill(got.begin(), got.end(), 0xA5);
                            std::fill(want.begin(), want.end(), 0xA5);
                            same(image.readSector(d, {t, c, h, r, n}, got.data(), len),
                                 reference.readSector(t, c, h, r, n, want.data(), len), got.size(),
                                 "readSector", t, r, len);
                            std::fill(got.begin(), got.end(), 0xA5);
                            std::fill(want.begin(), want.end(), 0xA5);
                            d88::ReadReport report;
                            same(image.readSectors(d, {t, c, h, r, n}, range, got.data(), len,
                                                   &report),
                                 reference.readSectors(t, c, h, r, n, want.data(), len), got.size(),
                                 "readSectors", t, r, len);
                            // Callers clear only what lies past the bytes the
                            // report counts, so nothing there may be touched
                            // (up to a sector beyond the length, where a stray
                            // copy would land).
                            const auto from = got.begin() + report.bytesCopied;
                            const auto to = got.begin() + std::min<std::ptrdiff_t>(
                                                              len + 8192, got.end() - got.begin());
                            EXPECT_TRUE(std::equal(from, std::max(from, to), untouched.begin()))
                                << "readSectors wrote past bytesCopied, disk " << d << " track "
                                << t << " R " << r << " len " << len;
                            // A run that surveys its tracks for an observer
                            // places the same bytes, and accounts for every
                            // byte it wanted. A survey after a miss walks
                            // every track the run would have: over the
                            // title's range, and runs as long as the title's
                            // of its sectors' size only (the reader fuzzer
                            // tries every range).
                            if (!withSurvey || first != 1 || last != 5 || len > 25600 ||
                                (len > 5000 && n != 3)) {
                                continue;
                            }
                            std::fill(got.begin(), got.end(), 0xA5);
                            Survey survey;
                            d88::ReadReport surveyed;
                            same(image.readSectors(d, {t, c, h, r, n}, range, got.data(), len,
                                                   &surveyed, &survey),
                                 reference.readSectors(t, c, h, r, n, want.data(), len), got.size(),
                                 "surveyed readSectors", t, r, len);
                            EXPECT_EQ(surveyed.bytesCopied, report.bytesCopied);
                            EXPECT_EQ(surveyed.end, report.end);
                            EXPECT_EQ(survey.delivered, surveyed.bytesCopied);
                            if (len >= 0 && surveyed.end != d88::ReadEnd::FileError) {
                                EXPECT_EQ(surveyed.bytesCopied + surveyed.bytesAbsent +
                                              surveyed.bytesNotReached,
                                          len)
                                    << "disk " << d << " track " << t << " R " << r << " len "
                                    << len;
                            }
                            EXPECT_FALSE(survey.odd) << "track " << t << " R " << r;
                        }
                    }
                }
                for (int len : {3, 4, 64, 4096}) {
                    std::fill(got.begin(), got.end(), 0xA5);
                    std::fill(want.begin(), want.end(), 0xA5);
                    same(image.readTrackIds(d, t, got.data(), len),
                         reference.readTrackIds(t, want.data(), len), got.size(), "readTrackIds", t,
                         0, len);
                }
            }
        }
    }
    return hits;
}

class ReaderEquivalence : public testing::TestWithParam<ImageCase> {};

TEST_P(ReaderEquivalence, EveryLookupMatchesAPlainWalk) {
    EXPECT_GT(compareAll(GetParam().image, 8, 8), 0);
}

Disk formatted(int tracks) {
    return fixture::formattedDisk(tracks);
}

// Every track's records reversed, with decoys of other N, C and H and a
// later duplicate of each ID.
Disk scrambled() {
    Disk d = formatted(8);
    for (auto& [track, sectors] : d.tracks) {
        std::vector<fixture::Sector> out;
        for (auto it = sectors.rbegin(); it != sectors.rend(); ++it) {
            out.push_back(sector(it->c, it->h, it->r, 2, Bytes(512, 0x01)));
            out.push_back(sector(it->c ^ 1, it->h, it->r, it->n, Bytes(1024, 0x02)));
            out.push_back(*it);
        }
        for (const auto& s : sectors) {
            out.push_back(sector(s.c, s.h, s.r, s.n, Bytes(1024, 0x03)));
        }
        sectors = out;
    }
    return d;
}

// Empty records in front of the real ones, so that walks cross many window
// boundaries and some records straddle them.
Disk decoysInFront(int decoys) {
    Disk d = formatted(6);
    for (int t : {2, 3}) {
        std::vector<fixture::Sector> out;
        for (int i = 0; i < decoys; ++i) {
            out.push_back(sector(7, 7, 7, 7, Bytes(static_cast<std::size_t>(i % 37), 0x44)));
        }
        for (const auto& s : d.tracks[t]) {
            out.push_back(s);
        }
        d.tracks[t] = out;
    }
    return d;
}

// Sectors bigger than the window, and one that says it is.
Disk bigSectors() {
    Disk d;
    d.add(0, sector(0, 0, 1, 6, fixture::pattern(8192, 1)))
        .add(0, sector(0, 0, 2, 6, fixture::pattern(20000, 2)))
        .add(0, sector(0, 0, 3, 6, fixture::pattern(8192, 3)));
    fixture::Sector huge = sector(0, 1, 1, 3, fixture::pattern(65535, 4));
    d.add(1, huge).add(1, sector(0, 1, 2, 3, fixture::pattern(1024, 5)));
    return d;
}

Disk countsThatLie() {
    Disk d = formatted(6);
    d.tracks[1][1].count = 2;  // R 2 is the last by its own count; R 3 to 5 follow it
    d.tracks[2][2].count = 0;  // the walk stops at R 3
    d.tracks[3][0].count = 2;  // the walk ends after R 2
    d.tracks[4][1].count = 0xFFFF;
    d.tracks[5][3].data.resize(300);  // a short sector
    d.tracks[5][4].dataSize = 0;      // one with no data, its bytes read as the next header
    return d;
}

Bytes cut(Bytes b, std::size_t less) {
    b.resize(b.size() - less);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Images, ReaderEquivalence,
    testing::Values(ImageCase{"formatted", formatted(8).bytes()},
                    ImageCase{"two disks", fixture::image({formatted(8), scrambled()})},
                    ImageCase{"scrambled", scrambled().bytes()},
                    ImageCase{"decoys in front", decoysInFront(3000).bytes()},
                    ImageCase{"big sectors", bigSectors().bytes()},
                    ImageCase{"counts that lie", countsThatLie().bytes()},
                    ImageCase{"cut inside a sector's data", cut(formatted(8).bytes(), 500)},
                    ImageCase{"cut inside a header", cut(formatted(8).bytes(), 1024 + 8)},
                    ImageCase{"cut inside decoys", cut(decoysInFront(3000).bytes(), 6 * 5200)}),
    support::CaseName());

// Disks written by other tools: 16 sectors of 256 bytes a side. The sweep
// over each is long under the sanitizers, so the images are shared out among
// a few tests that can run side by side, each taking every kShards-th one.
constexpr int kShards = 4;
class ForeignImages : public testing::TestWithParam<int> {};

TEST_P(ForeignImages, ReadAsAPlainWalkReadsThem) {
    const char* folder = std::getenv("QUOMBEL_FOREIGN_IMAGES");
    if (folder == nullptr || !std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no folder of foreign images beside this checkout";
    }
    std::vector<std::filesystem::path> images;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".d88" || ext == ".D88" || ext == ".D77" || ext == ".d77") {
            images.push_back(entry.path());
        }
    }
    std::sort(images.begin(), images.end());
    int swept = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < images.size(); i += kShards) {
        SCOPED_TRACE(images[i].filename().string());
        const std::optional<Bytes> raw = fixture::readFile(images[i].string());
        ASSERT_TRUE(raw.has_value());
        // The made-up images above try the surveyed runs; these real ones,
        // slow enough under the sanitizers, the plain lookups.
        compareAll(*raw, 6, 17, false);
        ++swept;
    }
    if (swept == 0) {
        GTEST_SKIP() << "no foreign image falls to this share";
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderEquivalence, ForeignImages, testing::Range(0, kShards));

}  // namespace
