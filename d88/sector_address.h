#ifndef D88_SECTOR_ADDRESS_H
#define D88_SECTOR_ADDRESS_H

namespace d88 {

// A sector is named by the track it lies on (the index into the track table)
// and by its ID fields C, H, R and N, all four of which must match.
// No member initialisers, so that records holding many addresses cost nothing
// to set up; SectorAddress{} is all zeros.
struct SectorAddress {
    int track;
    int c;
    int h;
    int r;
    int n;
};

constexpr bool operator==(const SectorAddress& a, const SectorAddress& b) {
    return a.track == b.track && a.c == b.c && a.h == b.h && a.r == b.r && a.n == b.n;
}
constexpr bool operator!=(const SectorAddress& a, const SectorAddress& b) {
    return !(a == b);
}

// The sector after `at` in a run over sectors first to last of a side: the
// next R on the same side, or after R == last the first R of the other side,
// or of head 0 of the next cylinder; the track index follows one per side,
// as two-sided images order their tracks (track = 2 * C + H). The side change
// is decided by equality, so a run that starts past `last` stays on its side.
constexpr SectorAddress nextInRun(SectorAddress at, int first, int last) {
    if (at.r != last) {
        ++at.r;
        return at;
    }
    ++at.track;
    if (at.h == 0) {
        at.h = 1;
    } else {
        at.h = 0;
        ++at.c;
    }
    at.r = first;
    return at;
}

}  // namespace d88

#endif
