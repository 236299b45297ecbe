// Times the web page beside the native command on the same images, in one
// run: for each image, pairs of a native run (the command as a process,
// its files written into a scratch folder in memory) and a page run (the
// image chosen with the file input of an open page, the module warm), one
// after the other. The page marks its own moments: 'file-to-result', from
// the file input's change event to the result and the zip link being in the
// page, 'file-to-painted', to the first frame drawn with them, and
// 'file-to-dat', to the DAT's link, which comes after. Beside
// the medians, the ratio to the native run's median, the renderer's peak
// memory once the page is open, after its first run of that image and over
// all its runs (a fresh browser for each image; the VmHWM of the largest of
// its renderer processes, the page's: the others are smaller, and none is
// added to another), and the bytes
// the page fetched to open and to run the image. The first run's peak is
// what one run costs; the peak over many runs adds what the collector has
// not yet taken of the runs before. Asserts nothing.
// Usage: node bench/web.mjs RUNS NATIVE_TOOL IMAGE...  (bench/web.sh sets it up)
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {performance} from 'node:perf_hooks';

import {launchBrowser, openPage, pageDir, runImage, servePage} from '../web/test/harness.mjs';

const [runsArg, nativeTool, ...imagePaths] = process.argv.slice(2);
const runs = Number(runsArg);
if (!(runs > 0) || !nativeTool || imagePaths.length === 0) {
  console.error('usage: node bench/web.mjs RUNS NATIVE_TOOL IMAGE...');
  process.exit(1);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

const scratchRoot = fs.mkdtempSync(path.join(fs.existsSync('/dev/shm') ? '/dev/shm' : os.tmpdir(), 'quombel-web-bench-'));

function timeNative(image) {
  const dir = fs.mkdtempSync(path.join(scratchRoot, 'run-'));
  const start = performance.now();
  const r = spawnSync(nativeTool, ['--', image], {cwd: dir});
  const ms = performance.now() - start;
  fs.rmSync(dir, {recursive: true, force: true});
  if (r.status === null || r.status > 1) {
    throw new Error(`${image}: the native command failed: ${r.stderr}`);
  }
  return ms;
}

async function timePage(page, image) {
  const shown = await runImage(page, image);
  if (!shown.zip) {
    throw new Error(`${image}: no zip link: ${shown.status}`);
  }
  const painted = await page.waitForFunction(
      () => performance.getEntriesByName('file-to-painted').map((e) => e.duration)[0], {timeout: 60000});
  const dat = await page.waitForFunction(
      () => performance.getEntriesByName('file-to-dat').map((e) => e.duration)[0], {timeout: 60000});
  return {ready: shown.timing, painted: await painted.jsonValue(), dat: await dat.jsonValue()};
}

// The highest resident set any renderer of the browser reached.
function rendererPeakKb(browserPid) {
  let peak = 0;
  for (const pid of fs.readdirSync('/proc').filter((e) => /^\d+$/.test(e))) {
    try {
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      const parent = Number(/^PPid:\s+(\d+)/m.exec(status)[1]);
      if (!cmdline.includes('--type=renderer') || !isDescendant(parent, browserPid)) {
        continue;
      }
      peak = Math.max(peak, Number(/^VmHWM:\s+(\d+)/m.exec(status)[1]));
    } catch {
      // gone meanwhile
    }
  }
  return peak;
}

function isDescendant(pid, ancestor) {
  for (let k = 0; pid > 1 && k < 8; ++k) {
    if (pid === ancestor) {
      return true;
    }
    try {
      pid = Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
    } catch {
      return false;
    }
  }
  return pid === ancestor;
}

// The bytes of the page's own files among the requests.
function fetchedBytes(origin, requests) {
  let total = 0;
  for (const url of requests) {
    if (!url.startsWith(origin + '/')) {
      continue;
    }
    const rel = new URL(url).pathname === '/' ? 'index.html' : new URL(url).pathname.slice(1);
    const file = path.join(pageDir, rel);
    if (fs.existsSync(file)) {
      total += fs.statSync(file).size;
    }
  }
  return total;
}

const server = await servePage();
const rows = [];
try {
  for (const image of imagePaths) {
    const chromium = await launchBrowser();
    try {
      const opened = await openPage(chromium.browser, server.origin);
      const {page} = opened;
      const onOpen = fetchedBytes(server.origin, opened.requests);
      const openKb = rendererPeakKb(chromium.browser.process().pid);
      const native = [];
      const ready = [];
      const painted = [];
      const dat = [];
      let oneRunKb = 0;
      for (let k = 0; k < 3; ++k) {
        timeNative(image);
        await timePage(page, image);  // warm-up
        if (k === 0) {
          oneRunKb = rendererPeakKb(chromium.browser.process().pid);
        }
      }
      const withRun = fetchedBytes(server.origin, opened.requests);
      for (let k = 0; k < runs; ++k) {
        native.push(timeNative(image));
        const p = await timePage(page, image);
        ready.push(p.ready);
        painted.push(p.painted);
        dat.push(p.dat);
      }
      const nativeMs = median(native);
      rows.push({
        name: path.basename(image),
        size: fs.statSync(image).size,
        n: runs,
        native: nativeMs,
        ready: median(ready),
        painted: median(painted),
        dat: median(dat),
        openMb: openKb / 1024,
        oneRunMb: oneRunKb / 1024,
        peakMb: rendererPeakKb(chromium.browser.process().pid) / 1024,
        onOpen,
        withRun,
      });
      await page.close();
    } finally {
      await chromium.close();
    }
  }
} finally {
  await server.close();
  fs.rmSync(scratchRoot, {recursive: true, force: true});
}

console.log('| image | bytes | runs | native (ms) | page, ready (ms) | × native | page, painted (ms) | × native | ' +
            'DAT there (ms) | renderer, opened (MB) | after one run (MB) | peak over the runs (MB) | fetched to open (bytes) | and to run (bytes) |');
console.log('|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|');
for (const r of rows) {
  console.log(`| ${r.name} | ${r.size} | ${r.n} | ${r.native.toFixed(2)} | ${r.ready.toFixed(1)} | ` +
              `${(r.ready / r.native).toFixed(1)} | ${r.painted.toFixed(1)} | ${(r.painted / r.native).toFixed(1)} | ` +
              `${r.dat.toFixed(1)} | ${r.openMb.toFixed(0)} | ${r.oneRunMb.toFixed(0)} | ${r.peakMb.toFixed(0)} | ${r.onOpen} | ${r.withRun} |`);
}
