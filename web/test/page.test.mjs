// The web page in a real browser: headless Chromium opens the built page from
// 127.0.0.1, images are chosen with its file input, and everything the page
// offers (its messages, each file's link, the zip and the run's report) is
// compared with what the native command writes for the same image.
//
// Needs: the page (cmake --workflow --preset web), the native quombel-extract
// and make-demo-image (QUOMBEL_NATIVE_BIN, a folder), the npm packages of
// web/package-lock.json (QUOMBEL_WEB_DEPS) and chromium. web/test/run.sh sets
// all of that up.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {fetchInPage, fflate, launchBrowser, openPage, pageDir, readResult, runImage, runNative,
        servePage, sourceDir} from './harness.mjs';

const nativeBin = process.env.QUOMBEL_NATIVE_BIN || path.join(sourceDir, 'build-web-native/bin');
const nativeTool = path.join(nativeBin, 'quombel-extract');
const screenshots = process.env.QUOMBEL_SCREENSHOTS;

const kPageBudget = 300 * 1024;

let server;
let chromium;
let scratch;
const images = {};

function le32(bytes, at) {
  return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24)) >>> 0;
}

// Where track `track` of the second disk starts in the image file.
function secondDiskTrack(image, track) {
  const second = le32(image, 0x1C);
  return second + le32(image, second + 0x20 + 4 * track);
}

function writeImage(name, bytes) {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, bytes);
  return file;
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
  const block = secondDiskTrack(demo, 62);
  images.blockCut = writeImage('data-block-cut.d88', demo.subarray(0, block + 3 * 1040 + 16 + 500));
  images.blockMissing = writeImage('data-block-missing.d88', demo.subarray(0, block));
  images.text = writeImage('notes.txt', new TextEncoder().encode('These are not the disks.\n'.repeat(80)));
  images.tiny = writeImage('tiny.bin', Uint8Array.of(1, 2, 3));
  images.empty = writeImage('empty.d88', new Uint8Array(0));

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

// The page's result for the image against the native command's run on it:
// exit status, both streams, the report, the file list and every file, alone
// and in the zip, byte for byte. The page names the image as the browser
// named the file: by default, as it is called here.
async function checkAgainstNative(page, shown, image, name = path.basename(image)) {
  const native = runNative(nativeTool, image);
  assert.equal(shown.exitStatus, String(native.exitStatus), 'exit status');
  assert.equal(shown.stdout, native.stdout, 'standard output');
  // A person reads the page, so its standard error ends with the summary that
  // a terminal gets; the rest is the native command's, byte for byte.
  const summary = shown.stderr.split('\n').filter((l) => l.startsWith('summary: '));
  const rest = shown.stderr.split('\n').filter((l) => !l.startsWith('summary: ')).join('\n');
  assert.equal(rest, native.stderr, 'standard error');
  assert.ok(summary.length > 0, 'the summary of the run');
  shown.summary = summary;

  // The page's report is the command's: the same run of the same core over
  // the same bytes, only the image's name is the one the browser gave.
  assert.ok(shown.report, 'report link shown');
  assert.match(shown.report.download, /\.json$/);
  const reportBytes = await fetchInPage(page, shown.report.href);
  assert.ok(reportBytes !== null, 'report link resolves');
  const report = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(reportBytes));
  assert.equal(report.images[0].path, name, 'image named in the report');
  const withoutPaths = (r) => ({...r, images: r.images.map((i) => ({...i, path: null}))});
  assert.deepEqual(withoutPaths(report), withoutPaths(native.report), 'report');

  // The table lists what the report says was written, in its order, and no
  // more; that is exactly what the command wrote.
  const written = report.files.filter((f) => f.written);
  assert.deepEqual(shown.files.map((f) => f.name), written.map((f) => f.name),
                   'files shown against the report');
  assert.deepEqual(shown.files.map((f) => f.name).sort(), [...native.files.keys()], 'files written');
  for (const [k, file] of shown.files.entries()) {
    assert.equal(file.complete, String(written[k].complete), `${file.name}: marked complete or not`);
    if (!written[k].complete) {
      assert.ok(file.state.includes(written[k].why), `${file.name}: why it is incomplete`);
    }
  }
  for (const file of shown.files) {
    const expected = native.files.get(file.name);
    assert.equal(file.size, expected.length, `${file.name}: size shown`);
    assert.equal(file.download, file.name, `${file.name}: link's download name`);
    sameBytes(await fetchInPage(page, file.href), expected, file.name);
  }
  if (native.files.size === 0) {
    assert.equal(shown.zip, null, 'no zip link without files');
    return native;
  }
  assert.ok(shown.zip, 'zip link shown');
  assert.match(shown.zip.download, /\.zip$/);
  const zipBytes = await fetchInPage(page, shown.zip.href);
  assert.ok(zipBytes !== null, 'zip link resolves');
  const unzipped = fflate.unzipSync(zipBytes);
  assert.deepEqual(Object.keys(unzipped).sort(), [...native.files.keys()], 'files in the zip');
  for (const [name, expected] of native.files) {
    sameBytes(unzipped[name], expected, `${name} in the zip`);
  }
  return native;
}

async function screenshot(page, name) {
  if (screenshots) {
    fs.mkdirSync(screenshots, {recursive: true});
    await page.screenshot({path: path.join(screenshots, name), fullPage: true});
  }
}

test('the page asks for nothing but its own files and stays within its size', async () => {
  let total = 0;
  for (const name of fs.readdirSync(pageDir)) {
    total += fs.statSync(path.join(pageDir, name)).size;
  }
  assert.ok(total <= kPageBudget, `page is ${total} bytes, more than ${kPageBudget}`);
  for (const needed of ['index.html', 'app.js', 'style.css', 'quombel.js', 'quombel.wasm', 'fflate.js']) {
    assert.ok(fs.existsSync(path.join(pageDir, needed)), needed);
  }

  const {page, requests, problems} = await openPage(chromium.browser, server.origin);
  await runImage(page, images.demo);
  for (const url of requests) {
    assert.ok(url.startsWith(server.origin + '/') || url.startsWith('blob:' + server.origin + '/'),
              `request outside the page's host: ${url}`);
  }
  assert.deepEqual(problems, [], 'errors or warnings in the console');
  await page.close();
});

test('the demonstration image gives exactly the files the command line writes', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const shown = await runImage(page, images.demo);
  const native = await checkAgainstNative(page, shown, images.demo);
  assert.equal(native.exitStatus, 0);
  assert.equal(native.files.size, 24);
  assert.match(shown.messages, /DISK 1 \(MASTER DISK\) を認識しました\./);
  assert.match(shown.messages, /USER DISK を認識しました\./);
  assert.equal(shown.statusIsError, false);
  // Every file whole: the summary on standard error is no warning.
  assert.equal(shown.status, 'Done: 24 files, 47,293 bytes.');
  assert.ok(shown.files.every((f) => f.state === 'complete'), 'every file marked complete');
  await screenshot(page, 'demo.png');
  await page.close();
});

test('a data disk cut inside its MUS block warns and pads with zeros, as on the command line',
     async () => {
       const {page} = await openPage(chromium.browser, server.origin);
       const shown = await runImage(page, images.blockCut);
       const native = await checkAgainstNative(page, shown, images.blockCut);
       assert.equal(native.exitStatus, 0);
       assert.match(native.stderr, /^warning: data MUS block: only \d+ of 17408 bytes/m);
       assert.ok(shown.summary.some((l) => /the rest are zeros/.test(l)), 'summary names the cut file');
       assert.match(shown.status, /with warnings/);
       // The files the cut reaches are marked so in the table, and only they.
       const cut = shown.files.filter((f) => f.complete === 'false').map((f) => f.name);
       assert.deepEqual(cut, ['MUS05', 'MUS06', 'MUS07', 'MUS08', 'MUS09', 'MUS10', 'MUS11']);
       assert.match(shown.files.find((f) => f.name === 'MUS05').state,
                    /^incomplete: only \d+ of 1088 bytes read, the rest are zeros$/);
       // The streams interleave in the order the tool wrote them, as on a
       // terminal.
       assert.match(shown.messages,
                    /DISK 2 \(DATA DISK\) を認識しました\.\nwarning: data MUS block: [^\n]*\ncutting \.\.\. MUS01\n/);
       await screenshot(page, 'block-cut.png');
       await page.close();
     });

test('a run that fails shows the tool\'s error and the files written before it', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const shown = await runImage(page, images.blockMissing);
  const native = await checkAgainstNative(page, shown, images.blockMissing);
  assert.equal(native.exitStatus, 1);
  assert.match(native.stderr, /^error: data MUS block: 0 of 17408 bytes/m);
  assert.equal(native.files.size, 13);
  assert.equal(shown.statusIsError, true);
  assert.match(shown.status, /failed/);
  await screenshot(page, 'failed.png');
  await page.close();
});

test('files that are no image of the title give a plain error', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  for (const image of [images.text, images.tiny, images.empty]) {
    const shown = await runImage(page, image);
    await checkAgainstNative(page, shown, image);
    assert.equal(shown.exitStatus, '0');
    assert.equal(shown.statusIsError, true, path.basename(image));
    assert.match(shown.status, /No disk of the title was found/);
    assert.equal(shown.filesHidden, true);
  }
  await screenshot(page, 'no-image.png');
  await page.close();
});

test('each image chosen after another shows nothing of the one before', async () => {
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

// Drops the image on the page as a file of the given name, and waits for the
// run to be shown.
async function dropImage(page, image, name) {
  const before = await page.evaluate(() => Number(document.body.dataset.runs || 0));
  const bytes = fs.readFileSync(image).toString('base64');
  await page.evaluate((b64, name) => {
    const raw = atob(b64);
    const data = new Uint8Array(raw.length);
    for (let k = 0; k < raw.length; ++k) {
      data[k] = raw.charCodeAt(k);
    }
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], name));
    const zone = document.getElementById('drop');
    zone.dispatchEvent(new DragEvent('dragenter', {bubbles: true, dataTransfer: transfer}));
    zone.dispatchEvent(new DragEvent('drop', {bubbles: true, cancelable: true, dataTransfer: transfer}));
  }, bytes, name);
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, {}, before);
  return readResult(page);
}

test('an image dropped on the page runs as one chosen with the file input', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  const shown = await dropImage(page, images.blockCut, path.basename(images.blockCut));
  await checkAgainstNative(page, shown, images.blockCut);
  assert.equal(await page.$eval('#drop', (e) => e.classList.contains('over')), false);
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
  await checkAgainstNative(page, await dropImage(page, images.demo, long), images.demo, long.slice(0, 341));
  await page.close();
});

test('the page works offline once loaded', async () => {
  const {page} = await openPage(chromium.browser, server.origin);
  await page.setOfflineMode(true);
  const shown = await runImage(page, images.demo);
  const native = await checkAgainstNative(page, shown, images.demo);
  assert.equal(native.files.size, 24);
  await page.close();
});
