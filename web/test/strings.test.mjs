// The page's catalogue of texts: every text has its English and its Japanese
// form with the same placeholders, a text that counts has English's forms
// for one and for more, and every text the page's code or markup names is
// in the catalogue, and none is there that nothing uses.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';

import {sourceDir} from './harness.mjs';

const web = path.join(sourceDir, 'web');
const read = (name) => fs.readFileSync(path.join(web, name), 'utf8');

function catalogue() {
  const sandbox = {module: {exports: null}};
  vm.runInNewContext(read('strings.js'), sandbox);
  return sandbox.module.exports;
}

const placeholders = (text) => [...new Set([...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]))].sort();

test('every text has an English and a Japanese form with the same placeholders', () => {
  const strings = catalogue();
  assert.ok(Object.keys(strings).length > 50, 'the catalogue is read');
  for (const [key, entry] of Object.entries(strings)) {
    assert.deepEqual(Object.keys(entry).filter((k) => k !== 'count').sort(), ['en', 'ja'], key);
    assert.equal(typeof entry.ja, 'string', `${key}: Japanese has one form for every count`);
    assert.ok(entry.ja.length > 0, `${key}: Japanese`);
    const wanted = placeholders(entry.ja);
    if (typeof entry.en === 'string') {
      assert.equal(entry.count, undefined, `${key}: counts but has one English form`);
      assert.deepEqual(placeholders(entry.en), wanted, `${key}: placeholders`);
      continue;
    }
    assert.deepEqual(Object.keys(entry.en).sort(), ['one', 'other'], `${key}: English forms`);
    assert.ok(wanted.includes(entry.count), `${key}: counts {${entry.count}}, which it does not have`);
    for (const form of ['one', 'other']) {
      assert.deepEqual(placeholders(entry.en[form]), wanted, `${key} (${form}): placeholders`);
    }
  }
});

test('the Japanese texts are Japanese and the English ones English', () => {
  for (const [key, entry] of Object.entries(catalogue())) {
    const en = typeof entry.en === 'string' ? [entry.en] : Object.values(entry.en);
    for (const text of en) {
      assert.doesNotMatch(text, /[\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]/, `${key}: Japanese in the English form`);
    }
    // A Japanese form that is nothing but a placeholder or a sign is the
    // same in both languages; any other has Japanese in it.
    const bare = entry.ja.replace(/\{\w+\}/g, '').replace(/[\s:—–.,()]/g, '');
    if (bare !== '' && entry.ja !== entry.en) {
      assert.match(entry.ja, /[\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]/, `${key}: no Japanese in the Japanese form`);
    }
  }
});

test('the page names only texts the catalogue has, and the catalogue has none it does not use', () => {
  const strings = catalogue();
  const sources = read('app.js') + read('map.js') + read('zoom.js') + read('lists.js') + read('index.html');
  const named = new Set([...sources.matchAll(/['"]((?:page|status|images|verdict|why|problem|result|files|messages|map|place|known|lists|zoom)\.[A-Za-z0-9_]+)['"]/g)]
                            .map((m) => m[1])
                            .filter((k) => !/\.(js|css|html)$/.test(k)));
  for (const key of named) {
    assert.ok(strings[key], `${key} is used but not in the catalogue`);
  }
  // Cells and marks are looked up by the report's own characters and words,
  // reasons, problems and ends by its codes (below).
  const unused = Object.keys(strings).filter((k) => !named.has(k) &&
                                                    !/^(cell|mark|reason|why|problem|marking|end|looks)\./.test(k));
  assert.deepEqual(unused, [], 'texts nothing uses');
});

// The codes the tool gives, read from its sources: each has the page's words,
// and the page has words for no code the tool does not give.
function toolCodes() {
  const source = (name) => fs.readFileSync(path.join(sourceDir, name), 'utf8');
  const judgement = source('core/judgement.cpp');
  const returned = (fn) => {
    const body = judgement.slice(judgement.indexOf(`const char* ${fn}(`));
    return [...body.slice(0, body.indexOf('\n}\n')).matchAll(/return "([a-z0-9_]+)";/g)].map((m) => m[1])
        .filter((c) => c !== 'unknown');
  };
  const json = source('words/report_json.cpp');
  const endBody = json.slice(json.indexOf('const char* endName('));
  return {
    reason: returned('codeName'),
    why: returned('whyName').filter((c) => c !== 'none'),
    problem: [...json.matchAll(/coded\(\s*json, "([a-z0-9_]+)"/g)].map((m) => m[1])
                 .filter((c) => !['not_reached', 'system_error'].includes(c)),
    end: [...endBody.slice(0, endBody.indexOf('\n}\n')).matchAll(/return "([a-z_]+)";/g)].map((m) => m[1])
             .filter((c) => c !== 'complete'),
    marking: ['bad', 'deleted', 'bad_and_deleted', 'bad_or_deleted'],
    // What a file looks like; a D88 image, an empty or an unknown file
    // names nothing more.
    looks: (() => {
      const body = json.slice(json.indexOf('const char* looksName('));
      return [...body.slice(0, body.indexOf('\n}\n')).matchAll(/return "([a-z0-9_]+)";/g)].map((m) => m[1])
          .filter((c) => !['d88', 'empty', 'unknown'].includes(c));
    })(),
  };
}

test('every code of the report has the page\'s words, and no other code has', () => {
  const strings = catalogue();
  const codes = toolCodes();
  assert.ok(codes.reason.length >= 15 && codes.why.length >= 10 && codes.problem.length >= 5, 'the codes are read');
  for (const [prefix, list] of Object.entries(codes)) {
    for (const code of list) {
      assert.ok(strings[`${prefix}.${code}`], `${prefix}.${code}: the page has no words for it`);
    }
    // problem.title heads the list of problems.
    const extra = Object.keys(strings).filter((k) => k.startsWith(prefix + '.') && k !== 'problem.title')
                      .map((k) => k.slice(prefix.length + 1)).filter((c) => !list.includes(c));
    assert.deepEqual(extra, [], `${prefix}: words for codes the tool does not give`);
  }
});

// The page reads the report's codes and numbers, never its English: no
// regular expression that spells words, no comparison with a phrase, none
// on the fields that hold the tool's words.
function englishReadings(source) {
  const found = [];
  const lines = source.split('\n');
  lines.forEach((line, k) => {
    const code = line.replace(/^\s*\/\/.*$/, '');
    const at = `line ${k + 1}: ${line.trim()}`;
    for (const m of code.matchAll(/(?:^|[(,=:[!&|?{;]|return)\s*\/((?:[^/\\\n]|\\.)+)\/[dgimsuy]*/g)) {
      // Words with a space between them, as the tool's sentences have; a
      // lone word (a MIME type, a file name) is no reading of them.
      if (/[A-Za-z]{2,}(?: |\\s)+[A-Za-z(]/.test(m[1])) {
        found.push(`a regular expression that spells words, ${at}`);
      }
    }
    if (/\bnew RegExp\(|\bRegExp\(/.test(code)) {
      found.push(`a regular expression made at run time, ${at}`);
    }
    if (/(?:===|!==|==|!=)\s*(['"`])[^'"`]*\s[^'"`]*\1|(['"`])[^'"`]*\s[^'"`]*\2\s*(?:===|!==|==|!=)/.test(code) ||
        /\.(?:includes|startsWith|endsWith|indexOf|test|match|exec|search)\(\s*(['"`])[^'"`]*\s[^'"`]*\1/.test(code)) {
      found.push(`a comparison with a phrase, ${at}`);
    }
    if (/\.(?:why|text|open_error|problems?)\s*(?:===|!==|==|!=)|\.(?:why|text)\.(?:includes|startsWith|endsWith|indexOf|match|search)\(|\.test\(\s*[\w.]*\.(?:why|text)\b/.test(code)) {
      found.push(`a comparison on the tool's words, ${at}`);
    }
  });
  return found;
}

test('the check finds a reading of the tool\'s English where there is one', () => {
  const old = [
    "const unread = (f) => /could not be read/.test(f.why);",
    "if (problem === 'not a D88 image') {",
    "const sameWhy = notWritten.every((f) => f.why === notWritten[0].why);",
    "const first = new RegExp('^its first sector');",
  ].join('\n');
  assert.equal(englishReadings(old).length, 4, englishReadings(old).join('\n'));
});

test('the page\'s scripts read no English of the tool', () => {
  for (const name of ['app.js', 'map.js', 'zoom.js']) {
    assert.deepEqual(englishReadings(read(name)), [], name);
  }
});
