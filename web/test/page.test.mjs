// The web page in a real browser: headless Chromium opens the built page from
// 127.0.0.1, images are chosen with its file input, and everything the page
// offers (its messages, each file's link, the zip and the run's report) is
// compared with what the native command writes for the same images; what the
// page says of the run (its status line, each file's mark, the disk map) is
// checked against what is known of the image.
//
// Needs: the page (cmake --workflow --preset web), the native quombel-extract
// and make-demo-image (QUOMBEL_NATIVE_BIN, a folder), the npm packages of
// web/package-lock.json (QUOMBEL_WEB_DEPS) and chromium. web/test/run.sh sets
// all of that up. With QUOMBEL_SCREENSHOTS set to a folder, screenshots of
// the page at 1200 and 400 pixels wide, in English and Japanese, go there.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {after, before, test} from 'node:test';

import {fetchInPage, fflate, launchBrowser, openPage, pageDir, readResult, runCount, runImage, runNative,
        servePage, sourceDir, waitForRun} from './harness.mjs';

const nativeBin = process.env.QUOMBEL_NATIVE_BIN || path.join(sourceDir, 'build-web-native/bin');
const nativeTool = path.join(nativeBin, 'quombel-extract');
const screenshots = process.env.QUOMBEL_SCREENSHOTS;

// The page on disk, licences included. It grew past 300 KB with the
// checksums, the known-good lists and the findings' own words; what a visit
// fetches at first is less, the zip writer coming only with the first zip.
// The merge of dumps and its words are in it too, and the page's own ways
// through a run (adding images, the damaged records, names from Shift_JIS).
// The module carries none of the command's own texts (its help, usage and
// the like), 21 KB. The DAT's SHA-1s of whole images (hash-wasm, 14 KB
// with its licence) and the enlarged side took it to 369 KB; the zip
// writer bundled as zipSync alone (9 KB, not 33) brought it to 346 KB.
const kPageBudget = 360 * 1024;

let server;
let chromium;
let scratch;
const images = {};

function le32(bytes, at) {
  return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24)) >>> 0;
}

// Where disk `disk` (from 0) starts in the image file.
function diskStart(image, disk) {
  let at = 0;
  for (let k = 0; k < disk; ++k) {
    at += le32(image, at + 0x1C);
  }
  return at;
}

// Where track `track` of disk `disk` starts in the image file.
function trackStart(image, disk, track) {
  const start = diskStart(image, disk);
  return start + le32(image, start + 0x20 + 4 * track);
}

function writeImage(name, bytes) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, bytes);
  return file;
}

const kRecord = 16 + 1024;

// The image with a record taken out of a track of a disk, or a new one put
// in before record `index`: the track's record counts, the disk's later
// track entries and its size follow.
function spliceRecord(image, disk, track, index, record = null) {
  const start = diskStart(image, disk);
  const at = trackStart(image, disk, track);
  const count = image[at + 4] | (image[at + 5] << 8);
  const where = at + index * kRecord;
  const delta = record ? record.length : -kRecord;
  const out = new Uint8Array(image.length + delta);
  out.set(image.subarray(0, where));
  if (record) {
    out.set(record, where);
    out.set(image.subarray(where), where + record.length);
  } else {
    out.set(image.subarray(where + kRecord), where);
  }
  const records = count + (record ? 1 : -1);
  for (let k = 0; k < records; ++k) {
    out[at + k * kRecord + 4] = records & 0xFF;
    out[at + k * kRecord + 5] = records >> 8;
  }
  const put32 = (offset, value) => {
    for (let b = 0; b < 4; ++b) {
      out[offset + b] = (value >>> (8 * b)) & 0xFF;
    }
  };
  put32(start + 0x1C, le32(image, start + 0x1C) + delta);
  for (let t = track + 1; t < 164; ++t) {
    const entry = le32(image, start + 0x20 + 4 * t);
    if (entry !== 0) {
      put32(start + 0x20 + 4 * t, entry + delta);
    }
  }
  return out;
}

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quombel-web-test-'));
  const demoPath = path.join(scratch, 'demo.d88');
  const made = spawnSync(path.join(nativeBin, 'make-demo-image'), [demoPath]);
  assert.equal(made.status, 0, 'make-demo-image failed: ' + made.stderr);
  const demo = new Uint8Array(fs.readFileSync(demoPath));
  images.demo = demoPath;
  // The data disk's MUS block starts on its track 62, 1,040 bytes a sector
  // record. Cut inside the block's fourth sector: three sectors are read, the
  // rest of the block is zeros. Cut at the track itself: nothing of the block
  // is there, and the run stops after the master disk's files.
  const block = trackStart(demo, 1, 62);
  images.blockCut = writeImage('data-block-cut.d88', demo.subarray(0, block + 3 * kRecord + 16 + 500));
  images.blockMissing = writeImage('data-block-missing.d88', demo.subarray(0, block));
  // The master disk cut where its MUS block starts: PROG is whole, and then
  // the run stops.
  images.progOnly = writeImage('prog-only.d88', demo.subarray(0, trackStart(demo, 0, 13)));
  // PROG's run is track 2 R 2 to 5, then tracks 3 to 5 R 1 to 5. The last
  // record of track 3 gets another sector number (R 5 becomes R 0x15): the
  // run breaks off there, after 4 + 4 sectors, 8,192 of 19,456 bytes.
  const flipped = new Uint8Array(demo);
  const r5 = trackStart(demo, 0, 3) + 4 * kRecord;
  assert.deepEqual([...flipped.subarray(r5, r5 + 4)], [1, 1, 5, 3], 'track 3 R 5 where expected');
  flipped[r5 + 2] = 0x15;
  images.flipped = writeImage('prog-flipped.d88', flipped);
  // On PROG's track 4, R 3 is marked bad (status 0xA0) and R 4 deleted: all
  // of PROG is read, but the image doubts two of its sectors.
  const marked = new Uint8Array(demo);
  const track4 = trackStart(demo, 0, 4);
  marked[track4 + 2 * kRecord + 8] = 0xA0;
  marked[track4 + 3 * kRecord + 7] = 0x10;
  images.marked = writeImage('prog-marked.d88', marked);
  // The master disk alone, and the data disk alone.
  images.master = writeImage('master.d88', demo.subarray(0, diskStart(demo, 1)));
  images.data = writeImage('data.d88', demo.subarray(diskStart(demo, 1), diskStart(demo, 2)));
  // A zero-filled copy of PROG's track 4 R 1 stored before the real one:
  // the run takes the first, and the file is not whole.
  const copy = new Uint8Array(kRecord);
  copy.set(demo.subarray(trackStart(demo, 0, 4), trackStart(demo, 0, 4) + 16));
  images.repeated = writeImage('prog-repeated.d88', spliceRecord(demo, 0, 4, 0, copy));
  // PROG's track 3 R 2 taken out: the run breaks off there, the 13 sectors
  // after it still in the image.
  images.gap = writeImage('prog-gap.d88', spliceRecord(demo, 0, 3, 1));
  const zip = new Uint8Array(3000).fill(0x33);
  zip.set([0x50, 0x4B, 3, 4]);
  images.zip = writeImage('disks.d88', zip);
  images.text = writeImage('notes.txt', new TextEncoder().encode('These are not the disks.\n'.repeat(80)));
  images.tiny = writeImage('tiny.bin', Uint8Array.of(1, 2, 3));
  images.empty = writeImage('empty.d88', new Uint8Array(0));
  // Nine disks: the map's later ones are drawn as they come into view.
  images.nine = writeImage('nine.d88', Buffer.concat([demo, demo, demo]));
  // Over 2 MB, so that the page reads it as two slices at once.
  images.large = writeImage('large.d88', Buffer.concat(Array(25).fill(demo)));

  server = await servePage();
  chromium = await launchBrowser();
});

after(async () => {
  await chromium?.close();
  await server?.close();
  if (scratch) {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
});

function sameBytes(actual, expected, what) {
  assert.ok(actual !== null, `${what}: the page's link does not resolve`);
  assert.equal(actual.length, expected.length, `${what}: length`);
  assert.ok(Buffer.compare(Buffer.from(actual), Buffer.from(expected)) === 0, `${what}: bytes differ`);
}

// The native command as the page runs it: its streams and files as a plain
// run gives them, its report as a run asked for the map gives it (the page
// always asks for the map, and draws it rather than printing it).
function nativeLikePage(files) {
  const native = runNative(nativeTool, files, [], {dat: true});
  native.report = runNative(nativeTool, files, ['--map']).report;
  return native;
}

async function runBoth(page, files) {
  const native = nativeLikePage(files);
  const shown = await runImage(page, files);
  await checkAgainstNative(page, shown, files, native);
  return {shown, native};
}

// The page's result against the native command's run on the same images in
// the same order: exit status, both streams, the report, the file list and
// every file, alone and in the zip, byte for byte. The page names each image
// as the browser named the file: by default, as it is called here.
async function checkAgainstNative(page, shown, files, native = nativeLikePage(files),
                                  names = [].concat(files).map((f) => path.basename(f))) {
  assert.equal(shown.exitStatus, String(native.exitStatus), 'exit status');
  assert.equal(shown.stdout, native.stdout, 'standard output');
  // A person reads the page, so its standard error ends with the summary that
  // a terminal gets; in English the rest is the native command's, byte for
  // byte. In Japanese the tool speaks the page's language, line for line.
  const japanese = await page.$eval('html', (e) => e.lang === 'ja');
  const head = japanese ? 'まとめ: ' : 'summary: ';
  const summary = shown.stderr.split('\n').filter((l) => l.startsWith(head));
  const rest = shown.stderr.split('\n').filter((l) => !l.startsWith(head)).join('\n');
  if (japanese) {
    assert.equal(rest.split('\n').length, native.stderr.split('\n').length, 'standard error, line for line');
  } else {
    assert.equal(rest, native.stderr, 'standard error');
  }
  assert.ok(summary.length > 0, 'the summary of the run');
  shown.summary = summary;

  // The page's report is the command's: the same run of the same core over
  // the same bytes, only the images' names are the ones the browser gave.
  assert.ok(shown.report, 'report link shown');
  assert.match(shown.report.download, /\.json$/);
  const reportBytes = await fetchInPage(page, shown.report.href);
  assert.ok(reportBytes !== null, 'report link resolves');
  const report = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(reportBytes));
  assert.deepEqual(report.images.map((i) => i.path), names, 'images named in the report');
  // The page asks the core for every disk's map.
  assert.ok(Array.isArray(report.maps) && Array.isArray(report.map_legend), 'the report has the disks\' maps');
  // The command's report has the checksums its --report makes; the page's
  // module has no checksum library, and the page makes the files' own. A
  // merge's dumps are named as the images are.
  const withoutPaths = (r) => ({
    ...r, images: r.images.map((i) => ({...i, path: null})), checksums: undefined,
    ...(r.merge ? {merge: {...r.merge, dumps: r.merge.dumps.map((d) => ({...d, path: null}))}} : {}),
  });
  assert.deepEqual(withoutPaths(report), withoutPaths(native.report), 'report');

  // Once a disk of the title is found, the table lists every file of the
  // title in the report's order, each marked; only the written ones have
  // links, and they are exactly what the command wrote.
  const written = report.files.filter((f) => f.written);
  const listed = shown.files.length > 0 ? report.files : [];
  assert.deepEqual(shown.files.map((f) => f.name), listed.map((f) => f.name), 'files shown against the report');
  for (const [k, file] of shown.files.entries()) {
    const entry = listed[k];
    // A file the verdict doubts is never marked whole, bad sectors or not.
    const doubtful = entry.complete && !entry.whole;
    const state = !entry.written ? 'not-written' : doubtful ? 'doubtful' : entry.complete ? 'whole' : 'incomplete';
    assert.equal(file.state, state, `${file.name}: marked ${state}`);
    assert.equal(file.href !== null, entry.written, `${file.name}: a link when written`);
  }
  const linked = shown.files.filter((f) => f.href !== null);
  assert.deepEqual(linked.map((f) => f.name).sort(), [...native.files.keys()], 'files written');
  assert.deepEqual(linked.map((f) => f.name), written.map((f) => f.name));
  for (const file of linked) {
    const expected = native.files.get(file.name);
    assert.equal(file.size, expected.length, `${file.name}: size shown`);
    assert.equal(file.download, file.name, `${file.name}: link's download name`);
    sameBytes(await fetchInPage(page, file.href), expected, file.name);
    // Its checksums in the table, against Node's own.
    assert.equal(file.crc32, (zlib.crc32(expected) >>> 0).toString(16).padStart(8, '0'), `${file.name}: CRC32`);
    assert.equal(file.sha1, crypto.createHash('sha1').update(expected).digest('hex'), `${file.name}: SHA-1`);
  }
  if (native.files.size === 0) {
    assert.equal(shown.zip, null, 'no zip link without files');
    return native;
  }
  assert.ok(shown.zip, 'zip link shown');
  // The zip is named after the first image as the browser named it (the
  // report may name a merge, or cut a long name), cut for a file system.
  const first = shown.queue.find((q) => names.includes(q)) ?? shown.queue[0];
  assert.equal(shown.zip.download, Array.from(first.replace(/\.[^.]*$/, '')).slice(0, 120).join('') + '.zip',
               'the zip named after the first image');
  const zipBytes = await fetchInPage(page, shown.zip.href);
  assert.ok(zipBytes !== null, 'zip link resolves');
  const unzipped = fflate.unzipSync(zipBytes);
  assert.deepEqual(Object.keys(unzipped).sort(), [...native.files.keys()], 'files in the zip');
  for (const [name, expected] of native.files) {
    sameBytes(unzipped[name], expected, `${name} in the zip`);
  }
  // The page's DAT is the command's --write-dat but for the MD5s, which a
  // browser does not make.
  // Its names are the files' as the browser named them, which the command
  // got as paths.
  assert.ok(shown.dat, 'DAT link shown');
  const dat = new TextDecoder().decode(await fetchInPage(page, shown.dat.href));
  if (names.every((name, i) => name === path.basename([].concat(files)[i]))) {
    assert.equal(dat, native.dat.replace(/ md5="[0-9a-f]{32}"/g, ''), 'DAT');
  } else {
    // (the report may cut a long name; the DAT keeps it whole)
    assert.ok(dat.includes(`<game name="${names[0]}`), 'DAT names the image as the browser did');
  }
  return native;
}

async function screenshot(page, name) {
  if (screenshots) {
    fs.mkdirSync(screenshots, {recursive: true});
    await page.screenshot({path: path.join(screenshots, name), fullPage: true});
  }
}

// Everything on the page that is shown as an error or a warning.
async function warningsShown(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('.error, .warning, .state:not(.whole), [data-level="warning"], [data-level="error"]'))
                                  .filter((e) => e.getClientRects().length > 0)
                                  .map((e) => e.id || e.className || e.tagName));
}

// The map's disk brought into view, as a person scrolls to it, and its
// records, which are drawn only as a disk comes near the view.
async function diskInView(page, disk) {
  const figure = `#map .map-disk[data-disk="${disk}"]`;
  await page.$eval(figure, (e) => e.scrollIntoView());
  await page.waitForFunction((sel) => document.querySelector(`${sel} path.rec`), {timeout: 5000}, figure);
}

// A record of the map, named by disk, track and R (on the track as stored,
// or the missing one): its cell, and the details the page shows once the
// record has the focus.
async function mapRecord(page, disk, track, r, {missing = false} = {}) {
  await diskInView(page, disk);
  return page.evaluate((disk, track, r, missing) => {
    const figure = document.querySelector(`#map .map-disk[data-disk="${disk}"]`);
    const paths = Array.from(figure.querySelectorAll(`path.rec[data-track="${track}"][data-r="${r}"]`))
                      .filter((p) => (p.dataset.record === 'missing') === missing);
    if (paths.length !== 1) {
      return {found: paths.length};
    }
    const path = paths[0];
    path.focus();
    const box = figure.querySelector('.map-details');
    const field = (name) => box.querySelector(`[data-field="${name}"]`)?.textContent ?? null;
    const highlight = path.ownerSVGElement.querySelector('.rec-highlight');
    return {
      found: 1,
      cell: path.dataset.cell,
      fill: path.getAttribute('fill'),
      label: path.getAttribute('aria-label'),
      focused: document.activeElement === path,
      tabindex: path.getAttribute('tabindex'),
      highlighted: highlight.dataset.track === path.dataset.track && highlight.dataset.index === path.dataset.index &&
                   highlight.hasAttribute('d') && highlight.classList.contains('focused'),
      details: {
        cell: field('cell'), track: field('track'), place: field('place'), id: field('id'), status: field('status'),
        deleted: field('deleted'), size: field('size'), marks: field('marks'), file: field('file'),
        source: field('source'),
      },
    };
  }, disk, track, r, missing);
}

// Where on the screen the middle of a record's arc is: halfway between its
// ring's edges, at the angle halfway along it.
function pointOnRecord(path) {
  const n = path.getAttribute('d').match(/-?[\d.]+/g).map(Number);
  // M x0 y0 A R R 0 l 1 x1 y1 L x2 y2 A r r 0 l 0 x3 y3 Z
  const [x0, y0, outer, , , , , x1, y1, x2, y2, inner, , , , , x3, y3] = n;
  const angle = Math.atan2(x0 + x1 + x2 + x3, -(y0 + y1 + y2 + y3));
  const radius = (outer + inner) / 2;
  const svg = path.ownerSVGElement;
  const p = svg.createSVGPoint();
  p.x = radius * Math.sin(angle);
  p.y = -radius * Math.cos(angle);
  const screen = p.matrixTransform(path.getScreenCTM());
  return {x: screen.x, y: screen.y};
}

test('the page asks for nothing but its own files and stays within its size', async () => {
  let total = 0;
  for (const name of fs.readdirSync(pageDir)) {
    total += fs.statSync(path.join(pageDir, name)).size;
  }
  assert.ok(total <= kPageBudget, `page is ${total} bytes, more than ${kPageBudget}`);
  for (const needed of ['index.html', 'app.js', 'map.js', 'strings.js', 'style.css', 'quombel.js', 'quombel.wasm',
                        'fflate.js', 'crc32.js', 'sha1.js', 'lists.js', 'zoom.js']) {
    assert.ok(fs.existsSync(path.join(pageDir, needed)), needed);
  }

  const {page, requests, problems} = await openPage(chromium.browser, server.origin);
  // Each library the page ships is credited with a link to its licence, which is there.
  const credited = await page.$$eval('#footer a', (links) => links.map((a) => a.getAttribute('href')));
  assert.deepEqual(credited, ['fflate-LICENSE.txt', 'crc-32-LICENSE.txt', 'hash-wasm-LICENSE.txt']);
  for (const licence of credited) {
    assert.ok(fs.existsSync(path.join(pageDir, licence)), licence);
  }
  await runImage(page, images.demo);
  for (const url of requests) {
    assert.ok(url.startsWith(server.origin + '/') || url.startsWith('blob:' + server.origin + '/'),
              `request outside the page's host: ${url}`);
  }
  assert.deepEqual(problems, [], 'errors or warnings in the console');
  await page.close();
});

test('the demonstration image: done, every file whole, no warning anywhere, the map drawn', async () => {
  const {page, problems} = await openPage(chromium.browser, server.origin, {viewport: {width: 1200, height: 900}});
  const {shown, native} = await runBoth(page, images.demo);
  assert.equal(native.exitStatus, 0);
  assert.equal(native.files.size, 24);
  assert.match(shown.messages, /DISK 1 \(MASTER DISK\) を認識しました\./);
  assert.match(shown.messages, /USER DISK を認識しました\./);
  assert.equal(shown.status, 'Done: all 24 files are complete.');
  assert.equal(shown.statusLevel, '');
  assert.ok(shown.files.every((f) => f.state === 'whole' && f.stateText === '✓Whole'), 'every file marked whole');
  assert.deepEqual(await warningsShown(page), [], 'warning styling on a clean run');
  // The verdict has the focus, and the messages are open on a wide screen.
  assert.equal(shown.focused, 'status');
  assert.equal(await page.$eval('#messages-part', (e) => e.open), true);
  // The files come before the tool's messages.
  assert.ok(await page.evaluate(() => document.getElementById('files-part').compareDocumentPosition(
      document.getElementById('messages-part')) & Node.DOCUMENT_POSITION_FOLLOWING));

  // Three disks, two sides each; the legend has each cell with its
  // character.
  assert.deepEqual(await page.$$eval('#map .map-disk', (l) => l.map((e) => e.dataset.disk)), ['1', '2', '3']);
  assert.equal(await page.$$eval('#map svg.disc', (l) => l.length), 6);
  const legend = await page.$$eval('#map .map-legend li', (l) => l.map((e) => e.querySelector('.cell-char').textContent));
  assert.deepEqual(legend, ['L', 'P', 'M', 'D', '.', 'p', 'm', 'd', 'X', 'B', 'E', 'S', '+', '2']);

  const label = await mapRecord(page, 1, 2, 1);
  assert.equal(label.cell, 'L');
  assert.match(label.details.cell, /L the label sector/);
  assert.equal(label.details.id, 'C 1 H 0 R 1 N 3');
  assert.equal(label.details.track, '2 (cylinder 1, side 0)');
  assert.equal(label.details.place, 'record 1 of 5');
  assert.equal(label.details.status, '0 (0x00) (good)');
  assert.equal(label.details.deleted, 'no');
  assert.equal(label.details.size, '1,024 bytes (1,024 for N 3)');
  assert.equal(label.details.file, 'no file');
  assert.ok(label.focused && label.tabindex === '0' && label.highlighted, 'focus ring on the focused record');

  const prog = await mapRecord(page, 1, 2, 2);
  assert.equal(prog.cell, 'P');
  assert.equal(prog.details.file, 'PROG, bytes 0 to 1,023 (1,024 bytes)');
  // The master MUS block's first sector holds its directory, then MUS12.
  const master = await mapRecord(page, 1, 13, 1);
  assert.equal(master.cell, 'M');
  assert.match(master.details.file, /^MUS12, bytes 0 to /);
  const dataBlock = await mapRecord(page, 2, 62, 1);
  assert.equal(dataBlock.cell, 'D');
  assert.match(dataBlock.details.file, /^MUS01, bytes 0 to 699 \(700 bytes\)MUS02, bytes 0 to /);
  // The user disk is announced, not cut: its block is read by nothing.
  assert.equal((await mapRecord(page, 3, 62, 1)).cell, '.');
  // A different colour for each kind, and a pattern besides for most.
  assert.notEqual(label.fill, prog.fill);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the map is reached by keyboard and steps by arrow keys, buttons and taps', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await runBoth(page, images.demo);
  // From the legend on, Tab reaches the button that enlarges the first side,
  // then the first disc's one record in the tab order: the first record of
  // its outermost track.
  await page.focus('#map-part h3');
  await page.evaluate(() => document.querySelector('#map .map-legend').setAttribute('tabindex', '-1'));
  await page.focus('#map .map-legend');
  const opener = () => page.evaluate(() => document.activeElement.matches('.disc-title .zoom-open') &&
                                           document.activeElement.closest('.disc-box').querySelector('svg').dataset.side);
  await page.keyboard.press('Tab');
  assert.equal(await opener(), '0');
  await page.keyboard.press('Tab');
  const here = () => page.evaluate(() => {
    const e = document.activeElement;
    const box = e.closest('.map-disk')?.querySelector('[data-field="id"]');
    return {track: e.dataset.track, r: e.dataset.r, side: e.closest('svg')?.dataset.side, id: box?.textContent};
  });
  assert.deepEqual(await here(), {track: '2', r: '1', side: '0', id: 'C 1 H 0 R 1 N 3'});
  await page.keyboard.press('ArrowRight');
  assert.deepEqual(await here(), {track: '2', r: '2', side: '0', id: 'C 1 H 0 R 2 N 3'});
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  assert.deepEqual(await here(), {track: '2', r: '5', side: '0', id: 'C 1 H 0 R 5 N 3'});
  // Inwards, to the next track of this side that has records.
  await page.keyboard.press('ArrowDown');
  assert.deepEqual(await here(), {track: '4', r: '5', side: '0', id: 'C 2 H 0 R 5 N 3'});
  await page.keyboard.press('ArrowUp');
  assert.equal((await here()).track, '2');
  // Tab leaves the disc for the other side's, past its button.
  await page.keyboard.press('Tab');
  assert.equal(await opener(), '1');
  await page.keyboard.press('Tab');
  assert.deepEqual(await here(), {track: '3', r: '1', side: '1', id: 'C 1 H 1 R 1 N 3'});
  // The buttons step through the disk's records in the map's order.
  await page.click('#map .map-disk[data-disk="1"] .map-step [data-action="next"]');
  assert.deepEqual(await here(), {track: '3', r: '2', side: '1', id: 'C 1 H 1 R 2 N 3'});
  // A tap on a record too thin for a finger enlarges its side, the record
  // chosen there; back on the disc, it has the focus. A click chooses it on
  // the disc.
  const at = async (selector) => {
    const handle = await page.$(selector);
    await handle.evaluate((e) => e.scrollIntoView({block: 'center'}));
    return handle.evaluate(pointOnRecord);
  };
  const record = '#map .map-disk[data-disk="2"] path.rec[data-track="63"][data-r="3"]';
  let point = await at(record);
  await page.touchscreen.tap(point.x, point.y);
  assert.deepEqual(await page.evaluate(() => [document.activeElement.getAttribute('aria-label'),
                                              document.activeElement.closest('.zoomed')?.querySelector('svg').dataset.side]),
                   ['Track 63, R 3: D in the data MUS block', '1']);
  await page.keyboard.press('Escape');
  assert.deepEqual(await here(), {track: '63', r: '3', side: '1', id: 'C 31 H 1 R 3 N 3'});
  await page.keyboard.press('ArrowRight');
  point = await at(record);
  await page.mouse.click(point.x, point.y);
  assert.deepEqual(await here(), {track: '63', r: '3', side: '1', id: 'C 31 H 1 R 3 N 3'});
  assert.equal(await page.$$eval('#map .zoomed', (l) => l.length), 0, 'a click enlarges nothing');
  // Pointing at a record shows its details while the pointer is there.
  point = await at('#map .map-disk[data-disk="2"] path.rec[data-track="62"][data-r="2"]');
  await page.mouse.move(point.x, point.y);
  assert.equal(await page.$eval('#map .map-disk[data-disk="2"] [data-field="id"]', (e) => e.textContent),
               'C 31 H 0 R 2 N 3');
  await page.close();
});

// Records on a ring are a few pixels wide: the damaged ones are also a list
// of buttons, and the details go where the eye is, beside the discs on a
// wide screen, under the disc tapped on a narrow one.
test('the damaged records are listed, "next problem" steps through them, and the details are where the eye is', async () => {
  for (const width of [1200, 390]) {
    const {page} = await openPage(chromium.browser, server.origin, {viewport: {width, height: 900}});
    await runImage(page, images.marked);
    const disk = '#map .map-disk[data-disk="1"]';
    const id = () => page.$eval(`${disk} [data-field="id"]`, (e) => e.textContent);
    assert.deepEqual(await page.$$eval(`${disk} .map-problems button`, (l) => l.map((e) => e.textContent)),
                     ['Track 4, R 3: B marked bad by its status byte', 'Track 4, R 4: E carries a deleted-data mark']);
    assert.equal(await page.$$eval('#map .map-disk[data-disk="2"] .map-problems', (l) => l.length), 0,
                 'no list for a sound disk');
    // (pressed from the page: a disk out of view takes its true height only
    // once scrolled to, which moves a button away from under the pointer)
    const press = (action) => page.$eval(`${disk} [data-action="${action}"]`, (b) => b.click());
    await press('next-problem');
    assert.equal(await id(), 'C 2 H 0 R 3 N 3');
    await press('next-problem');
    assert.equal(await id(), 'C 2 H 0 R 4 N 3');
    await press('next-problem');
    assert.equal(await id(), 'C 2 H 0 R 3 N 3', 'round to the first');
    await press('previous-problem');
    assert.equal(await id(), 'C 2 H 0 R 4 N 3');
    await press('next');
    assert.equal(await id(), 'C 2 H 0 R 5 N 3', 'the plain step goes on from there');
    await page.$eval(`${disk} .map-problems li:first-child button`, (b) => b.click());
    assert.equal(await id(), 'C 2 H 0 R 3 N 3');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.r), '3', 'the record has the focus');

    const layout = await page.evaluate((sel) => {
      const rect = (e) => e.getBoundingClientRect().toJSON();
      const figure = document.querySelector(sel);
      const main = document.querySelector('main');
      const holders = [...figure.querySelectorAll('.disc-box')];
      const box = figure.querySelector('.map-details');
      return {
        main: rect(main), padding: parseFloat(getComputedStyle(main).paddingRight), figure: rect(figure),
        sides: holders.map(rect), box: rect(box), boxAfterSide0: box.previousElementSibling === holders[0],
        buttons: [...figure.querySelectorAll('.map-step button, .map-problems button')].map((b) => b.getBoundingClientRect().height),
        scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
      };
    }, disk);
    assert.ok(layout.buttons.every((h) => h >= 24), `buttons ${layout.buttons} pixels high at ${width}`);
    assert.ok(layout.figure.right <= layout.main.right - layout.padding + 0.5 && layout.figure.left >= layout.main.left,
              `the map within the page's column at ${width}`);
    assert.ok(layout.scroll <= layout.client, `page ${layout.scroll} pixels wide at ${width}`);
    if (width === 1200) {
      assert.ok(layout.box.left >= layout.sides[1].right && layout.box.top < layout.sides[1].bottom,
                'the details beside the discs');
    } else {
      assert.ok(layout.boxAfterSide0 && layout.box.top >= layout.sides[0].bottom &&
                layout.box.top - layout.sides[0].bottom < 40, 'the details under the disc tapped');
    }
    // The side enlarged by its button, at the record chosen on the disc:
    // the details stay beside on a wide screen, and go under its row on a
    // narrow one.
    await page.$eval(`${disk} .zoom-open`, (b) => b.click());
    assert.deepEqual(await page.evaluate((sel) => {
      const box = document.querySelector(`${sel} .map-details`);
      return [document.activeElement.getAttribute('aria-label'),
              box.parentNode.matches('.map-panel') ? 'beside' : box.previousElementSibling.matches('.zoom-row') ? 'under' : '?'];
    }, disk), ['Track 4, R 3: B marked bad by its status byte', width === 1200 ? 'beside' : 'under']);
    await page.close();
  }
});

// On a phone a ring is two or three pixels wide: a tap enlarges the side,
// each of its records a button a finger can hit, told as the disc tells it.
test('a side enlarged on a narrow screen: targets of 24 pixels, the disc\'s details under the row, keys, the way back, both languages', async () => {
  const context = await chromium.browser.createBrowserContext();
  const {page, problems} = await openPage(context, server.origin,
                                          {languages: ['en-US'], viewport: {width: 390, height: 844, hasTouch: true, isMobile: true}});
  await runImage(page, images.marked);
  const disk = '#map .map-disk[data-disk="1"]';
  const fields = () => page.$eval(`${disk} .map-details dl`, (dl) => Object.fromEntries(
      [...dl.querySelectorAll('dd')].map((dd) => [dd.dataset.field, dd.textContent])));
  const onDisc = [];
  for (const r of [3, 4]) {
    await mapRecord(page, 1, 4, r);
    onDisc.push({label: await page.evaluate(() => document.activeElement.getAttribute('aria-label')), details: await fields()});
  }
  const chosen = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.closest('.zoom') ? e.getAttribute('aria-label') : null;
  });
  const handle = await page.$(`${disk} path.rec[data-track="4"][data-r="3"]`);
  await handle.evaluate((e) => e.scrollIntoView({block: 'center'}));
  const point = await handle.evaluate(pointOnRecord);
  await page.touchscreen.tap(point.x, point.y);

  // The tapped record is chosen, with the details the disc gives it, right
  // under its row.
  assert.equal(await chosen(), onDisc[0].label);
  assert.deepEqual(await fields(), onDisc[0].details);
  const layout = await page.evaluate((sel) => {
    const figure = document.querySelector(sel);
    const rect = (e) => e.getBoundingClientRect();
    const cell = document.activeElement;
    const box = figure.querySelector('.map-details');
    return {
      disc: figure.querySelector('svg.disc').getClientRects().length,
      sizes: [...figure.querySelectorAll('.zoom button, .zoom-open')].filter((b) => b.getClientRects().length > 0)
                 .map((b) => [b.textContent || b.getAttribute('aria-label'), Math.min(rect(b).width, rect(b).height)]),
      cells: figure.querySelectorAll('.zoom-cells button').length,
      records: figure.querySelectorAll('svg.disc[data-side="0"] path.rec').length,
      underRow: box.previousElementSibling === cell.closest('.zoom-row') && rect(box).top - rect(cell).bottom < 12,
      scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
    };
  }, disk);
  assert.equal(layout.disc, 0, 'the disc gives way to the enlarged side');
  assert.equal(layout.cells, layout.records, 'a button for each record of side 0');
  assert.ok(layout.sizes.length > layout.cells, 'the buttons measured');
  for (const [what, size] of layout.sizes) {
    assert.ok(size >= 24, `${what}: ${size} pixels`);
  }
  assert.ok(layout.underRow, 'the details under the row');
  assert.ok(layout.scroll <= layout.client, `page ${layout.scroll} pixels wide`);

  // Along the row, to the rows around it, and back to the disc.
  await page.keyboard.press('ArrowRight');
  assert.equal(await chosen(), onDisc[1].label);
  assert.deepEqual(await fields(), onDisc[1].details);
  await page.keyboard.press('ArrowDown');
  assert.equal(await chosen(), 'Track 14, R 4: M in the master MUS block');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await chosen(), 'Track 2, R 4: P cut into PROG');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowRight');
  assert.equal(await chosen(), 'Track 4, R 1: P cut into PROG', 'round the row');
  await page.keyboard.press('Escape');
  const onTheDisc = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.matches('path.rec') && e.getClientRects().length > 0 ? `${e.dataset.track}/${e.dataset.r}` : null;
  });
  assert.equal(await onTheDisc(), '4/1');
  // Enter on a record of the disc enlarges the side too.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  assert.equal(await chosen(), 'Track 4, R 2: P cut into PROG');
  // A record chosen on the other side leaves none marked here; the focus
  // back here chooses this one again.
  for (let k = 0; k < 2; ++k) {
    await page.$eval(`${disk} [data-action="previous"]`, (b) => b.click());
  }
  assert.equal(await onTheDisc(), '3/5');
  assert.equal(await page.$$eval(`${disk} .zoom .chosen`, (l) => l.length), 0);
  await page.focus(`${disk} .zoom-cells [tabindex="0"]`);
  assert.equal(await chosen(), 'Track 4, R 1: P cut into PROG');
  assert.equal(await page.$eval(`${disk} .zoom .chosen`, (e) => e === document.activeElement), true);
  assert.equal((await fields()).id, 'C 2 H 0 R 1 N 3');
  await page.keyboard.press('ArrowRight');

  // The language switch words the enlarged side anew, still enlarged at
  // the record chosen.
  await page.$eval('.lang [data-lang="ja"]', (b) => b.click());
  const again = (back) => page.waitForFunction((sel, text) => document.querySelector(`${sel} .zoom-back`)?.textContent === text,
                                               {timeout: 5000}, disk, back);
  await again('ディスクの図に戻る');
  const zoomed = () => page.evaluate((sel) => {
    const zoom = document.querySelector(`${sel} .zoomed .zoom`);
    return zoom && {back: zoom.querySelector('.zoom-back').textContent, chosen: zoom.querySelector('.chosen').getAttribute('aria-label'),
                    id: document.querySelector(`${sel} [data-field="id"]`).textContent,
                    deleted: document.querySelector(`${sel} [data-field="deleted"]`).textContent};
  }, disk);
  assert.deepEqual(await zoomed(), {back: 'ディスクの図に戻る', chosen: 'トラック 4 R 2: P PROG に使用', id: 'C 2 H 0 R 2 N 3', deleted: 'なし'});
  assert.deepEqual(await englishShown(page), [], 'English left on the Japanese page');
  await page.$eval('.lang [data-lang="en"]', (b) => b.click());
  await again('Back to the disc');
  // "Next problem", pressed far under the rows, brings the record chosen
  // into sight.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await page.$eval(`${disk} [data-action="next-problem"]`, (b) => b.click());
  assert.equal(await chosen(), onDisc[0].label);
  assert.ok(await page.evaluate(() => {
    const r = document.activeElement.getBoundingClientRect();
    return r.top >= 0 && r.bottom <= window.innerHeight;
  }), 'the record chosen in sight');
  await page.$eval(`${disk} .zoom-back`, (b) => b.click());
  assert.equal(await zoomed(), null);
  assert.equal(await onTheDisc(), '4/3');
  // A new run shows its sides as discs.
  await page.$eval(`${disk} .zoom-open`, (b) => b.click());
  await runImage(page, images.marked);
  await diskInView(page, 1);
  assert.equal(await page.$$eval('#map .zoomed', (l) => l.length), 0);
  assert.deepEqual(problems, []);
  await context.close();
});

test('PROG with one sector ID changed: incomplete, and the map shows where', async () => {
  const {page} = await openPage(chromium.browser, server.origin, {viewport: {width: 1200, height: 900}});
  const {shown, native} = await runBoth(page, images.flipped);
  assert.equal(native.exitStatus, 0);
  assert.equal(shown.status, 'Incomplete: PROG, 11,264 of 19,456 bytes missing (sector track 3, C 1, H 1, R 5, N 3 of disk 1 is missing); ' +
                             'of those, 1,024 are absent from the image and 10,240 are there but were not reached after it.');
  assert.equal(shown.statusLevel, 'warning');
  assert.equal(shown.focused, 'status');
  const prog = shown.files.find((f) => f.name === 'PROG');
  assert.equal(prog.state, 'incomplete');
  assert.equal(prog.stateText, '⚠Incomplete: 11,264 of 19,456 bytes missing, written as zeros');
  assert.ok(shown.files.filter((f) => f.name !== 'PROG').every((f) => f.state === 'whole'));

  // The record with the changed ID is read but used by nothing; the sector
  // PROG wanted there is missing, at the end of its track.
  const changed = await mapRecord(page, 1, 3, 0x15);
  assert.equal(changed.cell, '.');
  assert.equal(changed.details.id, 'C 1 H 1 R 21 N 3');
  assert.equal(changed.details.place, 'record 5 of 6');
  const missing = await mapRecord(page, 1, 3, 5, {missing: true});
  assert.equal(missing.cell, 'X');
  assert.match(missing.details.cell, /X missing: the title expects a sector here/);
  assert.equal(missing.details.place, 'no record: the title expects this sector here');
  assert.equal(missing.details.id, 'C 1 H 1 R 5 N 3');
  assert.equal(missing.details.status, '—');
  assert.equal(missing.details.file, 'no file');
  assert.ok(missing.highlighted, 'focus ring');
  // PROG's sectors before the break went into it.
  assert.equal((await mapRecord(page, 1, 3, 4)).details.file, 'PROG, bytes 7,168 to 8,191 (1,024 bytes)');
  await screenshot(page, 'flipped-1200-en.png');
  await page.close();
});

test('sectors the image marks bad or deleted: the file is read, and the page says it is in doubt', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const {shown} = await runBoth(page, images.marked);
  assert.equal(shown.status, 'PROG: 2 sectors are marked bad or deleted.');
  assert.equal(shown.statusLevel, 'warning');
  assert.equal(shown.files[0].state, 'doubtful');
  assert.equal(shown.files[0].stateText,
               '⚠Every byte read, but in doubt: see the verdict above⚠1 sector marked bad⚠1 sector with a deleted-data mark');
  const bad = await mapRecord(page, 1, 4, 3);
  assert.equal(bad.cell, 'B');
  assert.equal(bad.details.status, '160 (0xA0) (marked bad)');
  assert.equal(bad.details.marks, 'marked bad');
  assert.equal(bad.details.file, 'PROG, bytes 11,264 to 12,287 (1,024 bytes)');
  const deleted = await mapRecord(page, 1, 4, 4);
  assert.equal(deleted.cell, 'E');
  assert.equal(deleted.details.deleted, 'yes');
  assert.notEqual(bad.fill, deleted.fill);
  await page.close();
});

// The page words the report's reasons by their codes alone.
test('a sector ID recorded twice, a gap in PROG and a ZIP archive, each said from the report\'s codes', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  let {shown, native} = await runBoth(page, images.repeated);
  assert.equal(native.exitStatus, 0);
  assert.deepEqual(native.report.verdict.reasons.map((r) => r.code), ['sector_repeated']);
  assert.equal(shown.statusLevel, 'warning');
  assert.equal(shown.status, 'PROG: sector track 4, C 2, H 0, R 1, N 3 of disk 1 is recorded 2 times and the copies differ; ' +
                             'the first copy was used.');
  const prog = shown.files.find((f) => f.name === 'PROG');
  assert.equal(prog.state, 'doubtful');
  assert.equal(prog.stateText, '⚠Every byte read, but in doubt: see the verdict above');

  ({shown, native} = await runBoth(page, images.gap));
  assert.deepEqual(native.report.verdict.reasons.map((r) => r.code), ['files_incomplete']);
  assert.equal(shown.status, 'Incomplete: PROG, 14,336 of 19,456 bytes missing (sector track 3, C 1, H 1, R 2, N 3 of disk 1 is ' +
                             'missing); of those, 1,024 are absent from the image and 13,312 are there but were not reached after it.');

  ({shown, native} = await runBoth(page, images.zip));
  assert.deepEqual(native.report.verdict.reasons.map((r) => r.code), ['not_d88']);
  assert.equal(shown.statusLevel, 'error');
  assert.equal(shown.status, 'disks.d88 is not a D88 image (it is a ZIP archive: unpack it first); nothing was written.');
  assert.equal(shown.filesHidden, true);
  assert.equal(await page.$eval('#map-part', (e) => e.hidden), true, 'no map of a disk made up');
  await page.close();
});

test('a data disk cut inside its MUS block: the files it reaches are incomplete', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const {shown, native} = await runBoth(page, images.blockCut);
  assert.equal(native.exitStatus, 0);
  assert.match(native.stderr, /^warning: data MUS block: only \d+ of 17408 bytes/m);
  assert.ok(shown.summary.some((l) => /the rest are zeros/.test(l)), 'summary names the cut file');
  assert.equal(shown.status, 'Incomplete: MUS05–MUS11, 9,507 of 9,653 bytes missing (sector track 62, C 31, H 0, R 4, N 3 of disk 2 is short). ' +
                             'The image is cut short: the last 14,044 bytes of disk 2 are missing.');
  assert.equal(shown.statusLevel, 'warning');
  const cut = shown.files.filter((f) => f.state === 'incomplete').map((f) => f.name);
  assert.deepEqual(cut, ['MUS05', 'MUS06', 'MUS07', 'MUS08', 'MUS09', 'MUS10', 'MUS11']);
  // The image is cut short, which the page says in its own words.
  assert.match(await page.$eval('#problems', (e) => e.textContent),
               /^data-block-cut\.d88: disk 2 is cut short, its last [\d,]+ bytes are missing\./);
  // The streams interleave in the order the tool wrote them, as on a
  // terminal.
  assert.match(shown.messages,
               /DISK 2 \(DATA DISK\) を認識しました\.\nwarning: data MUS block: [^\n]*\ncutting \.\.\. MUS01\n/);
  await page.close();
});

test('a run that stops says why, and how many files it wrote before, in the singular too', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  let {shown, native} = await runBoth(page, images.blockMissing);
  assert.equal(native.exitStatus, 1);
  assert.match(native.stderr, /^error: data MUS block: 0 of 17408 bytes/m);
  assert.equal(native.files.size, 13);
  assert.equal(shown.statusLevel, 'error');
  assert.equal(shown.status,
               'Not written: MUS01–MUS11, as the data MUS block could not be read (sector track 62, C 31, H 0, R 1, N 3 of disk 2 is missing). ' +
               'The image is cut short: the last 17,680 bytes of disk 2 are missing. The 13 files written before it stopped are below.');
  assert.equal(shown.files.filter((f) => f.state === 'not-written').length, 11);

  ({shown, native} = await runBoth(page, images.progOnly));
  assert.equal(native.files.size, 1);
  assert.equal(shown.status,
               'Not written: MUS12–MUS23, as the master MUS block could not be read (sector track 13, C 6, H 1, R 1, N 3 of disk 1 ' +
               'is missing). Not written: MUS01–MUS11, as the run stopped before it reached a data or user disk. The image is cut ' +
               'short: the last 26,000 bytes of disk 1 are missing. The 1 file written before it stopped is below.');
  assert.equal(await page.$eval('#zip', (e) => e.textContent), 'The 1 file as a .zip (' +
               (await page.$eval('#zip', (e) => e.textContent)).match(/\(([\d,]+) bytes\)/)[1] + ' bytes)');
  await page.close();
});

test('files that are no image of the title give a plain error', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  for (const image of [images.text, images.tiny, images.empty]) {
    const {shown} = await runBoth(page, image);
    assert.equal(shown.exitStatus, '0');
    assert.equal(shown.statusIsError, true, path.basename(image));
    const said = {[images.text]: 'is not a D88 image (it is a text file)', [images.tiny]: 'is not a D88 image',
                  [images.empty]: 'is empty'}[image];
    assert.equal(shown.status, `${path.basename(image)} ${said}; nothing was written.`);
    assert.equal(shown.filesHidden, true);
  }
  const {shown} = await runBoth(page, [images.text, images.tiny]);
  assert.equal(shown.status, 'None of the images is a D88 image; nothing was written.');
  await page.close();
});

test('two images chosen at once run as one, in the order chosen, and again in a changed order', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  let {shown, native} = await runBoth(page, [images.master, images.data]);
  assert.deepEqual(shown.queue, ['master.d88', 'data.d88']);
  assert.equal(native.files.size, 24);
  assert.equal(shown.status, 'Done: all 24 files are complete.');
  assert.equal(await page.$eval('#result-title', (e) => e.textContent), 'Result for 2 images read as one');
  assert.deepEqual(await page.$$eval('#map .map-disk', (l) => l.map((e) => e.dataset.disk)), ['1', '2']);
  assert.match(shown.messages, /^DISK 1 \(MASTER DISK\)[^]*DISK 2 \(DATA DISK\)/);

  // The first image one down, by keyboard: the list changes, the result is
  // of the order before until the run is made again.
  assert.equal(await page.$('#rerun:not([hidden])'), null);
  await page.focus('#queue-list li:first-child [data-action="down"]');
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.$$eval('#queue-list .queue-name', (l) => l.map((e) => e.textContent)),
                   ['data.d88', 'master.d88']);
  // The focus went down with the image.
  assert.equal(await page.evaluate(() => document.activeElement.closest('li').querySelector('.queue-name').textContent),
               'master.d88');
  assert.equal(await page.$eval('#queue-changed', (e) => e.hidden), false);
  const before = await runCount(page);
  const reordered = nativeLikePage([images.data, images.master]);
  await page.focus('#rerun');
  await page.keyboard.press('Enter');
  await waitForRun(page, before);
  shown = await readResult(page);
  await checkAgainstNative(page, shown, [images.data, images.master], reordered);
  assert.match(shown.messages, /^DISK 2 \(DATA DISK\)[^]*DISK 1 \(MASTER DISK\)/);
  assert.equal(await page.$eval('#queue-changed', (e) => e.hidden), true);

  // Taken off the list, the master disk is not read.
  await page.click('#queue-list li:last-child [data-action="remove"]');
  assert.deepEqual(await page.$$eval('#queue-list .queue-name', (l) => l.map((e) => e.textContent)), ['data.d88']);
  const again = await runCount(page);
  await page.click('#rerun');
  await waitForRun(page, again);
  shown = await readResult(page);
  await checkAgainstNative(page, shown, [images.data]);
  assert.equal(shown.status, 'Not written: PROG and MUS12–MUS23, as no master disk was found.');
  await page.close();
});

test('images added to the list are read after those there, once asked for', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  let {shown} = await runBoth(page, [images.master]);
  assert.equal(shown.zip.download, 'master.zip');
  const input = await page.$('#add-image');
  await input.uploadFile(images.data);
  assert.deepEqual(await page.$$eval('#queue-list .queue-name', (l) => l.map((e) => e.textContent)),
                   ['master.d88', 'data.d88']);
  // The result stays that of the master disk alone until the run is made.
  assert.equal(await page.$eval('#queue-changed', (e) => e.hidden), false);
  assert.equal((await readResult(page)).files.filter((f) => f.href !== null).length, 13);
  const before = await runCount(page);
  await page.click('#rerun');
  await waitForRun(page, before);
  shown = await readResult(page);
  await checkAgainstNative(page, shown, [images.master, images.data]);
  assert.equal(shown.status, 'Done: all 24 files are complete.');
  assert.equal(shown.zip.download, 'master.zip');
  await page.close();
});

test('opened as a file, the page says plainly how to open it', async () => {
  const page = await chromium.browser.newPage();
  await page.goto('file://' + path.join(pageDir, 'index.html'), {waitUntil: 'load'});
  await page.waitForFunction(() => document.getElementById('status').dataset.level === 'error');
  assert.match(await page.$eval('#status', (e) => e.textContent),
               /^Opened as a file, this page cannot run its tool: browsers allow that only from a web server\. .*python3 -m http\.server/);
  await page.close();
});

test('two dumps merged: each sector from the one that holds it good, and the merged image to save', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  // One dump lacks track 3's R 5; the other holds it, but marks two sectors
  // of track 4 bad or deleted, which the first holds good.
  const files = [images.flipped, images.marked];
  const before = await runCount(page);
  await (await page.$('#image')).uploadFile(...files);
  await waitForRun(page, before);
  assert.equal(await page.$eval('#merged-part', (e) => e.hidden), true, 'no merged image without a merge');
  assert.equal(await page.$eval('#merge-choice', (e) => e.hidden), false, 'a merge offered for two images');
  await page.click('#merge');
  const again = await runCount(page);
  await page.click('#rerun');
  await waitForRun(page, again);
  const shown = await readResult(page);
  const native = runNative(nativeTool, files, ['--merge']);
  native.report = runNative(nativeTool, files, ['--merge', '--map']).report;
  await checkAgainstNative(page, shown, files, native, ['(merged dumps)']);
  assert.equal(shown.status, 'Done: all 24 files are complete.');
  assert.ok(shown.summary.includes('summary: merged 2 dumps: disk 1 (master disk) from 2 copies, ' +
                                   'disk 2 (data disk) from 2 copies, disk 3 (user disk) from 2 copies'),
            shown.summary.join('\n'));
  assert.ok(shown.summary.some((l) => /^summary: repaired: disk 1 \(master disk\), sector track 3, C 1, H 1, R 5/.test(l)),
            shown.summary.join('\n'));

  // The merged image is the one --write-image writes.
  const written = path.join(scratch, 'merged.d88');
  runNative(nativeTool, files, ['--merge', '--write-image', written]);
  assert.equal(await page.$eval('#merged-part', (e) => e.hidden), false);
  sameBytes(await fetchInPage(page, await page.$eval('#merged', (e) => e.href)),
            new Uint8Array(fs.readFileSync(written)), 'merged image');

  // The map says where the repaired sector came from.
  const repaired = await mapRecord(page, 1, 3, 5);
  assert.equal(repaired.found, 1);
  assert.equal(repaired.details.source, 'dump 2, prog-marked.d88');
  await page.close();
});

// Links cost the browser a blob each, and the zip its making: nothing is
// made until a link is about to be used, and then only that link's; the
// DAT's link too, once it is there. The zip
// says its size before it is made, and is as large as it says.
test('each link, the report\'s, the DAT\'s and the zip are made when first about to be used', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await page.evaluate(() => {
    const make = URL.createObjectURL;
    window.blobsMade = 0;
    URL.createObjectURL = (blob) => {
      ++window.blobsMade;
      return make.call(URL, blob);
    };
  });
  const before = await runCount(page);
  await (await page.$('#image')).uploadFile(images.master);
  await waitForRun(page, before);
  const state = () => page.evaluate(() => ({
    made: window.blobsMade,
    prog: document.querySelector('#files tr[data-file="PROG"] a').getAttribute('href'),
    mus: document.querySelector('#files tr[data-file="MUS12"] a').getAttribute('href'),
    zip: document.getElementById('zip').getAttribute('href'),
    report: document.getElementById('report').getAttribute('href'),
    dat: document.getElementById('dat').getAttribute('href'),
  }));
  assert.deepEqual(await state(), {made: 0, prog: '#', mus: '#', zip: '#', report: '#', dat: '#'});
  await page.hover('#files tr[data-file="PROG"] a');
  const hovered = await state();
  assert.equal(hovered.made, 1);
  assert.match(hovered.prog, /^blob:/);
  assert.equal(hovered.mus, '#');
  await page.focus('#files tr[data-file="PROG"] a');
  assert.equal((await state()).made, 1, 'made once');

  const shown = await readResult(page);
  const zipText = await page.$eval('#zip', (e) => e.textContent);
  const zipBytes = await fetchInPage(page, shown.zip.href);
  assert.equal(zipText, `All 13 files as one .zip (${zipBytes.length.toLocaleString('en')} bytes)`);
  const native = runNative(nativeTool, images.master);
  const unzipped = fflate.unzipSync(zipBytes);
  for (const [name, expected] of native.files) {
    sameBytes(unzipped[name], expected, `${name} in the zip`);
  }
  await page.close();
});

// The map costs what is looked at: no disk is drawn before the result is on
// the screen; the first three get their discs and steps right after it, for
// the keyboard, and every disk its records only as it comes near the view.
test('the map makes its first disks ready after the result is painted, and draws records when scrolled near', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await page.evaluate(() => {
    new MutationObserver(() => {
      if (window.firstDiscAt === undefined && document.querySelector('#map svg.disc')) {
        window.firstDiscAt = performance.now();
      }
    }).observe(document.getElementById('map'), {childList: true, subtree: true});
  });
  await runImage(page, images.nine);
  const drawn = () => page.$$eval('#map .map-disk', (l) => l.map((e) => [e.querySelectorAll('svg.disc').length,
                                                                          e.querySelectorAll('path.rec').length > 0,
                                                                          e.querySelectorAll('.map-step button').length > 0]));
  const ready = [2, false, true];
  const caption = [0, false, false];
  assert.deepEqual(await drawn(), [ready, ready, ready, caption, caption, caption, caption, caption, caption]);
  const [painted, firstDisc] = await page.evaluate(
      () => [performance.getEntriesByName('result-painted')[0].startTime, window.firstDiscAt]);
  assert.ok(firstDisc >= painted, `a disc drawn at ${firstDisc} ms, the result painted at ${painted} ms`);
  // Every disk has its caption all along.
  assert.equal((await page.$$eval('#map .map-disk figcaption', (l) => l.map((e) => e.textContent)))[8],
               'Disk 9: user disk “USER”');
  // A step asked for draws the disk's records wherever the disk is.
  await page.$eval('#map .map-disk[data-disk="2"] [data-action="next"]', (b) => b.click());
  assert.deepEqual((await drawn())[1], [2, true, true]);
  await page.$eval('#map .map-disk[data-disk="9"]', (e) => e.scrollIntoView());
  await page.waitForFunction(() => document.querySelectorAll('#map .map-disk[data-disk="9"] path.rec').length > 0);
  const after = await drawn();
  assert.deepEqual(after[8], [2, true, true]);
  assert.ok(after.some((d) => !d[1]), `only the disks near the view drawn: ${JSON.stringify(after)}`);
  await page.close();
});

// A quick run's result takes the last one's place at once, with nothing in
// between; a slow read says so, the last result gone meanwhile. (Reads are
// slowed down here: by 25 ms, a frame or more but less than the page waits
// before it says it is reading, then by 300 ms.)
test('the last result stays until the next one, unless the reading is long enough to be seen', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await runImage(page, images.demo);
  await page.evaluate(() => {
    const stream = Blob.prototype.stream;
    Blob.prototype.stream = function () {
      const inner = stream.call(this).getReader();
      let first = true;
      return new ReadableStream({
        async pull(c) {
          if (first) {
            first = false;
            await new Promise((resolve) => setTimeout(resolve, window.readDelay));
          }
          const r = await inner.read();
          if (r.done) {
            c.close();
          } else {
            c.enqueue(r.value);
          }
        },
      });
    };
  });
  const runSlowed = async (delay) => {
    await page.evaluate((ms) => {
      window.readDelay = ms;
      window.seen = [];
      const look = () => {
        window.seen.push({hidden: document.getElementById('result').hidden,
                          status: document.getElementById('status').textContent});
        window.watching = requestAnimationFrame(look);
      };
      look();
    }, delay);
    const {shown} = await runBoth(page, images.demo);
    assert.equal(shown.status, 'Done: all 24 files are complete.');
    return page.evaluate(() => {
      cancelAnimationFrame(window.watching);
      return window.seen;
    });
  };
  let frames = await runSlowed(25);
  assert.ok(frames.length > 2, `${frames.length} frames`);
  assert.ok(frames.every((f) => !f.hidden && !f.status.startsWith('Reading')), JSON.stringify(frames));
  frames = await runSlowed(300);
  assert.ok(frames.some((f) => f.hidden && f.status === 'Reading demo.d88…'), JSON.stringify(frames));
  await page.close();
});

// A large image is read as slices at once, each through a buffer kept for
// the next run: one that fails is said, the others stop, and the next run
// reads the image whole and right, the failed slice's buffer being gone.
test('a slice of a large image that cannot be read is said, and the next run reads it right', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await runImage(page, images.large);
  await page.evaluate(() => {
    const stream = Blob.prototype.stream;
    let slices = 0;
    Blob.prototype.stream = function () {
      if (++slices === 2) {
        return new ReadableStream({type: 'bytes', pull(c) {
          c.error(new Error('the disk went away'));
        }});
      }
      return stream.call(this);
    };
    window.restoreStream = () => {
      Blob.prototype.stream = stream;
    };
  });
  const failed = await runImage(page, images.large);
  assert.equal(failed.status, 'Could not read large.d88: the disk went away');
  assert.equal(failed.statusIsError, true);
  await page.evaluate(() => window.restoreStream());
  const {shown} = await runBoth(page, images.large);
  assert.equal(shown.files.length, 24);
  await page.close();
});

test('each run shows nothing of the one before', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  let previous = null;
  for (const image of [images.demo, images.blockMissing, images.demo, images.text, images.blockCut,
                       images.blockCut]) {
    const shown = await runImage(page, image);
    // Equal to a native run on this image alone: no file, message or zip
    // entry of an earlier run.
    await checkAgainstNative(page, shown, image);
    if (previous !== null) {
      for (const link of [...previous.files.map((f) => f.href), previous.zip?.href, previous.report?.href]) {
        if (link) {
          assert.equal(await fetchInPage(page, link), null, `old link still resolves: ${link}`);
        }
      }
    }
    previous = shown;
  }
  await page.close();
});

// Drops the files on the page under the given names, and waits for the run
// to be shown.
async function dropImages(page, files, names = files.map((f) => path.basename(f))) {
  const before = await runCount(page);
  const payload = files.map((f, k) => ({b64: fs.readFileSync(f).toString('base64'), name: names[k]}));
  await page.evaluate((payload) => {
    const transfer = new DataTransfer();
    for (const {b64, name} of payload) {
      const raw = atob(b64);
      const data = new Uint8Array(raw.length);
      for (let k = 0; k < raw.length; ++k) {
        data[k] = raw.charCodeAt(k);
      }
      transfer.items.add(new File([data], name));
    }
    const zone = document.getElementById('drop');
    zone.dispatchEvent(new DragEvent('dragenter', {bubbles: true, dataTransfer: transfer}));
    zone.dispatchEvent(new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: transfer}));
  }, payload);
  await waitForRun(page, before);
  return readResult(page);
}

test('images dropped on the page run as ones chosen with the file input', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const shown = await dropImages(page, [images.master, images.data]);
  await checkAgainstNative(page, shown, [images.master, images.data]);
  assert.deepEqual(shown.queue, ['master.d88', 'data.d88']);
  assert.equal(await page.$eval('#drop', (e) => e.classList.contains('over')), false);
  await page.close();
});

// A DAT or a checksum list dropped with the image: each file marked against
// the set that names it, the result first in the status line; a list that
// cannot be read is said with its line, and the files are there all the same.
test('known-good lists chosen with the image mark each file and lead the status line', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const native = runNative(nativeTool, images.demo, [], {dat: true});
  const dat = writeImage('demo.dat', native.dat);
  let shown = await runImage(page, [images.demo, dat]);
  assert.match(shown.status, /^All 24 files match the known-good set demo of demo\.dat\. /);
  assert.equal(shown.statusLevel, '');
  assert.ok(shown.files.every((f) => f.known === 'matches'), 'every file marked as matching');

  const mus05 = native.files.get('MUS05');
  const crc = (zlib.crc32(mus05) >>> 0).toString(16).padStart(8, '0');
  const wrong = writeImage('wrong.dat', native.dat.replace(`name="MUS05" size="${mus05.length}" crc="${crc}"`,
                                                           `name="MUS05" size="${mus05.length}" crc="00000000"`));
  shown = await runImage(page, [images.demo, wrong]);
  assert.match(shown.status, /^23 of the 24 files match the known-good set demo of wrong\.dat\. /);
  assert.equal(shown.statusLevel, 'warning');
  assert.deepEqual(shown.files.filter((f) => f.known !== 'matches').map((f) => [f.name, f.known]), [['MUS05', 'differs']]);

  const sums = [...native.files].map(([name, bytes]) => crypto.createHash('sha1').update(bytes).digest('hex') + '  ' + name);
  const list = writeImage('good.sha1', sums.join('\n') + '\n');
  shown = await runImage(page, [images.demo, list]);
  assert.match(shown.status, /^All 24 files match the known-good set good\.sha1 of good\.sha1\. /);

  const broken = writeImage('broken.sha1', sums[0] + '\n' + 'abc123  MUS01\n');
  shown = await runImage(page, [images.demo, broken]);
  assert.match(shown.status, /^The list broken\.sha1 cannot be read \(line 2\): a SHA1 checksum is 40 hexadecimal digits\. /);
  assert.equal(shown.files.filter((f) => f.href !== null).length, 24, 'the files are there all the same');
  await page.close();
});

test('the report names the image as the browser named its file, Japanese too', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const japanese = writeImage('ゲームのディスク #1.d88', fs.readFileSync(images.demo));
  await checkAgainstNative(page, await runImage(page, japanese), japanese);
  // A name longer than the module takes is cut between characters, never
  // inside one: 'ディスク' is 3 bytes a character in UTF-8, and 1,024 bytes
  // hold 341 of them.
  const long = 'ディスク'.repeat(100) + '.d88';
  await checkAgainstNative(page, await dropImages(page, [images.demo], [long]), images.demo, undefined,
                           [long.slice(0, 341)]);
  await page.close();
});

// Text on the page that is English prose: three words of Latin letters in a
// row, outside the tool's own messages, file names and codes.
async function englishShown(page) {
  return page.evaluate(() => {
    const found = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      if (parent.closest('#messages, code, .queue-name, [lang="en"], script, style') || parent.getClientRects().length === 0) {
        continue;
      }
      if (/[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}/.test(node.textContent)) {
        found.push(node.textContent.trim());
      }
    }
    for (const e of document.querySelectorAll('[aria-label], [title]')) {
      const text = e.getAttribute('aria-label') || e.getAttribute('title');
      if (/[A-Za-z]{2,} [A-Za-z]{2,} [A-Za-z]{2,}/.test(text) && !e.closest('[lang="en"]')) {
        found.push(text);
      }
    }
    return found;
  });
}

test('with Japanese preferred the page is in Japanese; the switch changes it and is remembered', async () => {
  const context = await chromium.browser.createBrowserContext();
  try {
    const {page} = await openPage(context, server.origin, {languages: ['ja-JP', 'ja', 'en-US']});
    assert.equal(await page.$eval('html', (e) => e.lang), 'ja');
    assert.equal(await page.title(), 'quombel-extract: D88 イメージからファイルを取り出す（ブラウザ内で処理）');
    assert.equal(await page.$eval('#status', (e) => e.textContent), '準備ができました。イメージを選んでください。');
    assert.equal(await page.$eval('label[for="image"]', (e) => e.textContent), 'D88 イメージを選ぶ');
    assert.equal(await page.$eval('.lang [data-lang="ja"]', (e) => e.getAttribute('aria-pressed')), 'true');

    let {shown} = await runBoth(page, images.flipped);
    assert.equal(shown.status, 'PROG が不完全です: 19,456 バイト中 11,264 バイトが欠けています（ディスク 1 の トラック 3、C 1 H 1 R 5 N 3 ' +
                               'のセクタがありません）。うち 1,024 バイトはイメージになく、10,240 バイトはイメージにありますが途切れた後なので' +
                               '読んでいません。');
    assert.equal(shown.files[0].stateText, '⚠不完全: 19,456 バイト中 11,264 バイトが欠けています（0 で埋めてあります）');
    assert.equal(shown.files[1].stateText, '✓完全');
    assert.deepEqual(await page.$$eval('#files th', (l) => l.map((e) => e.textContent)),
                     ['ファイル', 'サイズ（バイト）', '状態', 'CRC32', 'SHA-1', '照合', '保存']);
    const missing = await mapRecord(page, 1, 3, 5, {missing: true});
    assert.equal(missing.details.place, 'レコードなし（このセクタがここにあるはずです）');
    assert.equal(missing.details.track, '3（シリンダ 1、サイド 1）');
    assert.equal((await mapRecord(page, 1, 2, 2)).details.file, 'PROG の 0〜1,023 バイト目（1,024 バイト）');
    // The tool speaks the page's language too, to the summary.
    assert.doesNotMatch(shown.stderr, /^warning: /m);
    assert.match(shown.stderr, /^まとめ: /m);
    assert.deepEqual(await englishShown(page), [], 'English left on the Japanese page');

    // Other runs in Japanese: many files, a stop, no image of the title.
    ({shown} = await runBoth(page, images.blockMissing));
    assert.equal(shown.status, 'MUS01–MUS11 は書き出していません: データの MUS ブロックを読めませんでした（ディスク 2 の ' +
                               'トラック 62、C 31 H 0 R 1 N 3 のセクタがありません）。イメージが途中で切れていて、ディスク 2 の' +
                               '末尾の 17,680 バイトがありません。止まる前に書き出した 13 個のファイルは下にあります。');
    assert.deepEqual(await englishShown(page), [], 'English left on the Japanese page');
    ({shown} = await runBoth(page, [images.data]));
    assert.equal(shown.status, 'PROG、MUS12–MUS23 は書き出していません: マスターディスクが見つかりません。');
    ({shown} = await runBoth(page, images.demo));
    assert.equal(shown.status, '完了: 24 個のファイルがすべて完全にそろいました。');
    const demoInJapanese = shown.stderr;
    assert.deepEqual(await englishShown(page), [], 'English left on the Japanese page');

    // The switch turns the whole page, the result and the tool's messages
    // included, to English, as the command words them...
    const reworded = await page.evaluate(() => Number(document.body.dataset.reworded || 0));
    await page.click('.lang [data-lang="en"]');
    assert.equal(await page.$eval('html', (e) => e.lang), 'en');
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Done: all 24 files are complete.');
    await page.waitForFunction((n) => Number(document.body.dataset.reworded || 0) > n, {}, reworded);
    const inEnglish = await readResult(page);
    assert.equal(inEnglish.stderr.split('\n').filter((l) => !l.startsWith('summary: ')).join('\n'),
                 nativeLikePage(images.demo).stderr, 'the tool\'s messages in English');
    assert.notEqual(demoInJapanese, inEnglish.stderr);
    assert.equal(await page.$eval('#files tbody tr td:nth-child(3)', (e) => e.textContent), '✓Whole');
    assert.equal(await page.$eval('#map-part h3', (e) => e.textContent), 'Disk map');
    // ...and the page keeps it, though the browser still prefers Japanese.
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => !document.getElementById('image').disabled);
    assert.equal(await page.$eval('#status', (e) => e.textContent), 'Ready: choose one or more images.');
    assert.equal(await page.$eval('.lang [data-lang="en"]', (e) => e.getAttribute('aria-pressed')), 'true');
    await page.click('.lang [data-lang="ja"]');
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => !document.getElementById('image').disabled);
    assert.equal(await page.$eval('#status', (e) => e.textContent), '準備ができました。イメージを選んでください。');
    await page.close();

    // A browser that prefers English gets English.
    const english = await openPage(chromium.browser, server.origin, {languages: ['en-GB', 'ja']});
    assert.equal(await english.page.$eval('html', (e) => e.lang), 'en');
    assert.equal(await english.page.$eval('#status', (e) => e.textContent), 'Ready: choose one or more images.');
    await english.page.close();
  } finally {
    await context.close();
  }
});

test('at 400 pixels wide nothing runs off the side, and the messages are folded', async () => {
  const {page} = await openPage(chromium.browser, server.origin, {viewport: {width: 400, height: 800}});
  const {shown} = await runBoth(page, images.flipped);
  assert.equal(shown.focused, 'status');
  assert.equal(await page.$eval('#messages-part', (e) => e.open), false);
  const [scroll, client] = await page.evaluate(() => [document.documentElement.scrollWidth,
                                                       document.documentElement.clientWidth]);
  assert.equal(client, 400);
  assert.ok(scroll <= client, `page is ${scroll} pixels wide`);
  const discs = await page.$$eval('#map svg.disc', (l) => l.map((e) => e.getBoundingClientRect().width));
  assert.ok(discs.every((w) => w >= 300 && w <= 400), `discs ${discs}`);
  await page.close();
});

test('screenshots at 1200 and 390 pixels wide, in English and in Japanese', {skip: !screenshots}, async () => {
  for (const [lang, languages] of [['en', ['en-US']], ['ja', ['ja-JP', 'ja']]]) {
    for (const width of [1200, 390]) {
      const context = await chromium.browser.createBrowserContext();
      const {page} = await openPage(context, server.origin, {languages, viewport: {width, height: 900}});
      await runBoth(page, images.flipped);
      await mapRecord(page, 1, 3, 5, {missing: true});
      await screenshot(page, `flipped-${width}-${lang}.png`);
      // The map where the record was chosen, as the eye meets it.
      await page.$eval('#map .map-disk[data-disk="1"] [data-action="next-problem"]', (b) => b.click());
      await page.evaluate(() => document.activeElement.scrollIntoView({block: 'center'}));
      await page.screenshot({path: path.join(screenshots, `flipped-${width}-${lang}-map.png`)});
      // The side enlarged at the record the disc shows.
      await page.$eval('#map .map-disk[data-disk="1"] .disc-box:has(svg[data-side="1"]) .zoom-open', (b) => b.click());
      await page.screenshot({path: path.join(screenshots, `flipped-${width}-${lang}-zoom.png`)});
      await runBoth(page, [images.master, images.data]);
      await mapRecord(page, 1, 2, 2);
      await screenshot(page, `two-images-${width}-${lang}.png`);
      await page.close();
      await context.close();
    }
  }
});

test('the page works offline once loaded', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await page.setOfflineMode(true);
  const shown = await runImage(page, images.demo);
  const native = await checkAgainstNative(page, shown, images.demo);
  assert.equal(native.files.size, 24);
  await page.close();
});

// --- Counts and lists the page words itself ---------------------------------
// Two files are two names, not a range; each mark's count is its own.

test('two incomplete files are named, not given as a range', async () => {
  const demo = new Uint8Array(fs.readFileSync(images.demo));
  // The data disk cut 6,896 bytes before its end: MUS10 and MUS11 lose bytes.
  const file = writeImage('data-end-cut.d88', demo.subarray(0, diskStart(demo, 2) - 6896));
  const {page} = await openPage(chromium.browser, server.origin);
  const {shown} = await runBoth(page, file);
  assert.equal(shown.status, 'Incomplete: MUS10 and MUS11, 2,471 of 3,243 bytes missing (sector track 64, C 32, H 0, R 1, N 3 ' +
                             'of disk 2 is short). The image is cut short: the last 6,896 bytes of disk 2 are missing.');
  assert.deepEqual(shown.files.filter((f) => f.state === 'incomplete').map((f) => f.name), ['MUS10', 'MUS11']);
  await page.close();
});

test('a file\'s bad and deleted sectors are counted apart', async () => {
  const demo = new Uint8Array(fs.readFileSync(images.demo));
  // PROG's track 4: R 2 and R 3 marked bad, R 4 deleted.
  const track4 = trackStart(demo, 0, 4);
  demo[track4 + 1 * kRecord + 8] = 0xA0;
  demo[track4 + 2 * kRecord + 8] = 0xA0;
  demo[track4 + 3 * kRecord + 7] = 0x10;
  const file = writeImage('prog-two-bad.d88', demo);
  const {page} = await openPage(chromium.browser, server.origin);
  const {shown} = await runBoth(page, file);
  assert.equal(shown.status, 'PROG: 3 sectors are marked bad or deleted.');
  assert.equal(shown.files[0].stateText, '⚠Every byte read, but in doubt: see the verdict above⚠2 sectors marked bad⚠1 sector with a deleted-data mark');
  await page.close();
});
