// Times the web page from an image being chosen to its zip link being there,
// for each image given: RUNS times in one open page (the module loaded and
// warm), and RUNS / 5 times as the first image of a freshly opened page. The
// page marks both moments itself (performance.measure 'file-to-result', from
// the file input's change event to the result and zip link being in the
// page); beside it, the time seen from outside, from handing the file to the
// input to the zip link being found, which adds the browser driver's round
// trips. Prints medians; asserts nothing.
// Usage: node bench/web.mjs RUNS IMAGE...  (bench/web.sh sets it up)
import fs from 'node:fs';
import path from 'node:path';
import {performance} from 'node:perf_hooks';

import {launchBrowser, openPage, runImage, servePage} from '../web/test/harness.mjs';

const [runsArg, ...imagePaths] = process.argv.slice(2);
const runs = Number(runsArg);
if (!(runs > 0) || imagePaths.length === 0) {
  console.error('usage: node bench/web.mjs RUNS IMAGE...');
  process.exit(1);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

async function timeRun(page, image) {
  const start = performance.now();
  const shown = await runImage(page, image);
  const outside = performance.now() - start;
  if (!shown.zip) {
    throw new Error(`${image}: no zip link: ${shown.status}`);
  }
  return {inPage: shown.timing, outside, files: shown.files.length};
}

const server = await servePage();
const chromium = await launchBrowser();
const rows = [];
try {
  for (const image of imagePaths) {
    const name = path.basename(image);
    const size = fs.statSync(image).size;

    const {page} = await openPage(chromium.browser, server.origin);
    for (let k = 0; k < 5; ++k) {
      await timeRun(page, image);  // warm-up
    }
    const warm = [];
    for (let k = 0; k < runs; ++k) {
      warm.push(await timeRun(page, image));
    }
    await page.close();

    const first = [];
    for (let k = 0; k < Math.max(1, Math.round(runs / 5)); ++k) {
      const fresh = await openPage(chromium.browser, server.origin);
      first.push(await timeRun(fresh.page, image));
      await fresh.page.close();
    }
    for (const [when, list] of [['in an open page', warm], ['first in a new page', first]]) {
      rows.push({
        name,
        size,
        files: list[0].files,
        when,
        n: list.length,
        inPage: median(list.map((r) => r.inPage)),
        outside: median(list.map((r) => r.outside)),
      });
    }
  }
} finally {
  await chromium.close();
  await server.close();
}

console.log('| image | bytes | files | run | runs | in the page, median (ms) | seen by the driver, median (ms) |');
console.log('|---|---:|---:|---|---:|---:|---:|');
for (const r of rows) {
  console.log(`| ${r.name} | ${r.size} | ${r.files} | ${r.when} | ${r.n} | ${r.inPage.toFixed(2)} | ` +
              `${r.outside.toFixed(2)} |`);
}
