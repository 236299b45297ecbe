// What the browser test and the web benchmark share: the built page served on
// 127.0.0.1, headless Chromium driven by puppeteer-core, and the page's
// results read back out of it.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.QUOMBEL_WEB_PAGE || path.join(sourceDir, 'build-web/web');
// The npm packages live beside the build, installed from web/package-lock.json.
const depsDir = process.env.QUOMBEL_WEB_DEPS || path.join(sourceDir, 'build-web/test-npm');
const require = createRequire(path.join(depsDir, 'package.json'));
export const puppeteer = require('puppeteer-core');
export const fflate = require('fflate');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for the page's folder, on a free port of 127.0.0.1 only.
// Every path asked for is recorded.
export async function servePage() {
  const requested = [];
  const server = http.createServer((req, res) => {
    requested.push(req.url);
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname) === '/' ? 'index.html' : decodeURIComponent(url.pathname).slice(1);
    const file = path.join(pageDir, rel);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, {'content-type': 'text/plain'});
      res.end('not found');
      return;
    }
    res.writeHead(200, {
      'content-type': types[path.extname(file)] || 'application/octet-stream',
      'cache-control': 'no-store',
    });
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {origin, requested, close: () => new Promise((resolve) => server.close(resolve))};
}

function findChromium() {
  const fromEnv = process.env.QUOMBEL_CHROMIUM || process.env.CHROMIUM;
  if (fromEnv) {
    return fromEnv;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium not found: put it on PATH or set QUOMBEL_CHROMIUM');
}

// Chromium with a fresh profile, talking to nothing but the page's server:
// every host name but 127.0.0.1 fails to resolve.
export async function launchBrowser() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'quombel-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-extensions',
    '--no-default-browser-check',
    // Scrollbars that take no room, as on a phone: a page 400 pixels wide
    // is laid out 400 pixels wide, and a full-page screenshot shows all of it.
    '--hide-scrollbars',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    `--user-data-dir=${userDataDir}`,
  ];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    ignoreDefaultArgs: true,
    args,
    pipe: true,
    defaultViewport: {width: 1000, height: 900},
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      fs.rmSync(userDataDir, {recursive: true, force: true});
    },
  };
}

// Opens the page and waits until the module has loaded. Every request the
// page makes is recorded. languages, when given, is what the browser says
// the user prefers.
export async function openPage(browser, origin, {languages = null, viewport = null} = {}) {
  const page = await browser.newPage();
  if (viewport) {
    await page.setViewport(viewport);
  }
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') {
      problems.push(m.text());
    }
  });
  if (languages) {
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', {get: () => list});
      Object.defineProperty(navigator, 'language', {get: () => list[0]});
    }, languages);
    await page.setExtraHTTPHeaders({'Accept-Language': languages.join(',')});
  }
  await page.goto(origin + '/', {waitUntil: 'load'});
  await page.waitForFunction(() => !document.getElementById('image').disabled, {timeout: 30000});
  return {page, requests, problems};
}

export async function waitForRun(page, before) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, {timeout: 60000}, before);
}

export async function runCount(page) {
  return page.evaluate(() => Number(document.body.dataset.runs || 0));
}

// Chooses the files (one path or several, in order) with the page's file
// input at once and waits for the run to be shown; returns what the page
// shows.
export async function runImage(page, files) {
  const before = await runCount(page);
  const input = await page.$('#image');
  await input.uploadFile(...[].concat(files));
  await waitForRun(page, before);
  return readResult(page);
}

export async function readResult(page) {
  return page.evaluate(() => {
    // The page makes a link's target when the link is first about to be
    // used; reaching each link, as a keyboard user does, has it made.
    for (const link of document.querySelectorAll('#files a, #zip, #report, #dat')) {
      link.dispatchEvent(new FocusEvent('focusin', {bubbles: true}));
    }
    const text = (sel) => document.querySelector(sel).textContent;
    const stream = (name) => Array.from(document.querySelectorAll(`#messages [data-stream="${name}"]`))
                                 .map((s) => s.textContent)
                                 .join('');
    const zip = document.getElementById('zip');
    const report = document.getElementById('report');
    const status = document.getElementById('status');
    return {
      status: status.textContent,
      statusLevel: status.dataset.level,
      statusIsError: status.classList.contains('error'),
      exitStatus: document.getElementById('result').dataset.status,
      resultHidden: document.getElementById('result').hidden,
      messages: text('#messages'),
      stdout: stream('stdout'),
      stderr: stream('stderr'),
      filesHidden: document.getElementById('files-part').hidden,
      files: Array.from(document.querySelectorAll('#files tbody tr')).map((row) => {
        const link = row.querySelector('a');
        return {
          name: row.cells[0].textContent,
          size: row.cells[1].dataset.bytes === undefined ? null : Number(row.cells[1].dataset.bytes),
          state: row.cells[2].dataset.state,
          stateText: row.cells[2].textContent,
          crc32: row.cells[3].dataset.sum || null,
          sha1: row.cells[4].dataset.sum || null,
          known: row.cells[5].dataset.known || null,
          href: link ? link.href : null,
          download: link ? link.getAttribute('download') : null,
        };
      }),
      queue: Array.from(document.querySelectorAll('#queue-list .queue-name')).map((e) => e.textContent),
      zip: zip.hidden ? null : {href: zip.href, download: zip.getAttribute('download')},
      dat: (() => {
        const dat = document.getElementById('dat');
        return dat.hidden ? null : {href: dat.href, download: dat.getAttribute('download')};
      })(),
      report: report.hidden ? null : {href: report.href, download: report.getAttribute('download')},
      focused: document.activeElement ? document.activeElement.id : null,
      timing: performance.getEntriesByName('file-to-result').map((e) => e.duration)[0],
    };
  });
}

// Fetches a blob URL in the page's own context; the bytes, or null when the
// URL no longer resolves.
export async function fetchInPage(page, url) {
  const b64 = await page.evaluate(async (u) => {
    try {
      const bytes = new Uint8Array(await (await fetch(u)).arrayBuffer());
      let s = '';
      for (let k = 0; k < bytes.length; k += 0x8000) {
        s += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
      }
      return btoa(s);
    } catch (e) {
      return null;
    }
  }, url);
  return b64 === null ? null : new Uint8Array(Buffer.from(b64, 'base64'));
}

// The native command on the same images in the same order, in a scratch
// folder of its own, its JSON report written beside that folder rather than
// in it.
export function runNative(tool, images, options = [], {dat = false} = {}) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quombel-native-'));
  const dir = path.join(scratch, 'files');
  const reportPath = path.join(scratch, 'report.json');
  const datPath = path.join(scratch, 'run.dat');
  try {
    fs.mkdirSync(dir);
    const datOption = dat ? ['--write-dat', datPath] : [];
    const r = spawnSync(tool, [...options, ...datOption, '--report', reportPath, '--', ...[].concat(images)],
                        {cwd: dir});
    const files = new Map();
    for (const name of fs.readdirSync(dir).sort()) {
      files.set(name, new Uint8Array(fs.readFileSync(path.join(dir, name))));
    }
    const sjis = new TextDecoder('shift_jis');
    return {
      exitStatus: r.status,
      stdout: sjis.decode(r.stdout),
      stderr: sjis.decode(r.stderr),
      files,
      report: JSON.parse(fs.readFileSync(reportPath, 'utf8')),
      dat: dat ? fs.readFileSync(datPath, 'utf8') : null,
    };
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}
