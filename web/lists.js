// Lists of known-good dumps on the page, as the command reads them with
// --verify: a Logiqx XML DAT (read with the browser's DOMParser), a
// ClrMamePro DAT, or a list of md5sum, sha1sum or sha256sum, told apart by
// what it holds. The title's files are matched against the set that names
// the most of them, by name and size and then every checksum the set gives
// that the page makes (CRC32, SHA-1, SHA-256; a browser makes no MD5).
'use strict';

const QuombelLists = (function () {
  const kLengths = {crc32: 8, md5: 32, sha1: 40, sha256: 64};
  const kLabel = {crc32: 'CRC', md5: 'MD5', sha1: 'SHA1', sha256: 'SHA256'};

  class ListError extends Error {
    constructor(line, why, params = {}) {
      super(why);
      this.line = line;
      this.why = why;
      this.params = params;
    }
  }

  function checksum(entry, kind, text, line) {
    if (text === null || text === undefined || text === '') {
      return;
    }
    if (text.length !== kLengths[kind] || !/^[0-9a-fA-F]+$/.test(text)) {
      throw new ListError(line, 'lists.badChecksum', {kind: kLabel[kind], digits: kLengths[kind]});
    }
    entry[kind] = text.toLowerCase();
  }

  function baseName(name) {
    return name.replace(/^.*[\\/]/, '');
  }

  // Logiqx DAT, or a software list of the same shape.
  function readLogiqx(text) {
    const doc = new DOMParser().parseFromString(text, 'application/xml');
    const error = doc.querySelector('parsererror');
    if (error) {
      const at = /line (\d+)/.exec(error.textContent);
      throw new ListError(at ? Number(at[1]) : 0, 'lists.notXml');
    }
    const root = doc.documentElement;
    if (root.localName !== 'datafile' && root.localName !== 'softwarelist') {
      throw new ListError(0, 'lists.notLogiqx');
    }
    const sets = [];
    for (const game of root.children) {
      if (!['game', 'machine', 'software'].includes(game.localName)) {
        continue;
      }
      const set = {name: game.getAttribute('name') || '', entries: []};
      for (const rom of game.getElementsByTagName('rom')) {
        const entry = {name: baseName(rom.getAttribute('name') || ''), status: rom.getAttribute('status') || 'good'};
        for (const [kind, attribute] of [['crc32', 'crc'], ['md5', 'md5'], ['sha1', 'sha1'], ['sha256', 'sha256']]) {
          checksum(entry, kind, rom.getAttribute(attribute), 0);
        }
        const size = rom.getAttribute('size');
        if (size !== null) {
          if (!/^\d{1,15}$/.test(size)) {
            throw new ListError(0, 'lists.badSize');
          }
          entry.size = Number(size);
        }
        set.entries.push(entry);
      }
      sets.push(set);
    }
    return sets;
  }

  function readClrMamePro(text) {
    const words = [];
    let line = 1;
    for (const m of text.matchAll(/"([^"\n]*)"?|[()]|[^\s()]+|\n/g)) {
      if (m[0] === '\n') {
        ++line;
      } else {
        words.push({text: m[1] !== undefined ? m[1] : m[0], quoted: m[1] !== undefined, line});
      }
    }
    const sets = [];
    const open = [];
    let key = null;
    let entry = null;
    for (const w of words) {
      if (!w.quoted && w.text === '(') {
        const kind = open.length === 0 && ['game', 'machine', 'resource'].includes(key) ? 'set'
                   : open.length === 1 && open[0].kind === 'set' && key === 'rom' ? 'rom' : 'other';
        if (kind === 'set') {
          sets.push({name: '', entries: []});
        } else if (kind === 'rom') {
          entry = {name: '', status: 'good'};
        }
        open.push({kind, line: w.line});
        key = null;
      } else if (!w.quoted && w.text === ')') {
        const closed = open.pop();
        if (!closed) {
          throw new ListError(w.line, 'lists.unbalanced');
        }
        if (closed.kind === 'rom') {
          sets[sets.length - 1].entries.push(entry);
          entry = null;
        }
        key = null;
      } else if (key === null) {
        key = w.text;
        if (entry && (key === 'baddump' || key === 'nodump')) {
          entry.status = key;
          key = null;
        }
      } else {
        const inside = open.length > 0 ? open[open.length - 1].kind : 'none';
        if (inside === 'set' && key === 'name') {
          sets[sets.length - 1].name = w.text;
        } else if (inside === 'rom') {
          if (key === 'name') {
            entry.name = baseName(w.text);
          } else if (key === 'size') {
            if (!/^\d{1,15}$/.test(w.text)) {
              throw new ListError(w.line, 'lists.badSize');
            }
            entry.size = Number(w.text);
          } else if (key === 'crc' || key === 'md5' || key === 'sha1' || key === 'sha256') {
            checksum(entry, key === 'crc' ? 'crc32' : key, w.text, w.line);
          } else if (key === 'flags' || key === 'status') {
            entry.status = w.text;
          }
        }
        key = null;
      }
    }
    if (open.length > 0) {
      throw new ListError(open[open.length - 1].line, 'lists.unbalanced');
    }
    return sets;
  }

  function readSums(text, name) {
    const set = {name, entries: []};
    const kinds = {32: 'md5', 40: 'sha1', 64: 'sha256'};
    text.split('\n').forEach((raw, i) => {
      const line = raw.replace(/\s+$/, '');
      if (line.trim() === '' || line.trim().startsWith('#')) {
        return;
      }
      const m = /^\s*(\S+)\s[ *]?(.+)$/.exec(line);
      if (!m) {
        throw new ListError(i + 1, 'lists.notAList');
      }
      const entry = {name: baseName(m[2]), status: 'good'};
      checksum(entry, kinds[m[1].length] || 'sha1', m[1], i + 1);
      set.entries.push(entry);
    });
    return [set];
  }

  // Whether bytes look like a list rather than an image: text, without the
  // zero bytes a disk header has, that opens as one of the formats does.
  function looksLikeList(bytes) {
    const head = bytes.subarray(0, 4096);
    if (head.length === 0 || head.includes(0)) {
      return false;
    }
    const text = new TextDecoder().decode(head).replace(/^\uFEFF/, '');
    return /^\s*</.test(text) || /^\s*[a-z_]+\s*\(/.test(text) ||
           /^\s*(#[^\n]*\n\s*)*[0-9a-fA-F]{8,}\s/.test(text);
  }

  // The sets of a list, or a ListError.
  function read(bytes, name) {
    let text;
    try {
      text = new TextDecoder('utf-8', {fatal: true}).decode(bytes).replace(/^\uFEFF/, '');
    } catch (e) {
      throw new ListError(0, 'lists.notUtf8');
    }
    if (/^\s*</.test(text)) {
      return readLogiqx(text);
    }
    if (/^\s*[a-z_]+\s*\(/.test(text)) {
      return readClrMamePro(text);
    }
    return readSums(text, name);
  }

  function same(entry, sums) {
    if (entry.size !== undefined && entry.size !== sums.size) {
      return false;
    }
    return ['crc32', 'sha1', 'sha256'].every((kind) => entry[kind] === undefined || entry[kind] === sums[kind]);
  }

  // files: [{name, sums}] of the written files; lists: [{name, sets}].
  // Each file's mark: 'matches', 'known_bad_dump', 'differs', 'not_listed'
  // or 'not_checked' (only an MD5 to check it by).
  function match(files, lists, titleNames) {
    let best = null;
    let most = 0;
    for (const list of lists) {
      for (const set of list.sets) {
        const named = new Set(set.entries.map((e) => e.name.toUpperCase()).filter((n) => titleNames.includes(n)));
        if (named.size > most) {
          most = named.size;
          best = {list, set};
        }
      }
    }
    const marks = new Map();
    for (const name of titleNames) {
      const file = files.find((f) => f.name === name);
      const entry = best && best.set.entries.find((e) => e.name.toUpperCase() === name);
      if (!entry) {
        marks.set(name, 'not_listed');
      } else if (!file) {
        marks.set(name, 'not_checked');
      } else if (entry.crc32 === undefined && entry.sha1 === undefined && entry.sha256 === undefined &&
                 entry.size === undefined) {
        marks.set(name, 'not_checked');
      } else if (!same(entry, file.sums)) {
        marks.set(name, 'differs');
      } else {
        marks.set(name, entry.status === 'baddump' ? 'known_bad_dump' : 'matches');
      }
    }
    return {set: best ? best.set.name : null, list: best ? best.list.name : null, marks};
  }

  return {ListError, looksLikeList, read, match};
})();
