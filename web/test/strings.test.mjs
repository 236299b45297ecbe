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
  const sources = read('app.js') + read('map.js') + read('lists.js') + read('index.html');
  const named = new Set([...sources.matchAll(/['"]((?:page|status|images|verdict|why|problem|result|files|messages|map|known|lists)\.[A-Za-z0-9_]+)['"]/g)]
                            .map((m) => m[1])
                            .filter((k) => !/\.(js|css|html)$/.test(k)));
  for (const key of named) {
    assert.ok(strings[key], `${key} is used but not in the catalogue`);
  }
  // Cells and marks are looked up by the report's own characters and words.
  const unused = Object.keys(strings).filter((k) => !named.has(k) && !/^(cell|mark)\./.test(k));
  assert.deepEqual(unused, [], 'texts nothing uses');
});
