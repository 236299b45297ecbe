/*
 * Compares the disk maps of two run reports and puts the first difference into words. The totals
 * come first, since the loops after them take their bounds from a and index both reports; then
 * come the counts and tables of each map, and last the cells. The first mismatch ends the
 * comparison, so later ones stay unseen.
 */
#ifndef TESTS_SUPPORT_SAME_MAPS_H
#define TESTS_SUPPORT_SAME_MAPS_H

#include <string>

#include "core/map_cells.h"
#include "core/run_report.h"

namespace support {

// The first way two runs' disk maps differ, cell by cell and count by count,
// or "" when they are the same.
inline std::string mapsDiffer(const RunReport& a, const RunReport& b) {
    const auto at = [](const char* what, int m, int k) {
        return std::string(what) + " of map " + std::to_string(m) + " at " + std::to_string(k);
    };
    // Must stay ahead of the loops: with equal totals, an index that is within a's maps or cells
    // is within b's too.
    if (a.mapCount != b.mapCount || a.cellCount != b.cellCount ||
        a.otherCellCount != b.otherCellCount) {
        return "the number of maps or cells";
    }
    for (int m = 0; m < a.mapCount; ++m) {
        const RunReport::DiskMap& x = a.maps[m];
        const RunReport::DiskMap& y = b.maps[m];
        if (x.disk != y.disk || x.firstCell != y.firstCell || x.cellCount != y.cellCount ||
            x.cellsNotListed != y.cellsNotListed || x.records != y.records ||
            x.unused != y.unused || x.systemError != y.systemError) {
            // These counts belong to the map as a whole, so the position is given as 0.
            return at("the counts", m, 0);
        }
        for (int k = 0; k < mapcell::kMarks; ++k) {
            if (x.marks[k] != y.marks[k]) {
                return at("mark", m, k);
            }
        }
        // One index serves both tables, so the message does not say which of the two differs.
        for (int k = 0; k < mapcell::kKinds; ++k) {
            if (x.kinds[k] != y.kinds[k] || x.uses[k] != y.uses[k]) {
                return at("kind or use", m, k);
            }
        }
        // Here the number after "at" is a track.
        for (int t = 0; t < d88::D88Image::kTrackCount; ++t) {
            if (x.notListed[t] != y.notListed[t]) {
                return at("records not listed", m, t);
            }
        }
    }
    for (int k = 0; k < a.cellCount; ++k) {
        const RunReport::Cell& x = a.cells[k];
        const RunReport::Cell& y = b.cells[k];
        if (x.track != y.track || x.kind != y.kind || x.marks != y.marks || x.c != y.c ||
            x.h != y.h || x.r != y.r || x.n != y.n || x.status != y.status ||
            x.deletedMark != y.deletedMark || x.density != y.density || x.record != y.record ||
            x.dataSize != y.dataSize || x.read != y.read || x.offset != y.offset ||
            x.length != y.length || x.use != y.use || x.reached != y.reached) {
            // Track and record are given as a's value/b's value, such as "cell 5 (track 12/12,
            // record 3/4)". Equal pairs mean that another field of the cell differs.
            return "cell " + std::to_string(k) + " (track " + std::to_string(x.track) + "/" +
                   std::to_string(y.track) + ", record " + std::to_string(x.record) + "/" +
                   std::to_string(y.record) + ")";
        }
    }
    return "";
}

}  // namespace support

#endif
