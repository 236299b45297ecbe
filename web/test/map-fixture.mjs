// A disk map for a run's report, made here from the images' own bytes and the
// report's sectors, in the form the core's map takes: every sector record of
// a disk track by track in stored order, then the sectors the title expects
// on the track that no record has. The page's map is tested against it while
// the core's reports have no map, and the named sectors the tests look at are
// ones whose cell cannot be read two ways.
import fs from 'node:fs';

const kTracks = 164;
const kRecordHeader = 16;

const le16 = (b, at) => b[at] | (b[at + 1] << 8);
const le32 = (b, at) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0;

// The records of one disk: [{track, record, c, h, r, n, deleted, status, data_size}].
function records(image, offset, size) {
  const out = [];
  const end = Math.min(image.length, offset + size);
  for (let track = 0; track < kTracks; ++track) {
    const start = le32(image, offset + 0x20 + 4 * track);
    if (start === 0 || offset + start + kRecordHeader > end) {
      continue;
    }
    let at = offset + start;
    const count = le16(image, at + 4);
    for (let record = 0; record < count && at + kRecordHeader <= end; ++record) {
      const dataSize = le16(image, at + 14);
      out.push({
        track, record,
        c: image[at], h: image[at + 1], r: image[at + 2], n: image[at + 3],
        deleted: image[at + 7] === 0x10,
        status: image[at + 8],
        data_size: dataSize,
      });
      at += kRecordHeader + dataSize;
    }
  }
  return out;
}

// The sectors the title expects on a disk of this kind, with their cell.
function expected(disk) {
  const out = [];
  const put = (track, rs, cell) => {
    for (const r of rs) {
      out.push({track, c: track >> 1, h: track & 1, r, n: 3, cell});
    }
  };
  const range = (a, b) => Array.from({length: b - a + 1}, (_, k) => a + k);
  if (disk.kind === 'other') {
    return out;
  }
  put(2, [1], 'L');
  if (disk.kind === 'master') {
    put(2, range(2, 5), 'P');
    for (const track of [3, 4, 5]) {
      put(track, range(1, 5), 'P');
    }
    for (const track of range(13, 17)) {
      put(track, range(1, 5), 'M');
    }
  } else if (disk.extracted) {
    for (const track of [62, 63, 64]) {
      put(track, range(1, 5), 'D');
    }
    put(65, [1, 2], 'D');
  }
  return out;
}

const kLegend = [
  ['L', 'the label sector'],
  ['P', 'PROG'],
  ['M', 'the master MUS block (its directory and MUS12 to MUS23)'],
  ['D', 'the data MUS block (its directory and MUS01 to MUS11)'],
  ['.', 'read, not used by the title'],
  ['X', 'missing: the title expects a sector here and no record has its ID'],
  ['B', 'marked bad by its status byte'],
  ['E', 'carries a deleted-data mark'],
  ['S', 'short: fewer data bytes than its size code says'],
  ['+', 'long: more data bytes than its size code says'],
  ['2', 'repeated: an earlier record of the track has the same ID'],
];

const sameId = (a, b) => a.c === b.c && a.h === b.h && a.r === b.r && a.n === b.n;

// {maps, map_legend} for the report of a run over the image files, in order.
export function mapFixture(imagePaths, report) {
  const images = imagePaths.map((p) => new Uint8Array(fs.readFileSync(p)));
  const maps = [];
  for (const disk of report.disks) {
    const image = images[disk.image - 1];
    const wanted = expected(disk);
    const delivered = report.sectors.filter((s) => s.disk === disk.index);
    const cells = [];
    const byTrack = new Map();
    for (const rec of records(image, disk.offset, disk.size)) {
      const earlier = byTrack.get(rec.track) || [];
      byTrack.set(rec.track, [...earlier, rec]);
      const marks = [];
      if (rec.status !== 0) {
        marks.push('bad');
      }
      if (rec.deleted) {
        marks.push('deleted');
      }
      if (rec.data_size < (128 << rec.n)) {
        marks.push('short');
      }
      if (rec.data_size > (128 << rec.n)) {
        marks.push('long');
      }
      const repeated = earlier.some((e) => sameId(e, rec));
      if (repeated) {
        marks.push('duplicate');
      }
      const sector = repeated ? null : delivered.find((s) => s.track === rec.track && sameId(s, rec));
      const title = wanted.find((w) => w.track === rec.track && sameId(w, rec));
      let cell = '.';
      if (title && title.cell === 'L') {
        cell = 'L';
      } else if (sector) {
        cell = sector.file === 'PROG' ? 'P' : disk.kind === 'master' ? 'M' : 'D';
      }
      const first = {bad: 'B', deleted: 'E', short: 'S', long: '+', duplicate: '2'}[marks[0]];
      cells.push({
        track: rec.track, record: rec.record, c: rec.c, h: rec.h, r: rec.r, n: rec.n,
        status: rec.status, deleted: rec.deleted, data_size: rec.data_size,
        cell: first || cell, marks,
        file: sector ? sector.file : null, offset: sector ? sector.offset : null,
        files: sector ? sector.files : [],
      });
    }
    // The sectors of the title no record has, at the end of their track.
    const withMissing = [];
    const tracks = [...new Set([...cells.map((c) => c.track), ...wanted.map((w) => w.track)])].sort((a, b) => a - b);
    for (const track of tracks) {
      withMissing.push(...cells.filter((c) => c.track === track));
      for (const w of wanted.filter((x) => x.track === track)) {
        if (!(byTrack.get(track) || []).some((rec) => sameId(rec, w))) {
          withMissing.push({
            track, record: null, c: w.c, h: w.h, r: w.r, n: w.n, status: null, deleted: false, data_size: 0,
            cell: 'X', marks: ['missing'], file: null, offset: null, files: [],
          });
        }
      }
    }
    const counts = {records: cells.length, bad: 0, deleted: 0, missing: 0, short: 0, long: 0, duplicate: 0, unused: 0, cells: {}};
    for (const c of withMissing) {
      for (const m of c.marks) {
        counts[m] += 1;
      }
      if (c.cell === '.') {
        counts.unused += 1;
      }
      counts.cells[c.cell] = (counts.cells[c.cell] || 0) + 1;
    }
    maps.push({disk: disk.index, cells: withMissing, cells_not_listed: 0, counts});
  }
  return {maps, map_legend: kLegend.map(([cell, meaning]) => ({cell, meaning}))};
}
