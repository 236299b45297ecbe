// The page around the WebAssembly build of the command: it hands the chosen
// image to the module, shows what the command printed, says from the run's
// report how the run went and how whole each file is, and offers the files
// one by one and as one zip file, and the report itself. Nothing leaves the
// browser.
'use strict';

(function () {
  const input = document.getElementById('image');
  const drop = document.getElementById('drop');
  const status = document.getElementById('status');
  const result = document.getElementById('result');
  const imageName = document.getElementById('image-name');
  const messages = document.getElementById('messages');
  const errHint = document.getElementById('err-hint');
  const filesPart = document.getElementById('files-part');
  const fileRows = document.querySelector('#files tbody');
  const zipLink = document.getElementById('zip');
  const reportLink = document.getElementById('report');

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

  function say(text, isError) {
    status.textContent = text;
    status.className = isError ? 'error' : '';
  }

  let tool = null;
  let busy = false;
  // Counts finished runs, so that a script driving the page can wait for one.
  let runs = 0;

  function setBusy(value) {
    busy = value;
    input.disabled = value || tool === null;
  }

  // The name the report gives the image: the file's own, cut to what the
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

  // Copies the image and its name into the module, runs the command and
  // takes everything it made back out of the module's memory: the files in
  // the report's order, what it printed as one log in the order written,
  // and the report.
  function runTool(name, bytes) {
    const nameBytes = nameBytesOf(name);
    const at = tool._quombelPrepare(bytes.length, nameBytes.length);
    if (at === 0) {
      return {status: -1, files: [], log: [], report: null, reportBytes: null};
    }
    tool.HEAPU8.set(bytes, at);
    tool.HEAPU8.set(nameBytes, at + bytes.length);
    const exitStatus = tool._quombelRun();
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
    const reportSize = tool._quombelReportSize();
    const reportBytes = reportSize >= 0 ? copy(tool._quombelReport(), reportSize) : null;
    tool._quombelRelease();
    const report = reportBytes && JSON.parse(new TextDecoder().decode(reportBytes));
    return {status: exitStatus, files, log, report, reportBytes};
  }

  function showMessages(log) {
    messages.textContent = '';
    errHint.hidden = !log.some((s) => s.stream === 'stderr');
    if (log.length === 0) {
      messages.textContent = '(The tool printed nothing.)';
      return;
    }
    for (const segment of log) {
      const span = document.createElement('span');
      span.dataset.stream = segment.stream;
      if (segment.stream === 'stderr') {
        span.className = 'err';
      }
      span.textContent = decoder.decode(segment.bytes);
      messages.appendChild(span);
    }
  }

  function plural(count, word) {
    return count + ' ' + word + (count === 1 ? '' : 's');
  }

  // How whole a file is, as the report says: read in full, or why not, and
  // the sectors in it that the image marks.
  function wholeness(entry) {
    let text = entry.complete ? 'complete' : 'incomplete: ' + entry.why;
    const marks = [];
    if (entry.bad_sectors > 0) {
      marks.push(plural(entry.bad_sectors, 'sector') + ' marked bad');
    }
    if (entry.deleted_sectors > 0) {
      marks.push(plural(entry.deleted_sectors, 'sector') + ' marked deleted');
    }
    if (marks.length > 0) {
      text += '; ' + marks.join(', ');
    }
    return text;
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

  function showReport(run) {
    reportLink.hidden = run.reportBytes === null;
    reportLink.removeAttribute('href');
    if (run.reportBytes !== null) {
      reportLink.href = blobUrl(run.reportBytes, 'application/json');
      reportLink.textContent =
          'The run\'s report as JSON (' + run.reportBytes.length.toLocaleString('en') + ' bytes)';
    }
  }

  function showFiles(files) {
    fileRows.textContent = '';
    filesPart.hidden = files.length === 0;
    zipLink.hidden = true;
    zipLink.removeAttribute('href');
    if (files.length === 0) {
      return;
    }
    const entries = {};
    for (const file of files) {
      const row = fileRows.insertRow();
      const nameCell = row.insertCell();
      const code = document.createElement('code');
      code.textContent = file.name;
      nameCell.appendChild(code);
      const sizeCell = row.insertCell();
      sizeCell.className = 'num';
      sizeCell.textContent = file.bytes.length.toLocaleString('en');
      sizeCell.dataset.bytes = String(file.bytes.length);
      const stateCell = row.insertCell();
      if (file.entry !== null) {
        stateCell.textContent = wholeness(file.entry);
        stateCell.dataset.complete = String(file.entry.complete);
        stateCell.className = file.entry.complete ? '' : 'incomplete';
      } else {
        stateCell.textContent = 'not known';
      }
      const link = document.createElement('a');
      link.href = blobUrl(file.bytes, 'application/octet-stream');
      link.download = file.name;
      link.textContent = 'Save ' + file.name;
      row.insertCell().appendChild(link);
      entries[file.name] = file.bytes;
    }
    const zip = fflate.zipSync(entries, {level: 6});
    zipLink.href = blobUrl(zip, 'application/zip');
    zipLink.textContent =
        'All ' + files.length + ' files as one .zip (' + zip.length.toLocaleString('en') + ' bytes)';
    zipLink.hidden = false;
  }

  function describe(name, run, shown) {
    const count = shown.files.length;
    const total = shown.files.reduce((sum, f) => sum + f.bytes.length, 0);
    const written = count === 1 ? '1 file' : count + ' files';
    if (run.status < 0) {
      return ['The image could not be handed to the tool: the browser gave it too little memory for ' +
                  name + '.',
              true];
    }
    if (run.report === null) {
      return ['The tool\'s report of the run did not fit in its memory, so the page cannot tell how ' +
                  'whole the files are (exit status ' + run.status + '); the tool\'s messages say what it did.',
              true];
    }
    if (shown.mismatch !== null) {
      const names = (list) => (list.length > 0 ? list.join(', ') : 'none');
      return ['The tool\'s report and the files it handed over disagree (written but not handed over: ' +
                  names(shown.mismatch.missing) + '; handed over but not reported written: ' +
                  names(shown.mismatch.unlisted) + '). Only the files both name are below.',
              true];
    }
    if (run.status !== 0) {
      const kept = count > 0 ? ' The ' + written + ' written before it stopped are below.' : '';
      return ['The run failed (exit status ' + run.status + '); the tool\'s messages say why.' + kept,
              true];
    }
    if (count === 0) {
      return ['No disk of the title was found in ' + name +
                  ': it is not a D88 image, or none of its disks is the title\'s master, data or user disk.',
              true];
    }
    // A file of a disk the run found that is not whole, or not written, is
    // what the tool warns about; the summary is no warning.
    const warned =
        run.report.files.some((f) => f.disk !== null && (!f.complete || !f.written)) ? ', with warnings' : '';
    return ['Done' + warned + ': ' + written + ', ' + total.toLocaleString('en') + ' bytes.', false];
  }

  async function handle(file) {
    if (!file || busy || tool === null) {
      return;
    }
    performance.clearMarks();
    performance.clearMeasures();
    performance.mark('file-chosen');
    setBusy(true);
    revokeBlobUrls();
    result.hidden = true;
    say('Reading ' + file.name + '…', false);
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const run = runTool(file.name, bytes);
      const shown = run.status < 0 ? {files: [], mismatch: null} : reportedFiles(run);
      imageName.textContent = file.name;
      showMessages(run.log);
      showReport(run);
      showFiles(shown.files);
      const [text, isError] = describe(file.name, run, shown);
      result.dataset.status = String(run.status);
      result.hidden = false;
      say(text, isError);
      performance.mark('result-shown');
      performance.measure('file-to-result', 'file-chosen', 'result-shown');
    } catch (e) {
      if (e instanceof WebAssembly.RuntimeError) {
        // The module cannot be trusted with another image after this.
        tool = null;
        say('The tool stopped unexpectedly on ' + file.name + ' (' + e.message +
                '). Reload the page to try another image.',
            true);
      } else {
        say('Could not read ' + file.name + ': ' + e.message, true);
      }
    } finally {
      setBusy(false);
      document.body.dataset.runs = String(++runs);
    }
  }

  input.addEventListener('change', () => {
    handle(input.files[0]);
    // Choosing the same file again is a new run too.
    input.value = '';
  });

  // The whole page takes a dropped file, so that a near miss does not make
  // the browser open the image instead.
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
    const files = e.dataTransfer && e.dataTransfer.files;
    if (files && files.length > 0) {
      handle(files[0]);
    }
  });

  createQuombel().then(
      (module) => {
        tool = module;
        setBusy(false);
        say('Ready: choose an image.', false);
      },
      (error) => {
        say('The tool could not be loaded in this browser: ' + error, true);
      });
})();
