/*
 * Writes a whole run report as one JSON object into a buffer the caller gives. writeReportJson
 * calls the section writers in the order the fields appear, and they share one JsonOut, so each
 * must leave the commas right for the next. The sections from the verdict to the sectors end with
 * a comma, while maps, merge and checksums may be absent and so begin with one. Problems, reasons
 * and findings take one shape through coded(). Images, disks and reads are numbered from 1 in the
 * output but from 0 in the report's arrays. The verdict is read from the report, not worked out
 * here.
 */
#include "words/report_json.h"

#include <cstring>

#include "core/title_layout.h"
#include "words/disk_name.h"
#include "words/json_out.h"
#include "words/verdict.h"

namespace {

using File = RunReport::File;
using FileState = RunReport::FileState;
using d88::ReadEnd;

using Json = JsonOut;

// Unknown leaves the switch and becomes "other", as would a value outside the enum. disks() writes
// null instead for a disk the run never came to.
const char* kindName(DiskKind kind) {
    switch (kind) {
        case DiskKind::Master:
            return "master";
        case DiskKind::Data:
            return "data";
        case DiskKind::User:
            return "user";
        case DiskKind::Unknown:
            break;
    }
    return "other";
}

// An English text of the catalogue, as the terminal has it in English.
class Text {
  public:
    // The result lies in this object's own buffer and the next call overwrites it, so it must be
    // written out before the same Text is called again. The callers here pass it straight to
    // coded(), which does that.
    const char* operator()(texts::Id id, std::initializer_list<texts::Arg> args = {}) {
        texts::format(text_, sizeof text_, id, texts::Language::English, texts::Charset::Utf8,
                      args.begin(), static_cast<int>(args.size()));
        return text_;
    }

  private:
    char text_[512];
};

// What a status byte says, by its meaning's code.
const char* statusName(int status) {
    // Several bytes may share a meaning, so the callers also write the raw status number beside
    // this name.
    switch (d88::statusMeaning(status)) {
        case d88::SectorStatus::None:
            return "none";
        case d88::SectorStatus::DeletedData:
            return "deleted_data";
        case d88::SectorStatus::IdCrcError:
            return "id_crc_error";
        case d88::SectorStatus::DataCrcError:
            return "data_crc_error";
        case d88::SectorStatus::NoAddressMark:
            return "no_address_mark";
        case d88::SectorStatus::NoDataMark:
            return "no_data_mark";
        case d88::SectorStatus::OtherByte:
            break;
    }
    return "other_byte";
}

// What a file that is no D88 image looks like.
const char* looksName(int kind) {
    // Takes an int because a verdict's finding keeps its kind as a plain number. A number that
    // matches no case gives "unknown".
    switch (static_cast<d88::ImageKind>(kind)) {
        case d88::ImageKind::D88:
            return "d88";
        case d88::ImageKind::Empty:
            return "empty";
        case d88::ImageKind::Zip:
            return "zip";
        case d88::ImageKind::Lzh:
            return "lzh";
        case d88::ImageKind::Gzip:
            return "gzip";
        case d88::ImageKind::SevenZip:
            return "7z";
        case d88::ImageKind::Rar:
            return "rar";
        case d88::ImageKind::Text:
            return "text";
        case d88::ImageKind::RawSectors:
            return "raw_sectors";
        case d88::ImageKind::Unknown:
            break;
    }
    return "unknown";
}

// A problem, a reason or a finding: its code, then its fields, which fields()
// writes, then its English text.
template <typename Fields>
void coded(Json& json, const char* code, Fields fields, const char* text) {
    // The code goes in as it stands, so it must need no escaping; the text goes through string().
    // What fields() writes must begin with a comma, since the code comes before it: the field
    // "disks" with 2 gives {"code": "disks_past_limit", "disks": 2, "text": "..."}.
    json.raw("{\"code\": \"%s\"", code);
    fields();
    json.raw(", \"text\": ");
    json.string(text);
    json.raw("}");
}

const char* endName(d88::ReadEnd end) {
    switch (end) {
        case ReadEnd::SectorMissing:
            return "sector_missing";
        case ReadEnd::SectorShort:
            return "sector_short";
        case ReadEnd::FileError:
            return "file_error";
        case ReadEnd::Complete:
            break;
    }
    return "complete";
}

const char* runCode(title::RunId run) {
    switch (run) {
        case title::RunId::MasterBlock:
            return "master_block";
        case title::RunId::DataBlock:
            return "data_block";
        case title::RunId::Prog:
            break;
    }
    return "prog";
}

// Begins with a comma, so it can only follow another field of the same object. The name is written
// without escaping.
void sectorField(Json& json, const char* name, const d88::SectorAddress& at) {
    json.raw(", \"%s\": {\"track\": %d, \"c\": %d, \"h\": %d, \"r\": %d, \"n\": %d}", name,
             at.track, at.c, at.h, at.r, at.n);
}

// A disk's problems, in the same words in the disk's list and the image's.
void diskProblems(Json& json, const RunReport& report, int j, bool& first) {
    // j is the place in report.disks, counted from 0; the fields say j + 1. first belongs to the
    // caller and is shared, so images() can run several disks' problems and its own into one list
    // with the commas right.
    const RunReport::Disk& disk = report.disks[j];
    char name[320];
    diskName(report, j, name, sizeof name);
    Text text;
    // Has to be called before each coded(): it writes the comma between two problems and notes
    // that the list is no longer empty.
    auto next = [&]() {
        json.raw(first ? "" : ", ");
        first = false;
    };
    if (disk.cutShortBy > 0) {
        next();
        // Held as long long because a variable argument list converts nothing to fit %lld; the
        // same goes for the sizes and byte counts below.
        const long long bytes = disk.cutShortBy;
        coded(
            json, "disk_cut_short",
            [&] { json.raw(", \"disk\": %d, \"bytes\": %lld", j + 1, bytes); },
            text(texts::Id::DiskCutShort, {name, bytes}));
    }
    if (disk.sizeTooSmall) {
        next();
        const long long size = disk.size;
        coded(
            json, "disk_size_too_small",
            [&] { json.raw(", \"disk\": %d, \"size\": %lld", j + 1, size); },
            text(texts::Id::ProblemSizeTooSmall, {name, size}));
    }
    if (disk.tracksOutside > 0) {
        next();
        coded(
            json, "tracks_outside_disk",
            [&] { json.raw(", \"disk\": %d, \"tracks\": %d", j + 1, disk.tracksOutside); },
            text(texts::Id::ProblemTracksOutside, {name, disk.tracksOutside}));
    }
}

void images(Json& json, const RunReport& report) {
    json.raw("  \"images\": [");
    Text text;
    for (int i = 0; i < report.imageCount; ++i) {
        const RunReport::Image& image = report.images[i];
        const d88::Identification& id = image.identification;
        // Decides whether the facts about the content mean anything. Size, is_d88 and looks_like
        // are null for an image that was not read, so a reader can tell "not looked at" from "no".
        const bool read = image.opened && !image.skipped;
        // An image the run had stopped before may still have been opened.
        const bool opened = image.opened || (image.skipped && image.fileOpened);
        json.raw("%s\n    {\"path\": ", i == 0 ? "" : ",");
        json.string(image.path != nullptr ? image.path : "");
        json.raw(", \"opened\": ");
        json.boolean(opened);
        json.raw(", \"read\": ");
        json.boolean(read);
        json.raw(", \"open_error\": ");
        // The order of the tests matters. A skipped image whose file did open has no error and
        // gets null; a skipped one that was not opened is "not_reached"; what is left failed to
        // open and has a system error number.
        if (opened) {
            json.raw("null");
        } else if (image.skipped) {
            coded(
                json, "not_reached", [] {},
                text(texts::Id::ImageNotReached, {baseName(image.path)}));
        } else {
            // strerror may return a shared buffer, but the field and the text ask for the same
            // error number, so a second call leaves the same words there.
            coded(
                json, "system_error",
                [&] {
                    json.raw(", \"reason\": ");
                    json.string(std::strerror(image.openError));
                },
                std::strerror(image.openError));
        }
        // A negative size means the size is not known and is written as null.
        if (read && id.imageSize >= 0) {
            json.raw(", \"size\": %lld", static_cast<long long>(id.imageSize));
        } else {
            json.raw(", \"size\": null");
        }
        json.raw(", \"is_d88\": ");
        if (read) {
            json.boolean(id.isD88);
        } else {
            json.raw("null");
        }
        json.raw(", \"looks_like\": ");
        if (read) {
            json.raw("\"%s\"", looksName(static_cast<int>(id.kind)));
        } else {
            json.raw("null");
        }
        json.raw(", \"problems\": [");
        bool first = true;
        auto next = [&]() {
            json.raw(first ? "" : ", ");
            first = false;
        };
        // Of a file that is no D88 image, what its "headers" say is noise.
        if (read && !id.isD88) {
            next();
            coded(
                json, "not_d88",
                [&] { json.raw(", \"looks_like\": \"%s\"", looksName(static_cast<int>(id.kind))); },
                text(texts::Id::ProblemNotD88));
        } else if (read) {
            // An image's disks are one unbroken stretch of report.disks: with firstDisk 2 and
            // diskCount 3 these are places 2 to 4, which the output numbers 3 to 5.
            for (int j = image.firstDisk; j < image.firstDisk + image.diskCount; ++j) {
                diskProblems(json, report, j, first);
            }
            if (id.bytesAfterLastDisk > 0) {
                next();
                const long long bytes = id.bytesAfterLastDisk;
                coded(
                    json, "bytes_after_last_disk", [&] { json.raw(", \"bytes\": %lld", bytes); },
                    text(texts::Id::ProblemBytesAfter, {bytes}));
            }
            if (id.disksPastLimit) {
                next();
                // The flag alone says there is at least one disk more, so a count of 0 is written
                // as 1 rather than contradicting it.
                const int past = id.disksNotRead > 0 ? id.disksNotRead : 1;
                coded(
                    json, "disks_past_limit", [&] { json.raw(", \"disks\": %d", past); },
                    text(texts::Id::DisksPastLimit, {past}));
            }
        }
        // An image without disks has first_disk 0, which cannot be mistaken for a disk, as those
        // are numbered from 1.
        json.raw("], \"first_disk\": %d, \"disk_count\": %d}",
                 image.diskCount > 0 ? image.firstDisk + 1 : 0, image.diskCount);
    }
    // The line break before the bracket is left out for an empty list, which then reads as [] on
    // one line. The other lists that can be empty close the same way.
    json.raw("%s],\n", report.imageCount > 0 ? "\n  " : "");
}

void disks(Json& json, const RunReport& report) {
    json.raw("  \"disks\": [");
    for (int j = 0; j < report.diskCount && j < RunReport::kMaxDisks; ++j) {
        const RunReport::Disk& disk = report.disks[j];
        // Disks are listed from the headers even if the run stopped before them; those at or past
        // disksMet were not looked at, so their stored kind must not be used.
        const bool met = j < report.disksMet;
        json.raw("%s\n    {\"index\": %d, \"image\": %d, \"index_in_image\": %d, \"kind\": ",
                 j == 0 ? "" : ",", j + 1, disk.image + 1, disk.indexInImage + 1);
        // A disk the run never came to is of no known kind.
        if (met) {
            json.raw("\"%s\"", kindName(disk.kind));
        } else {
            json.raw("null");
        }
        // Replaces the kind of a disk not met, so that nothing below can take its stored kind for
        // a finding.
        const DiskKind kind = met ? disk.kind : DiskKind::Unknown;
        json.raw(", \"extracted\": ");
        json.boolean(met && kind != DiskKind::Unknown && !disk.passedOver);
        json.raw(", \"name\": ");
        char name[disk_name::kUtf8Size];
        disk_name::toUtf8(disk.name, static_cast<int>(std::strlen(disk.name)), name, sizeof name);
        json.string(name);
        // The name's bytes as the header holds them, for a name in another
        // character set than UTF-8 (Shift_JIS is usual).
        json.raw(", \"name_hex\": \"");
        // Stops at the first zero byte, so anything behind it is not written. A name of the two
        // bytes "AB" gives 4142.
        for (int k = 0; disk.name[k] != '\0'; ++k) {
            // The inner cast is needed where char is signed: without it the byte 0x83 would widen
            // to a negative number and print as ffffff83 instead of 83.
            json.raw("%02x", static_cast<unsigned>(static_cast<unsigned char>(disk.name[k])));
        }
        json.raw("\"");
        json.raw(", \"media_type\": \"%s\", \"media_type_byte\": %u", disk.mediaType.name(),
                 static_cast<unsigned>(disk.mediaType.byte));
        json.raw(", \"write_protected\": ");
        json.boolean(disk.writeProtected);
        json.raw(", \"offset\": %lld, \"size\": %lu, \"cut_short_by\": %lld, \"problems\": [",
                 static_cast<long long>(disk.offset), static_cast<unsigned long>(disk.size),
                 static_cast<long long>(disk.cutShortBy));
        bool first = true;
        // The same rule as in images(): the headers of a file that is no D88 image give no
        // problems, so both lists agree.
        if (report.images[disk.image].identification.isD88) {
            diskProblems(json, report, j, first);
        }
        json.raw("]}");
    }
    json.raw("%s],\n", report.diskCount > 0 ? "\n  " : "");
}

// How many of the file's sectors the image marks bad or deleted.
void markedSectors(const RunReport& report, int file, int& bad, int& deleted) {
    bad = 0;
    deleted = 0;
    // File and sectors are compared by their places within the read they came from. A file with no
    // read, or an unreadable one, keeps the counts of 0 set above.
    const File& f = report.files[file];
    if (f.read < 0 || f.state == FileState::Unreadable) {
        return;
    }
    const RunReport::Read& read = report.reads[f.read];
    for (int s = read.firstSector; s < read.firstSector + read.sectorCount; ++s) {
        const RunReport::Sector& sector = report.sectors[s];
        const int end = sector.offset + sector.sector.bytesCopied;
        // Two stretches overlap if each begins before the other ends. For a file at 300 with 100
        // bytes, a sector at 256 with 256 bytes counts, as 256 < 400 and 300 < 512; the next one,
        // at 512, does not.
        if (sector.offset < f.offset + f.length && f.offset < end) {
            // A sector that is both bad and deleted adds to both counts, so the two must not be
            // summed as a number of sectors.
            bad += sector.sector.bad() ? 1 : 0;
            deleted += sector.sector.deleted() ? 1 : 0;
        }
    }
}

void fileList(Json& json, unsigned long files) {
    json.raw("[");
    bool first = true;
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        // Bit n stands for file n: a value of 5 lists files 0 and 2. The names come out in file
        // order, whatever order the bits were set in.
        if ((files & (1ul << file)) != 0) {
            json.raw("%s\"%s\"", first ? "" : ", ", RunReport::fileName(file).text);
            first = false;
        }
    }
    json.raw("]");
}

// A file's reason: its code and numbers, and its words.
void whyField(Json& json, const RunReport& report, const judgement::FileWhy& why) {
    using judgement::Why;
    if (why.why == Why::None) {
        json.raw("null");
        return;
    }
    // Declared outside the inner block, because coded() reads the words after the phrase that
    // wrote them is gone.
    char words[512];
    {
        texts::Phrase phrase(words, sizeof words);
        phrase.start(texts::Language::English, texts::Charset::Utf8);
        sayWhy(phrase, report, why);
    }
    coded(
        json, judgement::whyName(why.why),
        [&] {
            switch (why.why) {
                case Why::BlockUnreadable:
                case Why::FirstSectorUnreadable:
                    // Without a read there is nothing to point at, and the reason then carries its
                    // code and text alone. The read number matches "index" in the list of reads.
                    if (why.read >= 0) {
                        const RunReport::Read& read = report.reads[why.read];
                        json.raw(", \"read\": %d, \"end\": \"%s\"", why.read + 1,
                                 endName(read.report.end));
                        sectorField(json, "at", read.report.at);
                    }
                    break;
                case Why::CannotCreate:
                case Why::CannotWrite:
                case Why::CannotReplace:
                    json.raw(", \"reason\": ");
                    json.string(std::strerror(why.error));
                    break;
                case Why::OnlyPart:
                    json.raw(", \"bytes_read\": %d, \"bytes_expected\": %d", why.got, why.length);
                    break;
                // The remaining reasons have no numbers of their own; their code and text say
                // enough.
                default:
                    break;
            }
        },
        words);
}

void files(Json& json, const RunReport& report) {
    json.raw("  \"files\": [");
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const File& f = report.files[file];
        // Negative when no disk can be named for the file, which is written as null.
        const int disk = report.diskOf(file);
        json.raw("%s\n    {\"name\": \"%s\"", file == 0 ? "" : ",", RunReport::fileName(file).text);
        if (disk >= 0) {
            json.raw(", \"disk\": %d", disk + 1);
        } else {
            json.raw(", \"disk\": null");
        }
        // Whether the expected length can be told. That of kProg is a fixed figure, so it counts
        // as soon as the file was reached; the others take theirs from the report, which is used
        // only if the file was written or its writing was refused or failed.
        const bool known = file == RunReport::kProg
                               ? f.state != FileState::NotReached
                               : f.state == FileState::Written || f.state == FileState::NotWritten;
        const int expected = file == RunReport::kProg ? title::kProg.length : f.length;
        const int got = report.bytesRead(file);
        if (known) {
            json.raw(", \"bytes_expected\": %d", expected);
        } else {
            json.raw(", \"bytes_expected\": null");
        }
        json.raw(", \"bytes_read\": %d, \"complete\": ", got);
        // known is part of the test because a file with no length yet would otherwise pass as
        // complete with 0 of 0 bytes.
        json.boolean(known && got == expected);
        json.raw(", \"written\": ");
        json.boolean(f.state == FileState::Written);
        int bad = 0;
        int deleted = 0;
        markedSectors(report, file, bad, deleted);
        json.raw(", \"bad_sectors\": %d, \"deleted_sectors\": %d, \"whole\": ", bad, deleted);
        // Every byte came, from no marked sector, and nothing the verdict
        // found puts it in doubt.
        json.boolean(known && got == expected && bad == 0 && deleted == 0 &&
                     (report.judgement.doubtful & judgement::fileBit(file)) == 0);
        json.raw(", \"why\": ");
        whyField(json, report, report.judgement.why[file]);
        json.raw("}");
    }
    json.raw("\n  ],\n");
}

// The files that bytes begin to end of a read went into: "file" and
// "offset" for the first, "files" for all. Later master disks replace
// earlier files, so only the files that came from this very read count.
void filesOf(Json& json, const RunReport& report, int readIndex, int begin, int end) {
    // Which bytes of file the read's bytes begin to end are: from to to, or
    // none.
    const auto part = [&](int file, int& from, int& to) {
        const File& f = report.files[file];
        // A file that came from another read is passed over even if its offsets would match, since
        // offsets mean something only within their own read.
        if (f.read != readIndex || f.state == FileState::Unreadable ||
            f.state == FileState::NotReached || f.length <= 0) {
            return false;
        }
        // The overlap is the later beginning and the earlier end, both counted within the read.
        // For a file at 1000 with 500 bytes, the bytes 1024 to 1280 all belong to it; for 1400 to
        // 1656, only 1400 to 1500 do.
        from = begin > f.offset ? begin : f.offset;
        to = end < f.offset + f.length ? end : f.offset + f.length;
        // The end is not included, so stretches that merely touch give no part.
        return from < to;
    };
    int from = 0;
    int to = 0;
    int firstFile = 0;
    // A negative readIndex ends the loop before part() is called. When a file is found, from and
    // to keep that file's overlap, which the "offset" below depends on.
    while (readIndex >= 0 && firstFile < RunReport::kFileCount && !part(firstFile, from, to)) {
        ++firstFile;
    }
    if (readIndex < 0 || firstFile == RunReport::kFileCount) {
        json.text(", \"file\": null, \"offset\": null, \"files\": []");
        return;
    }
    json.text(", \"file\": \"");
    json.text(RunReport::fileName(firstFile).text);
    json.text("\", \"offset\": ");
    // Turned from a place in the read into a place in the file: byte 1024 of the read is byte 24
    // of a file that begins at 1000.
    json.number(from - report.files[firstFile].offset);
    json.text(", \"files\": [");
    const char* separator = "";
    // Starts at the first file found, since the ones before it had no part. Calling part() again
    // fills from and to anew for each file, so the first one appears here as well, now with its
    // length.
    for (int file = firstFile; file < RunReport::kFileCount; ++file) {
        if (!part(file, from, to)) {
            continue;
        }
        json.text(separator);
        json.text("{\"file\": \"");
        json.text(RunReport::fileName(file).text);
        json.text("\", \"offset\": ");
        json.number(from - report.files[file].offset);
        json.text(", \"length\": ");
        json.number(to - from);
        json.text("}");
        separator = ", ";
    }
    json.text("]");
}

void sectors(Json& json, const RunReport& report) {
    json.raw("  \"sectors\": [");
    for (int s = 0; s < report.sectorCount; ++s) {
        const RunReport::Sector& sector = report.sectors[s];
        const d88::SectorInfo& info = sector.sector;
        const d88::SectorAddress& at = info.address;
        // A sector does not hold its disk; it is found through the read, so this index must be a
        // valid place in report.reads.
        const int readIndex = sector.read;
        json.raw(
            "%s\n    {\"disk\": %d, \"track\": %d, \"c\": %d, \"h\": %d, \"r\": %d, "
            "\"n\": %d, \"status\": %d, \"deleted\": ",
            s == 0 ? "" : ",", report.reads[readIndex].disk + 1, at.track, at.c, at.h, at.r, at.n,
            info.status);
        json.boolean(info.deleted());
        json.raw(", \"status_meaning\": \"%s\", \"data_size\": %d", statusName(info.status),
                 info.dataSize);
        // Records of its track with its ID: the first, at record, is the one
        // used; long against what N says.
        json.raw(", \"record\": %d, \"copies\": %d, \"repeated\": ", info.record, info.copies);
        json.boolean(info.repeated());
        json.raw(", \"copies_differ\": ");
        json.boolean(info.copiesDiffer);
        json.raw(", \"long\": ");
        json.boolean(info.longOfCode());
        // The stretch is given by the bytes copied, not by data_size, since only copied bytes can
        // have gone into a file.
        filesOf(json, report, readIndex, sector.offset, sector.offset + info.bytesCopied);
        json.raw("}");
    }
    json.raw("%s],\n", report.sectorCount > 0 ? "\n  " : "");
}

void maps(Json& json, const RunReport& report, ReportCellSpans* spans) {
    using namespace mapcell;
    // Begins with the comma because maps are optional: writeReportJson leaves none behind the
    // field before.
    json.raw(",\n  \"maps\": [");
    for (int m = 0; m < report.mapCount; ++m) {
        const RunReport::DiskMap& map = report.maps[m];
        json.raw("%s\n    {\"disk\": %d, \"cells\": [", m == 0 ? "" : ",", map.disk + 1);
        // The bracket was the last character written, so it lies one before the length: if 500
        // characters are out, it is at 499. It is remembered here because the span is stored only
        // once the list is closed.
        const int cellsStart = json.length() - 1;
        for (int k = 0; k < map.cellCount; ++k) {
            // The maps share one array of cells, of which each map owns cellCount from firstCell
            // on.
            const RunReport::Cell& cell = report.cells[map.firstCell + k];
            // A missing sector has no record on the disk, so its record and status are null and
            // deleted is false; the ID fields are still written.
            const bool missing = (cell.marks & kMarkMissing) != 0;
            json.text(k == 0 ? "\n      {\"track\": " : ",\n      {\"track\": ");
            json.number(cell.track);
            json.text(", \"record\": ");
            missing ? json.text("null") : json.number(cell.record);
            json.text(", \"c\": ");
            json.number(cell.c);
            json.text(", \"h\": ");
            json.number(cell.h);
            json.text(", \"r\": ");
            json.number(cell.r);
            json.text(", \"n\": ");
            json.number(cell.n);
            json.text(", \"status\": ");
            missing ? json.text("null") : json.number(cell.status);
            json.text(", \"deleted\": ");
            json.boolean(!missing && d88::marksDeleted(cell.deletedMark, cell.status));
            json.text(", \"data_size\": ");
            json.number(cell.dataSize);
            json.text(", \"cell\": \"");
            // Points into an array of single characters rather than at a string of its own, so the
            // length 1 has to be given.
            json.text(&kChar[cell.kind], 1);
            json.text("\", \"marks\": [");
            const char* separator = "";
            // Bit b of the marks goes with kMarkName[b], so a new mark has to take the same place
            // in both.
            for (int b = 0; b < kMarks; ++b) {
                if ((cell.marks & (1u << b)) != 0) {
                    json.text(separator);
                    json.text("\"");
                    json.text(kMarkName[b]);
                    json.text("\"");
                    separator = ", ";
                }
            }
            json.text("]");
            // Only bytes that went into a file; a cell not reached names its bytes
            // in the run report alone.
            filesOf(json, report, cell.reached ? cell.read : -1, cell.offset,
                    cell.offset + cell.length);
            json.text("}");
        }
        json.raw("%s]", map.cellCount > 0 ? "\n    " : "");
        if (spans != nullptr) {
            spans->start[m] = cellsStart;
            // Taken right after the closing bracket, so start up to but not including end covers
            // the list of cells with both brackets. count grows with each map and so tells how
            // many entries are filled.
            spans->end[m] = json.length();
            spans->count = m + 1;
        }
        json.raw(",\n     \"cells_not_listed\": %d,\n     \"counts\": {\"records\": %d",
                 map.cellsNotListed, map.records);
        // In the order of the marks' names, "missing" last: missing sectors
        // are no records.
        for (int b = 0; b < kMarks; ++b) {
            json.raw(", \"%s\": %d", kMarkName[b], map.marks[b]);
        }
        json.raw(", \"unused\": %d, \"cells\": {", map.unused);
        const char* separator = "";
        for (const Kind kind : kLegendOrder) {
            // Kinds that do not occur on the disk are left out, so a reader has to take an absent
            // character as 0.
            if (map.kinds[kind] > 0) {
                json.raw("%s\"%c\": %d", separator, kChar[kind], map.kinds[kind]);
                separator = ", ";
            }
        }
        json.raw("}}}");
    }
    json.raw("%s],\n  \"map_legend\": [", report.mapCount > 0 ? "\n  " : "");
    // Written even if there are no maps. k is the place in the legend, while the character and the
    // meaning are looked up by kind, so the order can change without touching those tables.
    for (int k = 0; k < kKinds; ++k) {
        const Kind kind = kLegendOrder[k];
        json.raw("%s\n    {\"cell\": \"%c\", \"meaning\": ", k == 0 ? "" : ",", kChar[kind]);
        json.string(kMeaning[kind]);
        json.raw("}");
    }
    json.raw("\n  ]");
}

// Says which marks the sectors of a finding carry as a group; BadOrDeleted, the least definite, is
// what remains after the switch.
const char* markName(judgement::MarkKind mark) {
    switch (mark) {
        case judgement::MarkKind::Bad:
            return "bad";
        case judgement::MarkKind::Deleted:
            return "deleted";
        case judgement::MarkKind::BadAndDeleted:
            return "bad_and_deleted";
        case judgement::MarkKind::BadOrDeleted:
            break;
    }
    return "bad_or_deleted";
}

// One finding of the verdict: its code, whether it makes the result not
// whole, what it is about, its numbers, and its part of the verdict's line.
void finding(Json& json, const RunReport& report, const judgement::Finding& f) {
    using judgement::Code;
    // The words are made before coded() is called, as it writes the text last, after the fields
    // that depend on the code.
    char words[1536];
    findingText(report, f, words, sizeof words);
    coded(
        json, judgement::codeName(f.code),
        [&] {
            json.raw(", \"spoils\": ");
            json.boolean(f.spoils);
            // What does not apply to this finding is left out here, not written as null: no file
            // bits, or a negative image, disk or read.
            if (f.files != 0) {
                json.raw(", \"files\": ");
                fileList(json, f.files);
            }
            if (f.image >= 0) {
                json.raw(", \"image\": %d", f.image + 1);
            }
            if (f.disk >= 0) {
                json.raw(", \"disk\": %d", f.disk + 1);
            }
            if (f.read >= 0) {
                json.raw(", \"read\": %d", f.read + 1);
            }
            // count, total and kind mean different things from code to code, and this switch gives
            // them their names. A new code that carries numbers needs a case here, or the numbers
            // reach the reader in the text alone.
            switch (f.code) {
                case Code::NothingOpened:
                    json.raw(", \"images\": %lld", f.count);
                    break;
                case Code::NoTitleDisk:
                    json.raw(", \"disks_read\": %lld", f.count);
                    break;
                case Code::ImageNotOpened:
                    json.raw(", \"reason\": ");
                    json.string(std::strerror(f.error));
                    break;
                case Code::DiskCutShort:
                    json.raw(", \"bytes\": %lld", f.count);
                    break;
                case Code::NothingNotD88:
                case Code::ImageNotD88:
                    // Here kind is an image kind, while for LabelNearMiss it is a disk kind; the
                    // code decides which table of names is right.
                    json.raw(", \"looks_like\": \"%s\"", looksName(f.kind));
                    break;
                case Code::DisksPastLimit:
                    json.raw(", \"disks\": %lld", f.count);
                    break;
                case Code::LabelSectorMissing:
                    sectorField(json, "sector", f.at);
                    break;
                case Code::LabelNearMiss:
                    json.raw(", \"nearest\": \"%s\", \"bytes_differing\": %lld",
                             kindName(static_cast<DiskKind>(f.kind)), f.count);
                    break;
                case Code::SectorRepeated:
                    sectorField(json, "sector", f.at);
                    // For this code total serves as a yes or no: anything but 0 means that the
                    // copies differ.
                    json.raw(", \"copies\": %lld, \"copies_differ\": %s", f.count,
                             f.total != 0 ? "true" : "false");
                    break;
                case Code::DamageOutsideFiles:
                    json.raw(", \"sectors\": %lld, \"mark\": \"%s\"", f.count, markName(f.mark));
                    break;
                case Code::LabelSectorMarked:
                    sectorField(json, "sector", f.at);
                    json.raw(", \"status\": %d, \"status_meaning\": \"%s\", \"mark\": \"%s\"",
                             f.status, statusName(f.status), markName(f.mark));
                    break;
                case Code::SectorLong:
                    sectorField(json, "sector", f.at);
                    json.raw(", \"data_size\": %lld, \"size_of_code\": %lld", f.count, f.total);
                    break;
                case Code::MergeUnresolved:
                case Code::MergeConflicts:
                    json.raw(", \"sectors\": %lld", f.count);
                    break;
                case Code::MergeLeftOut:
                    json.raw(", \"left_out\": %lld", f.count);
                    break;
                case Code::FilesIncomplete:
                    // The total missing comes first, and after it the two parts kept apart in the
                    // finding: bytes absent and bytes not reached.
                    json.raw(", \"bytes_missing\": %lld, \"bytes_expected\": %lld", f.count,
                             f.total);
                    json.raw(", \"bytes_absent\": %lld, \"bytes_not_reached\": %lld", f.absent,
                             f.notReached);
                    break;
                case Code::FilesNotWritten:
                case Code::CopyNotWritten:
                    json.raw(", \"why\": ");
                    whyField(json, report, f.why);
                    break;
                case Code::FilesMarked:
                case Code::DirectoryMarked:
                    // The directory case writes 1 and does not look at count, so both codes can
                    // share the same fields.
                    json.raw(", \"sectors\": %lld, \"mark\": \"%s\"",
                             f.code == Code::FilesMarked ? f.count : 1, markName(f.mark));
                    // The address and status are written only when the finding names a sector;
                    // otherwise at and status hold nothing to report.
                    if (f.hasSector) {
                        sectorField(json, "sector", f.at);
                        json.raw(", \"status\": %d, \"status_meaning\": \"%s\"", f.status,
                                 statusName(f.status));
                    }
                    break;
                case Code::MarksNotLookedAt:
                    json.raw(", \"sectors\": %lld", f.count);
                    break;
                case Code::EntryOutsideBlock:
                    // Uses f.read as an index without a test, so a finding of this code must name
                    // a read.
                    json.raw(", \"offset\": %lld, \"length\": %lld, \"block_length\": %d", f.count,
                             f.total, report.reads[f.read].length);
                    break;
                case Code::BlockBrokeOff:
                    json.raw(", \"bytes_read\": %lld, \"bytes_expected\": %lld", f.count, f.total);
                    break;
                // The codes without a case have no numbers beyond the general fields above.
                default:
                    break;
            }
        },
        words);
}

// Each run of sectors the run read, and how its read ended.
void reads(Json& json, const RunReport& report) {
    json.raw("  \"reads\": [");
    for (int r = 0; r < report.readCount; ++r) {
        const RunReport::Read& read = report.reads[r];
        // The index is r + 1, the number that "read" in the reasons and "stopped_at_read" in the
        // verdict refer to.
        json.raw(
            "%s\n    {\"index\": %d, \"disk\": %d, \"run\": \"%s\", \"bytes_expected\": %d, "
            "\"bytes_read\": %d, \"end\": \"%s\"",
            r == 0 ? "" : ",", r + 1, read.disk + 1, runCode(read.run), read.length,
            read.report.bytesCopied, endName(read.report.end));
        // A read that came to its end has no sector where it stopped, so the address is written
        // only for the other ends.
        if (read.report.end != ReadEnd::Complete) {
            sectorField(json, "at", read.report.at);
        } else {
            json.raw(", \"at\": null");
        }
        // A sector missing where a record with its R and N but another C or
        // H lies: the ID it has instead.
        if (const d88::SectorInfo* other = report.otherIdAtEnd(r)) {
            json.raw(", \"other_id\": {\"c\": %d, \"h\": %d}", other->otherC, other->otherH);
        } else {
            json.raw(", \"other_id\": null");
        }
        json.raw(", \"error\": ");
        // The system's error number means something only for a file error; a missing or short
        // sector has none.
        if (read.report.end == ReadEnd::FileError) {
            json.string(std::strerror(read.report.systemError));
        } else {
            json.raw("null");
        }
        json.raw("}");
    }
    json.raw("%s],\n", report.readCount > 0 ? "\n  " : "");
}

void verdictField(Json& json, const RunReport& report) {
    const judgement::Judgement& verdict = report.judgement;
    json.raw("  \"verdict\": {\"whole\": ");
    json.boolean(verdict.whole);
    json.raw(", \"text\": ");
    char line[2048];
    verdictText(report, line, sizeof line);
    json.string(line);
    json.raw(",\n    \"no_title_disk\": ");
    json.boolean(verdict.noTitleDisk);
    int complete = 0;
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        // Counts the bits that are set: with files 0, 1 and 3 complete the result is 3.
        complete += (verdict.complete & (1ul << file)) != 0 ? 1 : 0;
    }
    json.raw(", \"files_complete\": %d, \"incomplete\": ", complete);
    fileList(json, verdict.incomplete);
    json.raw(", \"not_written\": ");
    fileList(json, verdict.notWritten);
    json.raw(", \"marked\": ");
    fileList(json, verdict.marked);
    json.raw(",\n    \"images_not_opened\": %d, \"images_not_d88\": %d, \"disks_cut_short\": [",
             verdict.imagesNotOpened, verdict.imagesNotD88);
    bool first = true;
    for (int j = 0; j < report.diskCount; ++j) {
        // An image that is no D88 is left out here too, so this list names the same disks as the
        // "disk_cut_short" problems.
        if (report.disks[j].cutShortBy > 0 &&
            report.images[report.disks[j].image].identification.isD88) {
            json.raw("%s%d", first ? "" : ", ", j + 1);
            first = false;
        }
    }
    json.raw("],\n    \"stopped_at_read\": ");
    // Stays -1 if no finding tells of a stop. If several do, the last one in the list wins.
    int stop = -1;
    for (int k = 0; k < verdict.count; ++k) {
        const judgement::Finding& f = verdict.findings[k];
        // A stop shows in two ways: as a finding of its own, or as files not written because their
        // block could not be read. Either must also name its read.
        if ((f.code == judgement::Code::RunStopped ||
             (f.code == judgement::Code::FilesNotWritten &&
              f.why.why == judgement::Why::BlockUnreadable)) &&
            f.read >= 0) {
            stop = f.read;
        }
    }
    // The number is passed in both cases; with the format "null" it is simply ignored, as printf
    // formats ignore surplus arguments.
    json.raw(stop >= 0 ? "%d" : "null", stop + 1);
    json.raw(",\n    \"reasons\": [");
    for (int k = 0; k < verdict.count; ++k) {
        json.raw("%s\n      ", k == 0 ? "" : ",");
        finding(json, report, verdict.findings[k]);
    }
    // The reasons are the findings that were kept; the number of those that were not tells a
    // reader that the list is cut off.
    json.raw("%s], \"reasons_not_listed\": %d},\n", verdict.count > 0 ? "\n    " : "",
             verdict.findingsNotKept);
}

}  // namespace

// --merge: the dumps, the disks made of them, and for every sector the copy
// used, what each copy is and whether good copies differ.
const char* kindCode(DiskKind kind) {
    // Gives the same words as kindName, so that "kind" reads alike in the merge's disks and in the
    // run's; a change to one has to be made in the other.
    switch (kind) {
        case DiskKind::Master:
            return "master";
        case DiskKind::Data:
            return "data";
        case DiskKind::User:
            return "user";
        case DiskKind::Unknown:
            break;
    }
    return "other";
}

const char* stateCode(merge::SectorState state) {
    // Unresolved is what remains after the switch, so a state without a case of its own would be
    // reported as unresolved rather than as good.
    switch (state) {
        case merge::SectorState::Taken:
            return "taken";
        case merge::SectorState::Repaired:
            return "repaired";
        case merge::SectorState::Conflict:
            return "conflict";
        case merge::SectorState::Unresolved:
            break;
    }
    return "unresolved";
}

const char* leftCode(merge::LeftOut why) {
    switch (why) {
        case merge::LeftOut::NotD88:
            return "not_d88";
        case merge::LeftOut::NoTitleLabel:
            return "no_title_label";
        case merge::LeftOut::MediaDiffers:
            return "media_differs";
        case merge::LeftOut::TooManyCopies:
            return "too_many_copies";
        case merge::LeftOut::TooLarge:
            return "too_large";
        case merge::LeftOut::DensityDiffers:
            return "density_differs";
        case merge::LeftOut::BadLayout:
            break;
    }
    return "bad_layout";
}

void findingList(Json& json, unsigned findings) {
    struct Name {
        unsigned bit;
        const char* name;
    };
    // The order here is the order in the output. Unlike the words printed on the terminal for a
    // faulty copy, the list includes "differs", as a program has to find that mark in the data.
    constexpr Name kNames[] = {
        {merge::finding::kMissing, "missing"}, {merge::finding::kShort, "short"},
        {merge::finding::kLong, "long"},       {merge::finding::kBad, "bad"},
        {merge::finding::kDeleted, "deleted"}, {merge::finding::kRepeated, "repeated"},
        {merge::finding::kDiffers, "differs"},
    };
    json.raw("[");
    bool first = true;
    for (const Name& name : kNames) {
        if ((findings & name.bit) != 0) {
            // The comma is part of the format chosen, so a copy without findings gives an empty
            // list.
            json.raw(first ? "\"%s\"" : ", \"%s\"", name.name);
            first = false;
        }
    }
    json.raw("]");
}

void mergeField(Json& json, const merge::Report& m) {
    json.raw(",\n  \"merge\": {\n    \"dumps\": [");
    for (int i = 0; i < m.dumpCount; ++i) {
        json.raw(i == 0 ? "\n      {\"path\": " : ",\n      {\"path\": ");
        json.string(m.dumps[i].path);
        json.raw(", \"disks\": %d, \"sectors_used\": %d}", m.dumps[i].disks,
                 m.dumps[i].sectorsUsed);
    }
    json.raw("\n    ],\n    \"disks\": [");
    // Summed while the disks are written, because the counts come after them in the output.
    int total = 0;
    for (int d = 0; d < m.diskCount; ++d) {
        const merge::MergedDisk& disk = m.disks[d];
        total += disk.sectorCount;
        json.raw(
            "%s{\"disk\": %d, \"kind\": \"%s\", \"media_type_byte\": %d, \"offset\": %lld, "
            "\"size\": %lld, \"copies\": [",
            d == 0 ? "\n      " : ",\n      ", d + 1, kindCode(disk.kind), disk.mediaType,
            static_cast<long long>(disk.offset), static_cast<long long>(disk.size));
        // The place in this list is the copy's number: the "copies" of a sector further down
        // follow the same order.
        for (int q = 0; q < disk.copyCount; ++q) {
            json.raw("%s{\"dump\": %d, \"disk_in_dump\": %d}", q == 0 ? "" : ", ",
                     disk.copies[q].dump + 1, disk.copies[q].disk + 1);
        }
        json.raw("]}");
    }
    // Sectors taken are not counted in the report but worked out: 100 sectors with 3 repaired, 1
    // conflict and 2 unresolved leave 94.
    json.raw(
        "\n    ],\n    \"counts\": {\"sectors\": %d, \"taken\": %d, \"repaired\": %d, "
        "\"conflicts\": %d, \"unresolved\": %d},\n    \"sectors\": [",
        total, total - m.repaired - m.conflicts - m.unresolved, m.repaired, m.conflicts,
        m.unresolved);
    // One flag for all disks, because the sectors form a single list in which the disk is a field.
    // Setting it again for each disk would lose the comma between two disks.
    bool firstSector = true;
    for (int d = 0; d < m.diskCount; ++d) {
        const merge::MergedDisk& disk = m.disks[d];
        for (int s = 0; s < disk.sectorCount; ++s) {
            const merge::Sector& sector = disk.sectors[s];
            json.raw(
                "%s{\"disk\": %d, \"track\": %d, \"c\": %d, \"h\": %d, \"r\": %d, \"n\": %d, "
                "\"state\": \"%s\", \"conflict\": ",
                firstSector ? "\n      " : ",\n      ", d + 1, sector.at.track, sector.at.c,
                sector.at.h, sector.at.r, sector.at.n, stateCode(sector.state));
            firstSector = false;
            json.boolean(sector.state == merge::SectorState::Conflict);
            // used is a place in disk.copies and has to be looked up there to give a dump; a
            // negative one means no copy was used.
            if (sector.used >= 0) {
                json.raw(", \"used\": {\"dump\": %d, \"disk_in_dump\": %d}",
                         disk.copies[sector.used].dump + 1, disk.copies[sector.used].disk + 1);
            } else {
                json.raw(", \"used\": null");
            }
            json.raw(", \"copies\": [");
            for (int q = 0; q < disk.copyCount; ++q) {
                json.raw("%s{\"dump\": %d, \"good\": ", q == 0 ? "" : ", ",
                         disk.copies[q].dump + 1);
                // Good means that none of the bits in kNotGood is set. A finding outside that mask
                // is still listed but leaves the copy good.
                json.boolean((sector.findings[q] & merge::finding::kNotGood) == 0);
                json.raw(", \"findings\": ");
                findingList(json, sector.findings[q]);
                json.raw("}");
            }
            json.raw("]}");
        }
    }
    json.raw("\n    ],\n    \"left_out\": [");
    for (int k = 0; k < m.leftCount; ++k) {
        const merge::Left& left = m.left[k];
        json.raw("%s{\"dump\": %d, \"disk_in_dump\": ", k == 0 ? "" : ", ", left.dump + 1);
        // A negative disk means the entry is about the dump and not about one disk in it.
        if (left.disk >= 0) {
            json.raw("%d", left.disk + 1);
        } else {
            json.raw("null");
        }
        json.raw(", \"why\": \"%s\"}", leftCode(left.why));
    }
    json.raw("],\n    \"left_out_not_listed\": %d,\n    \"dump_again\": [", m.leftNotKept);
    bool firstDisk = true;
    for (int d = 0; d < m.diskCount; ++d) {
        // A disk's object is opened at its first unresolved track, and any records that it must be
        // closed. With tracks 3 and 7 this gives {"disk": 1, "tracks": [3, 7]}, and a disk without
        // such tracks writes nothing. Track numbers count from 0 as they stand.
        bool any = false;
        for (int track = 0; track < d88::format::kTrackCount; ++track) {
            if (!merge::trackUnresolved(m.disks[d], track)) {
                continue;
            }
            if (!any) {
                json.raw("%s{\"disk\": %d, \"tracks\": [%d", firstDisk ? "" : ", ", d + 1, track);
                firstDisk = false;
                any = true;
            } else {
                json.raw(", %d", track);
            }
        }
        if (any) {
            json.raw("]}");
        }
    }
    json.raw("],\n    \"image_size\": %lld\n  }", static_cast<long long>(m.imageSize));
}

int writeReportJson(const RunReport& report, const char* toolVersion, char* out, int capacity,
                    ReportCellSpans* spans) {
    Json json(out, capacity);
    // Cleared here and not in maps(), which is not called for a run without maps; the caller would
    // otherwise read an old count.
    if (spans != nullptr) {
        spans->count = 0;
    }
    json.raw("{\n  \"report_version\": 2,\n  \"tool_version\": ");
    json.string(toolVersion);
    json.raw(",\n  \"status\": %d,\n  \"strict\": ", report.status);
    json.boolean(report.strict);
    json.raw(",\n  \"check_only\": ");
    json.boolean(report.checkOnly);
    json.raw(",\n");
    verdictField(json, report);
    images(json, report);
    disks(json, report);
    files(json, report);
    reads(json, report);
    sectors(json, report);
    // Ends without a comma, since the three sections that may follow bring their own. A field
    // added after them has to do the same.
    json.raw("  \"sectors_not_listed\": %d", report.sectorsNotKept);
    if (report.mapped) {
        maps(json, report, spans);
    }
    if (report.merge != nullptr) {
        mergeField(json, *report.merge);
    }
    if (report.checksumsJson != nullptr) {
        // Copied in as it stands, so it must be finished JSON members with no comma before the
        // first or after the last.
        json.raw(",\n%s", report.checksumsJson);
    }
    json.raw("\n}\n");
    return json.finish();
}

// Writes one value with the same string() the report uses, so text quoted here on its own matches
// the form it has inside a report.
int writeJsonString(const char* value, char* out, int capacity) {
    JsonOut json(out, capacity);
    json.string(value);
    return json.finish();
}
