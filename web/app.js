// The page around the WebAssembly build of the command: it hands the chosen
// images to the module as one run, says from the run's report whether the
// dump is good and how whole each file is, draws the disks' maps, shows what
// the command printed, and offers the files one by one and as one zip file,
// and the report itself. Nothing leaves the browser.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const input = $('image');
  const addInput = $('add-image');
  const drop = $('drop');
  const status = $('status');
  const queuePart = $('queue');
  const queueList = $('queue-list');
  const queueLimit = $('queue-limit');
  const queueChanged = $('queue-changed');
  const rerun = $('rerun');
  const mergeChoice = $('merge-choice');
  const mergeBox = $('merge');
  const result = $('result');
  const resultTitle = $('result-title');
  const problemsPart = $('problems-part');
  const problemList = $('problems');
  const messagesPart = $('messages-part');
  const messages = $('messages');
  const errHint = $('err-hint');
  const filesPart = $('files-part');
  const fileRows = document.querySelector('#files tbody');
  const zipLink = $('zip');
  const datLink = $('dat');
  const mergedPart = $('merged-part');
  const mergedLink = $('merged');
  const reportLink = $('report');
  const mapPart = $('map-part');
  const mapBox = $('map');

  // ---- Texts ---------------------------------------------------------------

  const kLangKey = 'quombel-lang';
  let lang = 'en';

  function chosenLanguage() {
    try {
      const kept = localStorage.getItem(kLangKey);
      if (kept === 'en' || kept === 'ja') {
        return kept;
      }
    } catch (e) {
      // Storage may be off; the browser's language then decides each time.
    }
    const first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return first.toLowerCase().startsWith('ja') ? 'ja' : 'en';
  }

  // A map draws thousands of numbers and texts: the formatters are made once
  // and each text's placeholders found once, not for every use.
  const grouping = new Intl.NumberFormat('en');
  function number(value) {
    return grouping.format(value);
  }

  const pluralRules = new Map();
  function pluralOf(value) {
    let rules = pluralRules.get(lang);
    if (!rules) {
      rules = new Intl.PluralRules(lang);
      pluralRules.set(lang, rules);
    }
    return rules.select(value);
  }

  // A text as its literal parts and placeholder names, alternating: the
  // first and last parts are literal.
  const parsedTexts = new Map();
  function parsed(text) {
    let parts = parsedTexts.get(text);
    if (!parts) {
      parts = [];
      let last = 0;
      for (const m of text.matchAll(/\{(\w+)\}/g)) {
        parts.push(text.slice(last, m.index), m[1]);
        last = m.index + m[0].length;
      }
      parts.push(text.slice(last));
      parsedTexts.set(text, parts);
    }
    return parts;
  }

  // The text of key in the page's language, its placeholders filled. A value
  // may be a number (written with digit grouping), a string, a node (kept as
  // it is, for tNode), or {t, p}: another text of the catalogue.
  function pieces(key, params = {}) {
    const entry = QuombelStrings[key];
    if (!entry) {
      throw new Error('no text ' + key);
    }
    let text = entry[lang];
    if (typeof text === 'object') {
      const category = pluralOf(Number(params[entry.count]));
      text = text[category] !== undefined ? text[category] : text.other;
    }
    const parts = parsed(text);
    const out = [parts[0]];
    for (let k = 1; k < parts.length; k += 2) {
      let value = params[parts[k]];
      if (typeof value === 'number') {
        value = number(value);
      } else if (value && typeof value === 'object' && value.t) {
        value = t(value.t, value.p);
      } else if (value === undefined || value === null) {
        value = '';
      }
      out.push(value, parts[k + 1]);
    }
    return out;
  }

  function t(key, params) {
    let text = '';
    for (const p of pieces(key, params)) {
      text += typeof p === 'string' ? p : p.textContent;
    }
    return text;
  }

  function tNode(key, params) {
    const fragment = document.createDocumentFragment();
    for (const p of pieces(key, params)) {
      fragment.append(typeof p === 'string' ? p : p.cloneNode(true));
    }
    return fragment;
  }

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) {
      e.textContent = text;
    }
    if (className) {
      e.className = className;
    }
    return e;
  }

  // A list of file names as the language lists things; three or more
  // consecutive files of the title's order are one range.
  function nameList(names, order) {
    const sorted = [...names].sort((a, b) => order.indexOf(a) - order.indexOf(b));
    const items = [];
    for (let k = 0; k < sorted.length;) {
      let end = k;
      while (end + 1 < sorted.length && order.indexOf(sorted[end + 1]) === order.indexOf(sorted[end]) + 1) {
        ++end;
      }
      if (end - k >= 2) {
        items.push(sorted[k] + '–' + sorted[end]);
      } else {
        for (let j = k; j <= end; ++j) {
          items.push(sorted[j]);
        }
      }
      k = end + 1;
    }
    return new Intl.ListFormat(lang, {type: 'conjunction'}).format(items);
  }

  function applyStaticTexts() {
    document.documentElement.lang = lang;
    for (const e of document.querySelectorAll('[data-t]')) {
      e.textContent = t(e.dataset.t);
    }
    const code = (text) => element('code', text);
    $('intro').replaceChildren(tNode('page.intro', {prog: code('PROG'), first: code('MUS01'), last: code('MUS23')}));
    const license = element('a', 'fflate');
    license.href = 'fflate-LICENSE.txt';
    const crcLicense = element('a', 'crc-32');
    crcLicense.href = 'crc-32-LICENSE.txt';
    const sha1License = element('a', 'hash-wasm');
    sha1License.href = 'hash-wasm-LICENSE.txt';
    $('footer').replaceChildren(tNode('page.footer', {fflate: license, crc32: crcLicense, sha1: sha1License}));
    for (const b of document.querySelectorAll('.lang button')) {
      b.setAttribute('aria-pressed', String(b.dataset.lang === lang));
    }
  }

  function setLanguage(value) {
    lang = value;
    try {
      localStorage.setItem(kLangKey, value);
    } catch (e) {
      // Not kept; this page still shows it.
    }
    applyStaticTexts();
    renderQueue();
    renderStatus();
    if (lastRun) {
      renderResult(lastRun, false);
      rewordMessages();
    }
  }

  // ---- The status line -----------------------------------------------------

  // What the status line says: its sentences as [key, params], and whether it
  // is an error, a warning or neither.
  let statusNow = {level: '', sentences: [['status.loading']]};

  function say(level, ...sentences) {
    statusNow = {level, sentences};
    renderStatus();
  }

  function renderStatus() {
    status.textContent = statusNow.sentences.map(([key, params]) => t(key, params)).join(lang === 'ja' ? '' : ' ');
    status.dataset.level = statusNow.level;
    status.className = statusNow.level;
  }

  // ---- The module ----------------------------------------------------------

  // The command's Japanese messages are Shift_JIS bytes.
  let decoder;
  try {
    decoder = new TextDecoder('shift_jis');
  } catch (e) {
    decoder = new TextDecoder();
  }

  let blobUrls = [];
  function revokeBlobUrls() {
    for (const url of blobUrls) {
      URL.revokeObjectURL(url);
    }
    blobUrls = [];
  }
  function blobUrl(bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    blobUrls.push(url);
    return url;
  }

  // ---- Checksums -------------------------------------------------------------

  function hex(bytes) {
    return Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  function crc32Of(bytes) {
    return (CRC32.buf(bytes) >>> 0).toString(16).padStart(8, '0');
  }

  // The CRC-32 (crc-32 from npm), SHA-1 and SHA-256 (the browser's
  // SubtleCrypto) of a file's bytes, in lower-case hex as DATs write them.
  async function checksumsOf(bytes) {
    const sha1 = hex(new Uint8Array(await crypto.subtle.digest('SHA-1', bytes)));
    const sha256 = hex(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)));
    return {size: bytes.length, crc32: crc32Of(bytes), sha1, sha256};
  }

  // An image's and its disks' CRC-32 and SHA-1, for the DAT, whose lines
  // need no SHA-256. The SHA-1 is hash-wasm's, fed a slice at a time: the
  // browser's digest takes a copy of all it is given, which for the 64-disk
  // image was 27 MB more at the run's peak. Its code is fetched with the
  // page and run when a DAT is first made.
  const sha1Source = fetch('sha1.js').then((r) => {
    if (!r.ok) {
      throw new Error('sha1.js: ' + r.status);
    }
    return r.text();
  });
  let sha1Text = null;
  let sha1Hasher = null;
  const kHashSlice = 1 << 20;
  async function sliceChecksumsOf(bytes) {
    if (sha1Hasher === null) {
      new Function(sha1Text)();
      sha1Hasher = await self.hashwasm.createSHA1();
    }
    sha1Hasher.init();
    for (let at = 0; at < bytes.length; at += kHashSlice) {
      sha1Hasher.update(bytes.subarray(at, at + kHashSlice));
    }
    return {size: bytes.length, crc32: crc32Of(bytes), sha1: sha1Hasher.digest('hex'), sha256: null};
  }

  // A disk's, bytes[start, end) of an image whose checksums are whole: the
  // image's own when the disk is all of it; the browser's digest, quicker,
  // for a disk whose copy is a few megabytes at most.
  const kCopiedAtMost = 4 << 20;
  async function diskChecksumsOf(bytes, start, end, whole) {
    if (start === 0 && end === bytes.length) {
      return whole;
    }
    const disk = bytes.subarray(start, end);
    if (disk.length > kCopiedAtMost) {
      return sliceChecksumsOf(disk);
    }
    const sha1 = hex(new Uint8Array(await crypto.subtle.digest('SHA-1', disk)));
    return {size: disk.length, crc32: crc32Of(disk), sha1, sha256: null};
  }

  function xmlText(text) {
    return String(text).replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c])
      .replace(/[\u0000-\u001f]/g, '?');
  }

  // A Logiqx DAT of the run, as the command's --write-dat writes it but for
  // the MD5s, which a browser does not make: the title's set named after the
  // first image, then each image with its disks; good only when the run was
  // whole. bytesOf(i) is image i's bytes.
  async function datOf(images, run, shown, bytesOf) {
    const report = run.report;
    const status = report && report.verdict && report.verdict.whole ? 'good' : 'baddump';
    const stem = (name) => (name.lastIndexOf('.') > 0 ? name.slice(0, name.lastIndexOf('.')) : name);
    const rom = (name, c) => `\t\t<rom name="${xmlText(name)}" size="${c.size}" crc="${c.crc32}" sha1="${c.sha1}" status="${status}"/>\n`;
    const set = stem(images[0].name);
    let dat = '<?xml version="1.0"?>\n' +
      '<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">\n' +
      `<datafile>\n\t<header>\n\t\t<name>${xmlText(set)}</name>\n` +
      '\t\t<description>The files and disks of one run of quombel-extract</description>\n' +
      `\t\t<version>${xmlText(report ? report.tool_version : '')}</version>\n` +
      '\t\t<author>quombel-extract</author>\n\t</header>\n' +
      `\t<game name="${xmlText(set)}">\n\t\t<description>${xmlText(set)}</description>\n`;
    for (const file of shown.files) {
      dat += rom(file.name, shown.sums.get(file.name));
    }
    dat += '\t</game>\n';
    for (const [i, image] of images.entries()) {
      const info = report && report.images[i];
      if (!info || !info.opened) {
        continue;
      }
      dat += `\t<game name="${xmlText(image.name)}">\n\t\t<description>${xmlText(image.name)}</description>\n`;
      const bytes = bytesOf(i);
      const whole = await sliceChecksumsOf(bytes);
      dat += rom(image.name, whole);
      for (let k = 0; k < info.disk_count; ++k) {
        const disk = report.disks[info.first_disk - 1 + k];
        const start = Math.min(disk.offset, bytes.length);
        const end = Math.min(disk.offset + disk.size, bytes.length);
        dat += rom(`${stem(image.name)}-disk${k + 1}.d88`, await diskChecksumsOf(bytes, start, end, whole));
      }
      dat += '\t</game>\n';
    }
    return dat + '</datafile>\n';
  }

  const kKnownText = {
    matches: 'known.matches', known_bad_dump: 'known.badDump', differs: 'known.differs',
    not_listed: 'known.notListed', not_checked: 'known.notChecked',
  };

  // What the lists say of the run, first in the status line: each list that
  // cannot be read, then the match.
  function knownSentences(shown) {
    const sentences = shown.listErrors.map((e) => ['lists.cannotRead', {name: e.name, line: e.line, why: {t: e.why, p: e.params}}]);
    if (shown.known) {
      const marks = [...shown.known.marks.values()];
      const count = marks.filter((m) => m === 'matches' || m === 'known_bad_dump').length;
      if (shown.known.set === null) {
        sentences.push(['known.none']);
      } else if (count === marks.length) {
        sentences.push(['known.all', {set: shown.known.set, list: shown.known.list}]);
      } else {
        sentences.push(['known.some', {count, set: shown.known.set, list: shown.known.list}]);
      }
    }
    return sentences;
  }

  function copyButton(value, name, kind) {
    const button = element('button', t('files.copy'), 'copy');
    button.type = 'button';
    button.setAttribute('aria-label', t('files.copyLabel', {name, kind}));
    button.addEventListener('click', () => {
      navigator.clipboard.writeText(value).then(() => {
        button.textContent = t('files.copied');
      }, () => {});
    });
    return button;
  }

  // A link's blob is made the first time the link is about to be used:
  // pointed at, reached by keyboard, pressed or opened in a menu. Until then
  // it points at nothing; a click sets its target before the browser follows
  // it.
  const linkMakers = new WeakMap();
  function lazyLink(link, make) {
    link.href = '#';
    linkMakers.set(link, make);
  }
  function prepareLink(event) {
    const link = event.target instanceof Element ? event.target.closest('a') : null;
    const make = link && linkMakers.get(link);
    if (make) {
      linkMakers.delete(link);
      link.href = make();
    }
  }
  for (const type of ['pointerover', 'focusin', 'pointerdown', 'keydown', 'contextmenu', 'click']) {
    document.addEventListener(type, prepareLink, true);
  }

  // The zip writer's code is fetched with the page, so that the page works
  // offline once loaded, and run only when a zip is first made.
  const zipWriterSource = fetch('fflate.js').then((r) => {
    if (!r.ok) {
      throw new Error('fflate.js: ' + r.status);
    }
    return r.text();
  });
  let zipWriterText = null;
  let zipWriter = null;
  function zipSync(files) {
    if (zipWriter === null) {
      new Function(zipWriterText)();
      zipWriter = self.fflate;
    }
    return zipWriter.zipSync(files, {level: 0});
  }
  // The files are stored as they are: they go from memory to the user's
  // disk, and a stored zip's size is known without making it.
  function storedZipSize(files) {
    let size = 22;
    for (const f of files) {
      const name = new TextEncoder().encode(f.name).length;
      size += 30 + 46 + 2 * name + f.bytes.length;
    }
    return size;
  }

  // The zip is named after the first image, cut and cleaned for a file system.
  function zipNameOf(imageName) {
    const stem = Array.from(imageName.replace(/(.)\.[^.]*$/, '$1').replace(/[\0-\x1f\/\\:*?"<>|]/g, '_'))
                     .slice(0, 120).join('').trim();
    return (stem || 'quombel-files') + '.zip';
  }

  // The module is compiled once, its fetch begun by the page's preload. A
  // module's memory grows for a large image and never shrinks; the memory
  // an image of a few disks needs is kept for the next run, and after a run
  // that grew it past that a fresh instance takes the old one's place.
  const kKeptMemory = 64 * 1024 * 1024;
  const compiled = fetch('quombel.wasm', {credentials: 'same-origin'}).then((response) => {
    if (!response.ok) {
      throw new Error('quombel.wasm: ' + response.status);
    }
    return /^application\/wasm\b/.test(response.headers.get('content-type') || '')
               ? WebAssembly.compileStreaming(response)
               : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  function instantiate() {
    return compiled.then((wasm) => new Promise((resolve, reject) => {
      createQuombel({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), reject);
          return {};
        },
        onAbort: reject,
      }).then(resolve, reject);
    }));
  }

  let tool = null;
  let maxImages = 16;
  let busy = false;
  // Counts finished runs, so that a script driving the page can wait for one.
  let runs = 0;

  function setBusy(value) {
    busy = value;
    input.disabled = value || tool === null;
    addInput.disabled = value || tool === null;
    rerun.disabled = value || tool === null;
  }

  // The name the report gives an image: the file's own, cut to what the
  // module takes, and never in the middle of a character.
  const kNameBytes = 1024;
  function nameBytesOf(name) {
    const bytes = new TextEncoder().encode(name);
    if (bytes.length <= kNameBytes) {
      return bytes;
    }
    let end = kNameBytes;
    while (end > 0 && (bytes[end] & 0xC0) === 0x80) {
      --end;
    }
    return bytes.subarray(0, end);
  }

  // The files of a run, read in order into one buffer, back to back, each
  // read once: [{name, file, bytes}]. The buffer is filled again by the next
  // run, and the module reads an image where it lies here, never a copy of
  // it in its own memory. A buffer grown past kKeptMemory is let go after
  // its run. reading(file) is told which file is being read. Null when the
  // browser has no room for them.
  let imageBuffer = new ArrayBuffer(0);
  async function readFiles(files, reading) {
    const total = files.reduce((sum, f) => sum + f.size, 0);
    if (imageBuffer.byteLength < total) {
      imageBuffer = new ArrayBuffer(0);
      try {
        imageBuffer = new ArrayBuffer(total);
      } catch (e) {
        if (e instanceof RangeError) {
          return null;
        }
        throw e;
      }
    }
    const whole = new Uint8Array(imageBuffer);
    let at = 0;
    const read = [];
    for (const file of files) {
      reading(file);
      await readInto(file, whole, at);
      read.push({name: file.name, file, bytes: whole.subarray(at, at + file.size)});
      at += file.size;
    }
    return read;
  }

  // A large file is read as a few slices at once, which the browser brings
  // about twice as fast as one stream of the whole. Each slice is read
  // through a buffer of its own that each read fills again where the
  // browser can, kept for the next run, so that reading leaves no trail of
  // chunks behind for the collector.
  const kReadSlices = 4;
  const kSliceAtLeast = 1 << 20;
  const kSliceBuffer = 1 << 20;
  const sliceBuffers = [];
  async function readInto(file, whole, at) {
    const slices = Math.max(1, Math.min(kReadSlices, Math.floor(file.size / kSliceAtLeast)));
    const length = Math.ceil(file.size / slices);
    const changed = () => new Error('the file changed while it was read');
    // A slice that fails stops the others, and all have stopped before the
    // failure is told: none may write into the buffer of a later run.
    const readers = [];
    let failure = null;
    await Promise.all(Array.from({length: slices}, async (_, k) => {
      const start = k * length;
      const end = Math.min(file.size, start + length);
      let place = at + start;
      const put = (bytes) => {
        if (place + bytes.length > at + end) {
          throw changed();
        }
        whole.set(bytes, place);
        place += bytes.length;
      };
      const stream = file.slice(start, end).stream();
      let reader = null;
      try {
        reader = stream.getReader({mode: 'byob'});
      } catch (e) {
        reader = null;
      }
      readers[k] = reader || stream;
      if (reader !== null) {
        // A buffer handed over to a read that failed is gone (detached).
        let buffer = sliceBuffers[k];
        if (!buffer || buffer.byteLength === 0) {
          buffer = new ArrayBuffer(kSliceBuffer);
        }
        for (;;) {
          const {done, value} = await reader.read(new Uint8Array(buffer));
          // The buffer comes back even with the end, as an empty view.
          buffer = value ? value.buffer : new ArrayBuffer(kSliceBuffer);
          if (done) {
            break;
          }
          put(value);
        }
        sliceBuffers[k] = buffer;
      } else {
        const plain = stream.getReader();
        readers[k] = plain;
        for (let r = await plain.read(); !r.done; r = await plain.read()) {
          put(r.value);
        }
      }
      if (place !== at + end) {
        throw changed();
      }
    }).map((slice) => slice.catch((e) => {
      if (failure === null) {
        failure = e;
        for (const reader of readers) {
          reader.cancel().catch(() => {});
        }
      }
    })));
    if (failure !== null) {
      throw failure;
    }
  }

  // Hands the images ({name, bytes}) to the module as the next run's, in
  // order; where they are, or null when the module has no room for their
  // names or the page had none for them (images null). The module reads
  // them through quombelImages until they are cleared.
  function addImages(images) {
    if (images === null) {
      return null;
    }
    tool._quombelClearImages();
    tool.quombelImages = [];
    for (const image of images) {
      const nameBytes = nameBytesOf(image.name);
      const at = tool._quombelAddImage(image.bytes.length, nameBytes.length);
      if (at === 0) {
        clearImages();
        return null;
      }
      tool.HEAPU8.set(nameBytes, at);
      tool.quombelImages.push(image.bytes);
    }
    return images;
  }

  function clearImages() {
    if (tool !== null) {
      tool._quombelClearImages();
      tool.quombelImages = [];
    }
  }

  // Runs the command on the images added as one run and takes everything it
  // made back out of the module's memory: the files in the report's order,
  // what it printed as one log in the order written, and the report.
  function runTool(added, merge) {
    const language = lang;
    if (!added) {
      return {status: -1, files: [], log: [], report: null, reportBytes: null, lang: language};
    }
    tool._quombelSetMerge(merge ? 1 : 0);
    const exitStatus = tool._quombelRun(language === 'ja' ? 1 : 0);
    // The run may have grown the module's memory: the heap is taken anew.
    const heap = tool.HEAPU8;
    const copy = (ptr, length) => heap.slice(ptr, ptr + length);

    const files = [];
    const count = tool._quombelFileCount();
    for (let k = 0; k < count; ++k) {
      const namePtr = tool._quombelFileName(k);
      const fileName = decoder.decode(heap.subarray(namePtr, heap.indexOf(0, namePtr)));
      files.push({name: fileName, bytes: copy(tool._quombelFileData(k), tool._quombelFileSize(k))});
    }
    const streams = [0, 1].map((s) => copy(tool._quombelStreamData(s), tool._quombelStreamSize(s)));
    const log = [];
    for (let k = 0, n = tool._quombelLogCount(); k < n; ++k) {
      const s = tool._quombelLogStream(k);
      const start = tool._quombelLogStart(k);
      log.push({
        stream: s === 0 ? 'stdout' : 'stderr',
        bytes: streams[s].subarray(start, start + tool._quombelLogLength(k)),
      });
    }
    const mergedSize = tool._quombelMergedImageSize();
    const mergedImage = mergedSize > 0 ? copy(tool._quombelMergedImage(), mergedSize) : null;
    const reportSize = tool._quombelReportSize();
    const reportBytes = reportSize >= 0 ? copy(tool._quombelReport(), reportSize) : null;
    const spans = [];
    for (let m = 0, n = tool._quombelReportMapCount(); m < n; ++m) {
      spans.push([tool._quombelReportCellsStart(m), tool._quombelReportCellsEnd(m)]);
    }
    tool._quombelRelease();
    const report = reportBytes && reportOf(reportBytes, spans);
    return {status: exitStatus, files, log, report, reportBytes, mergedImage, lang: language};
  }

  // The report, each disk map's cells left in its bytes until the map asks
  // for them (spans: where each map's cells array lies, from the module).
  // On a 64-disk image the cells were most of what a run left for the
  // collectors, run after run, and most disks are never scrolled to. The
  // spans begin and end at ASCII brackets, so no character is cut.
  function reportOf(bytes, spans) {
    const utf8 = new TextDecoder();
    let text = '';
    let at = 0;
    for (const [start, end] of spans) {
      text += utf8.decode(bytes.subarray(at, start)) + '[]';
      at = end;
    }
    const report = JSON.parse(text + utf8.decode(bytes.subarray(at)));
    const maps = Array.isArray(report.maps) ? report.maps : [];
    spans.forEach(([start, end], m) => {
      if (!maps[m]) {
        return;
      }
      let cells = null;
      Object.defineProperty(maps[m], 'cells', {
        enumerable: true,
        get: () => {
          if (cells === null) {
            cells = JSON.parse(utf8.decode(bytes.subarray(start, end)));
          }
          return cells;
        },
      });
    });
    return report;
  }

  // ---- What the report says ------------------------------------------------

  // The report's reasons, problems and file reasons each carry a code and
  // their numbers as fields; the page words them from its own catalogue by
  // the code alone, and never reads the tool's English.

  // A sector's place, as {t, p} for a placeholder.
  function placeOf(at) {
    return at ? {t: 'place.sector', p: {track: at.track, c: at.c, h: at.h, r: at.r, n: at.n}} : '';
  }

  // A disk by its index in the report: its number, and with several images
  // its file and its place there, as the tool names it.
  function diskOf(report, index) {
    const disk = report.disks[index - 1];
    if (!disk || report.images.length <= 1) {
      return {t: 'place.disk', p: {disk: index}};
    }
    const image = report.images[disk.image - 1];
    const name = image ? image.path.split(/[\\/]/).pop() : '';
    return {t: 'place.diskInImage', p: {disk: index, image: name, place: disk.index_in_image}};
  }

  function readOf(report, index) {
    return (report.reads || [])[index - 1] || null;
  }

  // The words of a read's end, "its sector ... is missing".
  function endOf(report, read) {
    if (!read || read.end === 'complete') {
      return '';
    }
    // A changed ID: a record with another C or H lies where the sector would.
    const other = read.end === 'sector_missing' && read.other_id ? read.other_id : null;
    return {t: other ? 'place.endOtherId' : 'end.' + read.end,
            p: {at: placeOf(read.at), disk: diskOf(report, read.disk), error: read.error || '',
                c: other ? other.c : '', h: other ? other.h : ''}};
  }

  function blockOf(read) {
    return {t: read && read.run === 'data_block' ? 'place.dataBlock' : 'place.masterBlock'};
  }

  // A file's reason, by its code.
  function whyOf(report, why) {
    if (!why) {
      return '';
    }
    const read = why.read ? readOf(report, why.read) : null;
    return {
      t: 'why.' + why.code,
      p: {
        end: read ? endOf(report, read) : '',
        block: blockOf(read),
        reason: why.reason || '',
        read: why.bytes_read,
        expected: why.bytes_expected,
      },
    };
  }

  function missingOf(entry) {
    return Math.max(0, (entry.bytes_expected || 0) - entry.bytes_read);
  }

  // What is wrong with each image, by the problems' codes.
  function imageProblems(report) {
    const out = [];
    for (const image of report.images) {
      for (const problem of image.problems) {
        out.push(['problem.' + problem.code, {
          image: image.path,
          disk: problem.disk ? diskOf(report, problem.disk) : '',
          bytes: problem.bytes,
          size: problem.size,
          count: problem.tracks,
          looks: looksOf(problem.looks_like),
          pastDisks: problem.disks,
        }]);
      }
    }
    return out;
  }

  // What a file that is no D88 image looks like, by the report's code; ''
  // where it names nothing.
  function looksOf(code) {
    return code && QuombelStrings['looks.' + code] ? {t: 'looks.' + code} : '';
  }

  // One reason of the verdict as a sentence of the page, by its code.
  function reasonSentence(report, reason) {
    const order = report.files.map((f) => f.name);
    const files = reason.files || [];
    const read = reason.read ? readOf(report, reason.read) : null;
    const image = reason.image ? report.images[reason.image - 1] : null;
    const prog = report.files.find((f) => f.name === 'PROG');
    const kinds = {master: 'place.kindMaster', data: 'place.kindData', user: 'place.kindUser'};
    // The disk whose copy stays: PROG's, or for files not written again the
    // first of them.
    const again = reason.code === 'copy_not_written' && files.length > 0
      ? report.files.find((f) => f.name === files[0]) : null;
    const keptDisk = again ? again.disk : (prog ? prog.disk : null);
    return ['reason.' + reason.code, {
      files: nameList(files, order),
      image: image ? image.path : '',
      images: reason.images,
      disks: reason.disks_read,
      disk: reason.disk ? diskOf(report, reason.disk) : '',
      kept: keptDisk ? diskOf(report, keptDisk) : '',
      bytes: reason.bytes,
      missing: reason.bytes_missing,
      expected: reason.bytes_expected,
      read: reason.bytes_read,
      sectors: reason.sectors,
      leftOut: reason.left_out,
      mark: reason.mark ? {t: 'marking.' + reason.mark} : '',
      at: reason.sector ? placeOf(reason.sector) : '',
      why: whyOf(report, reason.why),
      reason: reason.reason || '',
      end: endOf(report, read),
      block: blockOf(read),
      offset: reason.offset,
      length: reason.length,
      blockLength: reason.block_length,
      looks: looksOf(reason.looks_like),
      pastDisks: reason.disks,
      copies: reason.copies,
      differ: {t: reason.copies_differ ? 'place.copiesDiffer' : 'place.copiesAlike'},
      dataSize: reason.data_size,
      sizeOfCode: reason.size_of_code,
      nearest: kinds[reason.nearest] ? {t: kinds[reason.nearest]} : '',
      differing: reason.bytes_differing,
      gap: reason.bytes_not_reached > 0 && read && read.end !== 'file_error'
        ? {t: 'place.gap', p: {absent: reason.bytes_absent, notReached: reason.bytes_not_reached}} : '',
    }];
  }

  // The files the report says were written, each with the bytes the module
  // handed over for it. Where the two disagree, mismatch names the files.
  function reportedFiles(run) {
    if (run.report === null) {
      return {files: run.files.map((f) => ({name: f.name, bytes: f.bytes, entry: null})), mismatch: null};
    }
    const byName = new Map(run.files.map((f) => [f.name, f.bytes]));
    const written = run.report.files.filter((f) => f.written);
    const files = written.filter((f) => byName.has(f.name))
                      .map((f) => ({name: f.name, bytes: byName.get(f.name), entry: f}));
    const missing = written.filter((f) => !byName.has(f.name)).map((f) => f.name);
    const unlisted = run.files.filter((f) => !written.some((w) => w.name === f.name)).map((f) => f.name);
    const mismatch = missing.length + unlisted.length === 0 ? null : {missing, unlisted};
    return {files, mismatch};
  }

  // Whether the dump is good, and if not what is wrong with it, first thing
  // first: {level, sentences}. The report's verdict decides; the page words
  // its reasons, those that spoil the result first, the others after.
  function verdictOf(names, run, shown) {
    if (run.status < 0) {
      return {level: 'error', sentences: [['verdict.noMemory']]};
    }
    if (run.report === null) {
      return {level: 'error', sentences: [['verdict.noReport', {status: String(run.status)}]]};
    }
    if (shown.mismatch !== null) {
      const list = (l) => (l.length > 0 ? l.join(', ') : {t: 'verdict.none'});
      return {
        level: 'error',
        sentences: [['verdict.mismatch', {missing: list(shown.mismatch.missing), unlisted: list(shown.mismatch.unlisted)}]],
      };
    }
    const report = run.report;
    const verdict = report.verdict;
    const reasons = verdict.reasons || [];
    const spoiling = reasons.filter((r) => r.spoils).map((r) => reasonSentence(report, r));
    const notes = reasons.filter((r) => !r.spoils).map((r) => reasonSentence(report, r));
    const written = report.files.filter((f) => f.written);
    if (verdict.whole) {
      // Whole means every file written and whole.
      return {level: '', sentences: [['verdict.done', {count: written.length}], ...notes]};
    }
    const sentences = [...spoiling, ...notes];
    if (sentences.length === 0) {
      sentences.push(['verdict.toolSays', {text: verdict.text}]);
    }
    if (run.status !== 0 && written.length > 0) {
      sentences.push(['verdict.keptBeforeStop', {count: written.length}]);
    }
    return {level: run.status !== 0 || written.length === 0 ? 'error' : 'warning', sentences};
  }

  // ---- Showing a run -------------------------------------------------------

  function showMessages(log) {
    messages.textContent = '';
    errHint.hidden = !log.some((s) => s.stream === 'stderr');
    if (log.length === 0) {
      messages.textContent = t('messages.none');
      return;
    }
    for (const segment of log) {
      const span = document.createElement('span');
      span.dataset.stream = segment.stream;
      if (segment.stream === 'stderr') {
        span.className = 'stderr';
      }
      span.textContent = decoder.decode(segment.bytes);
      messages.appendChild(span);
    }
  }

  function showReportLink(run) {
    reportLink.hidden = run.reportBytes === null;
    if (run.reportBytes !== null) {
      lazyLink(reportLink, () => {
        if (!run.reportUrl) {
          run.reportUrl = blobUrl(run.reportBytes, 'application/json');
        }
        return run.reportUrl;
      });
      reportLink.textContent = t('messages.report', {size: run.reportBytes.length});
    } else {
      reportLink.removeAttribute('href');
    }
  }

  // A file's state in the table: whole, incomplete (and how much is
  // missing), not written (and why), each with a sign besides its words, and
  // the sectors in it that the image marks, each fact on its own line.
  function stateCell(cell, entry, report) {
    const line = (sign, text, kind) => {
      const p = element('span', undefined, 'state ' + kind);
      p.append(element('span', sign, 'sign'), text);
      p.firstChild.setAttribute('aria-hidden', 'true');
      cell.appendChild(p);
    };
    if (entry === null) {
      cell.dataset.state = 'unknown';
      line('?', t('files.unknown'), 'unknown');
      return;
    }
    if (!entry.written) {
      cell.dataset.state = 'not-written';
      line('✕', t('files.notWritten', {why: whyOf(report, entry.why)}), 'not-written');
      return;
    }
    if (entry.complete && entry.whole === false) {
      // Every byte came, but from sectors the verdict doubts (marked ones
      // among them, counted below): it says why.
      cell.dataset.state = 'doubtful';
      line('⚠', t('files.doubtful'), 'incomplete');
    } else if (entry.complete) {
      cell.dataset.state = 'whole';
      line('✓', t('files.whole'), 'whole');
    } else {
      cell.dataset.state = 'incomplete';
      line('⚠', t('files.incomplete', {missing: missingOf(entry), expected: entry.bytes_expected}), 'incomplete');
    }
    if (entry.bad_sectors > 0) {
      line('⚠', t('files.bad', {count: entry.bad_sectors}), 'marked');
    }
    if (entry.deleted_sectors > 0) {
      line('⚠', t('files.deleted', {count: entry.deleted_sectors}), 'marked');
    }
  }

  // Every file of the title, written or not, once any disk of it was found;
  // the written ones with their links and in the zip. The rows past the
  // first firstRows are made by the function returned.
  function showFiles(run, shown, firstRows) {
    fileRows.textContent = '';
    zipLink.hidden = true;
    const report = run.report;
    const anyDisk = report !== null && report.disks.some((d) => d.kind !== null && d.kind !== 'other');
    const bytesOf = new Map(shown.files.map((f) => [f.name, f.bytes]));
    const rows = report !== null && shown.mismatch === null && (anyDisk || shown.files.length > 0)
                     ? report.files.map((entry) => ({name: entry.name, entry, bytes: bytesOf.get(entry.name)}))
                     : shown.files;
    filesPart.hidden = rows.length === 0;
    const addRow = (file) => {
      const row = fileRows.insertRow();
      row.dataset.file = file.name;
      row.insertCell().appendChild(element('code', file.name));
      const sizeCell = row.insertCell();
      sizeCell.className = 'num';
      if (file.bytes) {
        sizeCell.textContent = number(file.bytes.length);
        sizeCell.dataset.bytes = String(file.bytes.length);
      } else {
        sizeCell.textContent = t('map.unknownValue');
      }
      stateCell(row.insertCell(), file.entry, report);
      const sums = shown.sums && shown.sums.get(file.name);
      for (const [kind, label] of [['crc32', 'CRC32'], ['sha1', 'SHA-1']]) {
        const cell = row.insertCell();
        cell.className = 'sum';
        if (file.bytes && sums) {
          cell.dataset.sum = sums[kind];
          cell.append(element('code', sums[kind]), ' ', copyButton(sums[kind], file.name, label));
        } else {
          cell.textContent = t('map.unknownValue');
        }
      }
      const knownCell = row.insertCell();
      knownCell.hidden = !shown.known;
      if (shown.known) {
        const mark = shown.known.marks.get(file.name);
        knownCell.dataset.known = mark;
        knownCell.textContent = t(kKnownText[mark]);
      }
      const saveCell = row.insertCell();
      if (file.bytes) {
        const link = element('a', t('files.save'));
        lazyLink(link, () => shown.url(file));
        link.download = file.name;
        link.setAttribute('aria-label', t('files.saveLabel', {name: file.name}));
        saveCell.appendChild(link);
      } else {
        saveCell.textContent = t('map.unknownValue');
      }
    };
    rows.slice(0, firstRows).forEach(addRow);
    if (shown.files.length > 0) {
      lazyLink(zipLink, shown.zipUrl);
      zipLink.textContent = t('files.zip', {count: shown.files.length, size: shown.zipSize});
      zipLink.download = shown.zipName;
      zipLink.hidden = false;
    }
    $('known-col').hidden = !shown.known;
    showDatLink(shown);
    // A merge offers the merged disks as one image, as --write-image writes it.
    mergedPart.hidden = !run.mergedImage;
    if (run.mergedImage) {
      mergedLink.href = blobUrl(run.mergedImage, 'application/octet-stream');
      mergedLink.textContent = t('result.mergedImage', {size: number(run.mergedImage.length)});
    }
    return () => rows.slice(firstRows).forEach(addRow);
  }

  // The DAT comes after the rest of the result: it needs every image's
  // checksums.
  function showDatLink(shown) {
    datLink.hidden = !shown.datUrl;
    if (shown.datUrl) {
      lazyLink(datLink, shown.datUrl);
      datLink.textContent = t('files.dat', {size: shown.datSize});
    }
  }

  function showProblems(report) {
    const problems = report ? imageProblems(report) : [];
    problemsPart.hidden = problems.length === 0;
    problemList.replaceChildren(...problems.map(([key, params]) => element('li', t(key, params))));
  }

  // The map's first disks are made ready once the result is on the screen:
  // they are seldom in view at first, below the files, and their records
  // are drawn as they come near it.
  let prepareFirstDisks = () => {};
  function showMap(report) {
    const maps = report && Array.isArray(report.maps) ? report.maps : [];
    mapPart.hidden = maps.length === 0;
    mapBox.textContent = '';
    prepareFirstDisks = maps.length > 0 ? QuombelMap.render(mapBox, report, {t, lang}) : () => {};
  }

  const wide = window.matchMedia('(min-width: 48rem)');

  // A fresh result's first frame has the table's first rows only, and no
  // map: the rest lies below the fold on any screen (the table starts some
  // 760 pixels down, four of its rows in a window 900 high), and half the
  // frame went to laying out and painting it. drawBelowFold draws them, and
  // makes the map's first disks ready, once that frame is drawn.
  const kFirstRows = 6;
  let drawBelowFold = () => {};
  let rendered = 0;

  // The whole result of the last run, in the page's language; the first time
  // the messages are opened on a wide screen only, and focus goes to the
  // verdict.
  function renderResult(last, fresh) {
    const {names, run, shown} = last;
    const now = ++rendered;
    resultTitle.textContent = names.length === 1 ? t('result.titleOne', {name: names[0]})
                                                 : t('result.titleMany', {count: names.length});
    showProblems(run.report);
    const moreRows = showFiles(run, shown, fresh ? kFirstRows : Infinity);
    const rest = () => {
      moreRows();
      showMap(run.report);
      prepareFirstDisks();
    };
    showMessages(run.log);
    showReportLink(run);
    result.dataset.status = String(run.status);
    result.hidden = false;
    if (fresh) {
      messagesPart.open = wide.matches;
      // The last result's map is not shown meanwhile.
      mapPart.hidden = true;
      drawBelowFold = () => {
        drawBelowFold = () => {};
        // Unless the result was drawn whole again meanwhile.
        if (now === rendered) {
          rest();
        }
      };
    } else {
      drawBelowFold = () => {};
      rest();
    }
  }

  let lastRun = null;

  // ---- The images of the next run -------------------------------------------

  let queue = [];
  let queueDirty = false;

  function renderQueue() {
    queuePart.hidden = queue.length === 0;
    queueList.textContent = '';
    queue.forEach((file, k) => {
      const item = element('li');
      // The place is written out: the list's own numbers go with its
      // marker, which a flex row does not draw.
      item.append(element('span', number(k + 1) + '.', 'queue-number'), element('span', file.name, 'queue-name'), ' ',
                  element('span', t('images.size', {size: file.size}), 'hint'));
      const buttons = element('span', undefined, 'queue-buttons');
      const button = (sign, key, action, disabled) => {
        const b = element('button', sign);
        b.type = 'button';
        b.dataset.action = action;
        b.setAttribute('aria-label', t(key, {name: file.name}));
        b.title = t(key, {name: file.name});
        b.disabled = disabled;
        b.addEventListener('click', () => moveInQueue(k, action));
        buttons.appendChild(b);
      };
      button('↑', 'images.up', 'up', k === 0);
      button('↓', 'images.down', 'down', k === queue.length - 1);
      button('✕', 'images.remove', 'remove', false);
      item.appendChild(buttons);
      queueList.appendChild(item);
    });
    queueLimit.hidden = !queue.limited;
    if (queue.limited) {
      queueLimit.textContent = t('images.tooMany', {max: maxImages});
    }
    // Merging is a choice for several images only.
    mergeChoice.hidden = queue.length < 2;
    queueChanged.hidden = !queueDirty || lastRun === null;
    rerun.hidden = !queueDirty || queue.length === 0;
  }

  function moveInQueue(k, action) {
    const to = action === 'up' ? k - 1 : k + 1;
    if (action === 'remove') {
      queue.splice(k, 1);
    } else {
      [queue[k], queue[to]] = [queue[to], queue[k]];
    }
    queueDirty = true;
    renderQueue();
    // The focus stays with the image it was on, or on the list's next
    // button once the image is gone.
    const buttons = queueList.querySelectorAll('li')[action === 'remove' ? Math.min(k, queue.length - 1) : to];
    const again = buttons && (buttons.querySelector(`[data-action="${action}"]:not(:disabled)`) || buttons.querySelector('button:not(:disabled)'));
    (again || rerun).focus();
  }

  function setQueue(files) {
    const list = Array.from(files);
    queue = list.slice(0, maxImages);
    queue.limited = list.length > maxImages;
    queueDirty = false;
    renderQueue();
  }

  // Added after the list's own, read when the user says so.
  function addToQueue(files) {
    if (files.length > 0 && !busy && tool) {
      setQueue([...queue, ...files]);
      queueDirty = true;
      renderQueue();
    }
  }

  const kShowReadingAfter = 100;
  async function runQueue() {
    if (queue.length === 0 || busy || tool === null) {
      return;
    }
    const files = [...queue];
    performance.clearMarks();
    performance.clearMeasures();
    performance.mark('file-chosen');
    setBusy(true);
    lastRun = null;
    let names = files.map((f) => f.name);
    // The last result stays until the new one takes its place, unless the
    // reading takes long enough to be seen: hiding a large result costs the
    // next frame a few milliseconds, which the read of a small image would
    // wait for.
    let cleared = false;
    const clearResult = () => {
      if (!cleared) {
        cleared = true;
        clearTimeout(sayReading);
        revokeBlobUrls();
        result.hidden = true;
      }
    };
    const sayReading = setTimeout(() => {
      clearResult();
      say('', names.length === 1 ? ['status.readingOne', {name: names[0]}] : ['status.readingMany', {count: names.length}]);
    }, kShowReadingAfter);
    let current = names[0];
    try {
      // Known-good lists are told from images by their first bytes, and
      // read whole; lists alone are read as the images they were given as.
      const read = await readFiles(files, (f) => {
        current = f.name;
      });
      // With no room to read them, the files are run as images, and the
      // run says there was no memory for them.
      let images = read === null ? files.map((f) => ({name: f.name, file: f, bytes: null}))
                                 : read.filter((f) => !QuombelLists.looksLikeList(f.bytes.subarray(0, 4096)));
      let lists = read === null ? [] : read.filter((f) => !images.includes(f));
      if (images.length === 0) {
        [images, lists] = [read, []];
      }
      names = images.map((f) => f.name);
      const added = read === null ? null : addImages(images);
      current = names.join(', ');
      const merge = images.length > 1 && mergeBox.checked;
      const run = runTool(added, merge);
      const shown = run.status < 0 ? {files: [], mismatch: null} : reportedFiles(run);
      // Each link's blob, and the zip, are made on first use, once.
      const urls = new Map();
      shown.url = (file) => {
        if (!urls.has(file.name)) {
          urls.set(file.name, blobUrl(file.bytes, 'application/octet-stream'));
        }
        return urls.get(file.name);
      };
      if (shown.files.length > 0) {
        let zipUrl = null;
        shown.zipUrl = () => {
          if (zipUrl === null) {
            zipUrl = blobUrl(zipSync(Object.fromEntries(shown.files.map((f) => [f.name, f.bytes]))), 'application/zip');
          }
          return zipUrl;
        };
        shown.zipSize = storedZipSize(shown.files);
        shown.zipName = zipNameOf(images[0].name);
        shown.sums = new Map(await Promise.all(shown.files.map(async (f) => [f.name, await checksumsOf(f.bytes)])));
        shown.listErrors = [];
        const sets = [];
        for (const list of lists) {
          try {
            sets.push({name: list.name, sets: QuombelLists.read(list.bytes, list.name)});
          } catch (e) {
            if (!(e instanceof QuombelLists.ListError)) {
              throw e;
            }
            shown.listErrors.push({name: list.name, line: e.line, why: e.why, params: e.params});
          }
        }
        shown.known = lists.length > 0
          ? QuombelLists.match(shown.files.map((f) => ({name: f.name, sums: shown.sums.get(f.name)})), sets,
                               run.report.files.map((f) => f.name))
          : null;
      }
      clearResult();
      lastRun = {names, images: images.map((f) => f.file), merge, run, shown};
      queueDirty = false;
      renderQueue();
      renderResult(lastRun, true);
      const verdict = verdictOf(names, run, shown);
      const known = shown.listErrors ? knownSentences(shown) : [];
      const faulted = shown.known && [...shown.known.marks.values()].some((m) => m === 'differs' || m === 'known_bad_dump');
      const level = verdict.level !== '' ? verdict.level : shown.listErrors && shown.listErrors.length > 0 || faulted ? 'warning' : '';
      say(level, ...known, ...verdict.sentences);
      status.focus();
      performance.mark('result-shown');
      performance.measure('file-to-result', 'file-chosen', 'result-shown');
      // The frame that shows the result has been drawn once the task after
      // the next animation frame runs.
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => {
        performance.mark('result-painted');
        performance.measure('file-to-painted', 'file-chosen', 'result-painted');
        resolve();
      })));
      drawBelowFold();
      // Only then the DAT, which needs the checksums of every image and
      // each of its disks: the result is there to see meanwhile.
      if (shown.files.length > 0) {
        // From the images as the run read them, each read once.
        // A merge's run read one image, the merged one, as the report names it.
        const dat = new TextEncoder().encode(run.mergedImage
          ? await datOf([{name: run.report.images[0].path}], run, shown, () => run.mergedImage)
          : await datOf(images, run, shown, (k) => images[k].bytes));
        let datUrl = null;
        shown.datUrl = () => {
          if (datUrl === null) {
            datUrl = blobUrl(dat, 'application/xml');
          }
          return datUrl;
        };
        shown.datSize = dat.length;
        showDatLink(shown);
        performance.mark('dat-shown');
        performance.measure('file-to-dat', 'file-chosen', 'dat-shown');
      }
    } catch (e) {
      clearResult();
      if (e instanceof WebAssembly.RuntimeError) {
        // The module cannot be trusted with another image after this.
        tool = null;
        say('error', ['verdict.crashed', {error: e.message}]);
      } else {
        say('error', ['verdict.readFailed', {name: current, error: e.message}]);
      }
      status.focus();
    } finally {
      await afterRun();
      document.body.dataset.runs = String(++runs);
    }
    rewordMessages();
  }

  // The images are let go, a page buffer grown past kKeptMemory with them,
  // and a module grown for a large merge gives way to a fresh one.
  async function afterRun() {
    clearImages();
    if (imageBuffer.byteLength > kKeptMemory) {
      imageBuffer = new ArrayBuffer(0);
    }
    if (tool !== null && tool.HEAPU8.length > kKeptMemory) {
      try {
        tool = await instantiate();
      } catch (e) {
        // The instance there serves on, its memory and all.
      }
    }
    setBusy(false);
  }

  // The tool words its messages as it runs: in another language the same
  // images run again for their messages alone (files and report are alike).
  let reworded = 0;
  async function rewordMessages() {
    const last = lastRun;
    if (!last || last.run.lang === lang || busy || !tool) {
      return;
    }
    setBusy(true);
    try {
      const again = runTool(addImages(await readFiles(last.images, () => {})), last.merge);
      if (lastRun === last) {
        ({log: last.run.log, lang: last.run.lang} = again);
        showMessages(again.log);
      }
    } catch (e) {
      // The messages stay as they were.
    } finally {
      await afterRun();
      document.body.dataset.reworded = String(++reworded);
    }
    if (lastRun === last && last.run.lang !== lang) {
      rewordMessages();
    }
  }

  function take(files) {
    if (!files || files.length === 0 || busy || tool === null) {
      return;
    }
    setQueue(files);
    runQueue();
  }

  // ---- Events --------------------------------------------------------------

  for (const b of document.querySelectorAll('.lang button')) {
    b.addEventListener('click', () => setLanguage(b.dataset.lang));
  }

  rerun.addEventListener('click', () => runQueue());
  mergeBox.addEventListener('change', () => {
    queueDirty = true;
    renderQueue();
  });

  input.addEventListener('change', () => {
    take(input.files);
    // Choosing the same files again is a new run too.
    input.value = '';
  });

  addInput.addEventListener('change', () => {
    addToQueue(addInput.files);
    addInput.value = '';
  });

  // The whole page takes dropped files, so that a near miss does not make
  // the browser open an image instead.
  let dragDepth = 0;
  window.addEventListener('dragenter', (e) => {
    e.preventDefault();
    ++dragDepth;
    drop.classList.add('over');
  });
  window.addEventListener('dragleave', () => {
    if (--dragDepth <= 0) {
      dragDepth = 0;
      drop.classList.remove('over');
    }
  });
  window.addEventListener('dragover', (e) => {
    e.preventDefault();
  });
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    dragDepth = 0;
    drop.classList.remove('over');
    take(e.dataTransfer && e.dataTransfer.files);
  });

  lang = chosenLanguage();
  applyStaticTexts();
  renderStatus();

  Promise.all([instantiate(), zipWriterSource, sha1Source]).then(
      ([module, zipText, sha1]) => {
        tool = module;
        zipWriterText = zipText;
        sha1Text = sha1;
        maxImages = tool._quombelMaxImages();
        setBusy(false);
        say('', ['status.ready']);
      },
      (error) => {
        say('error', location.protocol === 'file:' ? ['status.fileUrl'] : ['status.loadFailed', {error: String(error)}]);
      });
})();
