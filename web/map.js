// The disk map of a run's report as pictures: for each disk, one disc a
// side, its tracks as rings from the outside in and each ring's sector
// records as arcs in the order the image stores them, clockwise from the
// top. A record's colour comes from its map cell, and so does its pattern,
// so that the colour is never all there is to tell cells apart; the legend
// shows both with the cell's character. One record of each disc is in the
// tab order at a time; the arrow keys move along a ring and between rings,
// and the record under focus, pointer or finger has its details told below
// the disc.
'use strict';

// eslint-disable-next-line no-unused-vars
const QuombelMap = (function () {
  const svgNs = 'http://www.w3.org/2000/svg';

  // The Okabe-Ito colours, which stay apart for the common kinds of colour
  // blindness, and a pattern for each cell drawn over its colour.
  const kCells = {
    'L': {fill: '#F0E442', pattern: 'dots', ink: '#000'},
    'P': {fill: '#0072B2', pattern: null, ink: '#fff'},
    'M': {fill: '#56B4E9', pattern: 'vertical', ink: '#000'},
    'D': {fill: '#009E73', pattern: 'diagonal', ink: '#fff'},
    '.': {fill: '#DDDDDD', pattern: null, ink: '#000'},
    'X': {fill: '#FFFFFF', pattern: 'cross', ink: '#D55E00'},
    'B': {fill: '#D55E00', pattern: 'crosshatch', ink: '#000'},
    'E': {fill: '#CC79A7', pattern: 'backslash', ink: '#000'},
    'S': {fill: '#E69F00', pattern: 'horizontal', ink: '#000'},
    '+': {fill: '#E69F00', pattern: 'plus', ink: '#000'},
    '2': {fill: '#888888', pattern: 'dots', ink: '#fff'},
  };
  const kCylinders = {'2D': 40, '1D': 40, '2DD': 80, '1DD': 80, '2HD': 77};
  const kUnknownCell = {fill: '#FFFFFF', pattern: 'horizontal', ink: '#000'};

  function svg(tag, attributes = {}) {
    const e = document.createElementNS(svgNs, tag);
    for (const [k, v] of Object.entries(attributes)) {
      e.setAttribute(k, v);
    }
    return e;
  }

  function html(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) {
      e.textContent = text;
    }
    if (className) {
      e.className = className;
    }
    return e;
  }

  const kEscapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
  function escaped(text) {
    return String(text).replace(/[&<>"]/g, (c) => kEscapes[c]);
  }

  function cellStyle(cell) {
    return kCells[cell] || kUnknownCell;
  }

  const patternIds = new Map();
  function patternId(cell) {
    let id = patternIds.get(cell);
    if (id === undefined) {
      id = 'quombel-cell-' + Array.from(cell).map((c) => c.charCodeAt(0).toString(16)).join('');
      patternIds.set(cell, id);
    }
    return id;
  }

  // One pattern per cell, its colour under its marks, for every disc of the
  // page to fill with; define(cell) adds the pattern of a cell not there yet.
  function definitions(cells) {
    const holder = svg('svg', {width: 0, height: 0, 'aria-hidden': 'true', class: 'map-defs'});
    const defs = svg('defs');
    holder.appendChild(defs);
    const defined = new Set();
    const define = (cell) => {
      if (defined.has(cell)) {
        return;
      }
      defined.add(cell);
      const style = cellStyle(cell);
      const size = 4;
      const p = svg('pattern', {id: patternId(cell), patternUnits: 'userSpaceOnUse', width: size, height: size});
      p.appendChild(svg('rect', {width: size, height: size, fill: style.fill}));
      const line = (d, width = 0.9) => p.appendChild(svg('path', {d, stroke: style.ink, 'stroke-width': width, fill: 'none'}));
      switch (style.pattern) {
        case 'dots':
          p.appendChild(svg('circle', {cx: 2, cy: 2, r: 0.9, fill: style.ink}));
          break;
        case 'vertical':
          line('M2 0V4');
          break;
        case 'horizontal':
          line('M0 2H4');
          break;
        case 'diagonal':
          line('M0 4L4 0M-1 1L1 -1M3 5L5 3');
          break;
        case 'backslash':
          line('M0 0L4 4M-1 3L1 5M3 -1L5 1');
          break;
        case 'crosshatch':
          line('M0 4L4 0M0 0L4 4', 0.7);
          break;
        case 'cross':
          line('M0.5 0.5L3.5 3.5M0.5 3.5L3.5 0.5', 0.8);
          break;
        case 'plus':
          line('M2 0.5V3.5M0.5 2H3.5', 0.8);
          break;
        default:
          break;
      }
      defs.appendChild(p);
    };
    for (const cell of cells) {
      define(cell);
    }
    return {holder, define};
  }

  const kOuter = 196;
  const kHub = 18;

  function point(r, angle) {
    // Angle 0 is at the top, growing clockwise.
    return [(r * Math.sin(angle)).toFixed(2), (-r * Math.cos(angle)).toFixed(2)];
  }

  // The outline of an arc of a ring, or of the whole ring.
  function arcPath(outer, inner, a0, a1) {
    if (a1 - a0 >= 2 * Math.PI - 1e-9) {
      const [ox, oy] = point(outer, 0);
      const [ix, iy] = point(inner, 0);
      return `M${ox} ${oy}A${outer} ${outer} 0 1 1 ${-ox} ${-oy}A${outer} ${outer} 0 1 1 ${ox} ${oy}Z` +
             `M${ix} ${iy}A${inner} ${inner} 0 1 0 ${-ix} ${-iy}A${inner} ${inner} 0 1 0 ${ix} ${iy}Z`;
    }
    const large = a1 - a0 > Math.PI ? 1 : 0;
    const [x0, y0] = point(outer, a0);
    const [x1, y1] = point(outer, a1);
    const [x2, y2] = point(inner, a1);
    const [x3, y3] = point(inner, a0);
    return `M${x0} ${y0}A${outer} ${outer} 0 ${large} 1 ${x1} ${y1}L${x2} ${y2}` +
           `A${inner} ${inner} 0 ${large} 0 ${x3} ${y3}Z`;
  }

  function byTrack(cells) {
    const tracks = new Map();
    for (const cell of cells) {
      if (!tracks.has(cell.track)) {
        tracks.set(cell.track, []);
      }
      tracks.get(cell.track).push(cell);
    }
    return tracks;
  }

  function hex(value) {
    return '0x' + value.toString(16).toUpperCase().padStart(2, '0');
  }

  // ---- Details of one record ----------------------------------------------

  // With a merge, where the record of a title's sector came from, in words.
  function sourceOf(report, disk, cell, t) {
    const merge = report.merge;
    if (!merge || cell.record === null) {
      return null;
    }
    const sector = merge.sectors.find((s) => s.disk === disk && s.track === cell.track && s.c === cell.c &&
                                             s.h === cell.h && s.r === cell.r && s.n === cell.n);
    if (!sector || !sector.used) {
      return null;
    }
    const params = {dump: sector.used.dump, name: merge.dumps[sector.used.dump - 1].path};
    const key = {conflict: 'map.sourceConflict', unresolved: 'map.sourceUnresolved'}[sector.state] || 'map.sourceDump';
    return t(key, params);
  }

  function details(box, cell, onTrack, t, lang, source) {
    box.textContent = '';
    const style = cellStyle(cell.cell);
    const dl = html('dl');
    const row = (label, ...values) => {
      dl.appendChild(html('dt', label));
      const dd = html('dd');
      values.forEach((v, k) => {
        if (k > 0) {
          dd.appendChild(html('br'));
        }
        dd.append(v);
      });
      dl.appendChild(dd);
      return dd;
    };
    const swatch = svg('svg', {width: 16, height: 16, viewBox: '0 0 16 16', 'aria-hidden': 'true', class: 'swatch'});
    swatch.appendChild(svg('rect', {x: 0.5, y: 0.5, width: 15, height: 15, fill: `url(#${patternId(cell.cell)})`, stroke: '#000', 'stroke-width': 1}));
    const cellText = html('span');
    cellText.append(swatch, ' ', html('code', cell.cell, 'cell-char'), ' ', meaning(cell.cell, t, null));
    row(t('map.fieldCell'), cellText).dataset.field = 'cell';
    row(t('map.fieldTrack'), t('map.track', {track: cell.track, cylinder: cell.track >> 1, side: cell.track & 1})).dataset.field = 'track';
    row(t('map.fieldPlace'), cell.record === null ? t('map.placeMissing')
                                                  : t('map.place', {place: cell.record + 1, count: onTrack})).dataset.field = 'place';
    row(t('map.fieldId'), `C ${cell.c} H ${cell.h} R ${cell.r} N ${cell.n}`).dataset.field = 'id';
    const unknown = t('map.unknownValue');
    row(t('map.fieldStatus'), cell.status === null ? unknown
                              : t(cell.status === 0 ? 'map.statusGood' : 'map.statusBad',
                                  {status: `${cell.status} (${hex(cell.status)})`})).dataset.field = 'status';
    row(t('map.fieldDeleted'), t(cell.deleted ? 'map.yes' : 'map.no')).dataset.field = 'deleted';
    row(t('map.fieldSize'), cell.record === null ? unknown
                            : t('map.size', {size: cell.data_size, expected: 128 << cell.n, n: cell.n})).dataset.field = 'size';
    const marks = (cell.marks || []).map((m) => (QuombelStrings['mark.' + m] ? t('mark.' + m) : m));
    if (marks.length > 0) {
      row(t('map.fieldMarks'), new Intl.ListFormat(lang, {type: 'conjunction'}).format(marks)).dataset.field = 'marks';
    }
    const into = (cell.files || []).map((f) => t('map.fileBytes', {
      file: f.file, first: f.offset, last: f.offset + f.length - 1, length: f.length}));
    row(t('map.fieldFile'), ...(into.length > 0 ? into : [t('map.noFile')])).dataset.field = 'file';
    if (source) {
      row(t('map.fieldSource'), source).dataset.field = 'source';
    }
    box.appendChild(dl);
    box.dataset.cell = cell.cell;
    box.style.setProperty('--cell', style.fill);
  }

  // A cell's meaning in the page's words, or in the legend's where the page
  // has none for it.
  function meaning(cell, t, legend) {
    if (QuombelStrings['cell.' + cell]) {
      return t('cell.' + cell);
    }
    const entry = legend && legend.find((l) => l.cell === cell);
    return entry ? entry.meaning : cell;
  }

  // ---- A disc ------------------------------------------------------------

  // A disc's face at once, its records when draw() is first called: a disc
  // out of view costs no more than its outline.
  function disc(tracks, side, rings, t, label) {
    const width = (kOuter - kHub) / rings;
    const root = svg('svg', {viewBox: `${-kOuter - 2} ${-kOuter - 2} ${2 * kOuter + 4} ${2 * kOuter + 4}`,
                             class: 'disc', role: 'group', 'aria-label': label, tabindex: '-1'});
    root.dataset.side = String(side);
    root.appendChild(svg('circle', {r: kOuter, class: 'disc-face'}));
    root.appendChild(svg('circle', {r: kHub, class: 'disc-hub'}));
    // The record shown is outlined in black and white, which stands out on
    // every cell's colour.
    const highlight = svg('path', {class: 'rec-highlight', 'aria-hidden': 'true'});
    const innerHighlight = svg('path', {class: 'rec-highlight-inner', 'aria-hidden': 'true'});
    const records = [];
    // Each record by its path and by its cell, for the events and the steps.
    const byPath = new Map();
    const byCell = new Map();
    const result = {root, records, byPath, byCell, highlight: [highlight, innerHighlight], draw};
    let drawn = false;

    function draw() {
      if (drawn) {
        return;
      }
      drawn = true;
      const meanings = new Map();
      const meaningOf = (cell) => {
        if (!meanings.has(cell)) {
          meanings.set(cell, meaning(cell, t, null));
        }
        return meanings.get(cell);
      };
      // A disc's hundreds of records are parsed from one piece of markup,
      // far sooner than made element by element; their records then get
      // their paths in the same order.
      const markup = [];
      drawRecords(markup, meaningOf);
      highlight.insertAdjacentHTML('beforebegin', markup.join(''));
      root.querySelectorAll('path.rec').forEach((path, k) => {
        const record = records[k];
        record.path = path;
        byPath.set(path, record);
      });
    }

    function drawRecords(into, meaningOf) {
      for (let cylinder = 0; cylinder < rings; ++cylinder) {
        const track = 2 * cylinder + side;
        const outer = kOuter - cylinder * width;
        const inner = outer - width;
        const cells = tracks.get(track);
        if (!cells) {
          continue;
        }
        // Each record shares its ends with its neighbours: the ring's
        // corners are worked out once, not twice a record, and the
        // collector has half as many strings to take after the next run.
        const n = cells.length;
        const outerCorners = [];
        const innerCorners = [];
        if (n > 1) {
          for (let j = 0; j <= n; ++j) {
            const angle = (j / n) * 2 * Math.PI;
            outerCorners.push(point(outer, angle).join(' '));
            innerCorners.push(point(inner, angle).join(' '));
          }
        }
        const outerRadii = `A${outer} ${outer} 0 `;
        const innerRadii = `A${inner} ${inner} 0 `;
        cells.forEach((cell, k) => {
          const a0 = (k / n) * 2 * Math.PI;
          const a1 = ((k + 1) / n) * 2 * Math.PI;
          const style = cellStyle(cell.cell);
          const large = a1 - a0 > Math.PI ? '1' : '0';
          const d = n > 1 ? `M${outerCorners[k]}${outerRadii}${large} 1 ${outerCorners[k + 1]}L${innerCorners[k + 1]}` +
                            `${innerRadii}${large} 0 ${innerCorners[k]}Z`
                          : arcPath(outer, inner, a0, a1);
          const label = t('map.record', {track, r: cell.r, meaning: cell.cell + ' ' + meaningOf(cell.cell)});
          into.push(`<path d="${d}" fill="url(#${patternId(cell.cell)})" class="${cell.cell === 'X' ? 'rec missing' : 'rec'}" ` +
                    `tabindex="-1" role="button" aria-label="${escaped(label)}" data-track="${track}" ` +
                    `data-cylinder="${cylinder}" data-index="${k}" data-cell="${escaped(cell.cell)}" data-c="${cell.c}" ` +
                    `data-h="${cell.h}" data-r="${cell.r}" data-n="${cell.n}" ` +
                    `data-record="${cell.record === null ? 'missing' : cell.record}"></path>`);
          // The character too, where the arc has room for it.
          const mid = (a0 + a1) / 2;
          const room = Math.min(width, ((outer + inner) / 2) * (a1 - a0));
          if (room >= 9) {
            const [x, y] = point((outer + inner) / 2, mid);
            into.push(`<text x="${x}" y="${y}" class="cell-char" text-anchor="middle" dominant-baseline="central" ` +
                      `fill="${style.ink}" font-size="${Math.min(width * 0.7, 14).toFixed(1)}" aria-hidden="true">` +
                      `${escaped(cell.cell)}</text>`);
          }
          const record = {path: null, cell, cylinder, k, count: cells.length, a: mid, outer, inner, a0, a1};
          records.push(record);
          byCell.set(cell, record);
        });
      }
    }

    root.append(highlight, innerHighlight);
    return result;
  }

  // ---- One disk ------------------------------------------------------------

  // A disc has as many rings as its kind of disk has cylinders, or more
  // where the image has tracks beyond them: the title's tracks lie where
  // they lie on the disk.
  function ringsOf(report, map) {
    const disk = report.disks[map.disk - 1];
    let rings = (disk && kCylinders[disk.media_type]) || 1;
    for (const cell of map.cells) {
      rings = Math.max(rings, (cell.track >> 1) + 1);
    }
    return rings;
  }

  // A disk's name from its header's bytes: UTF-8 as it is, else Shift_JIS,
  // the rule the tool's own report follows; the page's module leaves the
  // decoding to the browser.
  function nameOf(disk) {
    const hex = disk.name_hex || '';
    if (hex === '') {
      return disk.name || '';
    }
    const bytes = new Uint8Array(hex.length / 2);
    for (let i = 0; i < bytes.length; i++) {
      bytes[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
    }
    try {
      return new TextDecoder('utf-8', {fatal: true}).decode(bytes);
    } catch (e) {
      return new TextDecoder('shift_jis').decode(bytes);
    }
  }

  // Missing, marked, short, long or repeated.
  const kDamagedCells = new Set(['X', 'B', 'E', 'S', '+', '2']);
  function damaged(cell) {
    return kDamagedCells.has(cell.cell) || (cell.marks || []).length > 0;
  }
  // As many damaged records as the list names; the buttons step through all.
  const kListedProblems = 200;
  // On a narrow screen the details go under the disc just tapped.
  const narrow = window.matchMedia('(max-width: 64rem)');

  function kindKey(kind) {
    return {master: 'map.diskMaster', data: 'map.diskData', user: 'map.diskUser'}[kind] || 'map.diskOther';
  }

  // A disk's figure, its caption at once; its discs' faces, steps, details
  // and text when prepare() or draw() is first called, and the records on
  // its discs when draw() is.
  function diskFigure(report, map, define, t, lang) {
    const disk = report.disks[map.disk - 1] || {kind: 'other', name: ''};
    const figure = html('figure', undefined, 'map-disk');
    figure.dataset.disk = String(map.disk);
    figure.appendChild(html('figcaption', t(kindKey(disk.kind), {disk: map.disk, name: nameOf(disk)})));
    let drawDiscs = null;
    const prepare = () => {
      if (drawDiscs === null) {
        // The disk's cells are first looked at here.
        for (const cell of map.cells) {
          define(cell.cell);
        }
        drawDiscs = diskContent(figure, report, map, ringsOf(report, map), t, lang);
      }
    };
    const draw = () => {
      prepare();
      drawDiscs();
    };
    return {figure, prepare, draw};
  }

  // The discs of a disk, the buttons that step through its records, the
  // details of the one shown and its cells as text; returns what draws the
  // discs' records.
  function diskContent(figure, report, map, rings, t, lang) {
    // Beside the discs on a wide screen: the steps, details, damaged records.
    const body = html('div', undefined, 'map-body');
    const discs = html('div', undefined, 'discs');
    const panel = html('div', undefined, 'map-panel');
    body.append(discs, panel);
    figure.appendChild(body);
    const box = html('div', undefined, 'map-details');
    box.setAttribute('aria-live', 'polite');
    box.appendChild(html('p', t('map.pick'), 'hint'));

    const tracks = byTrack(map.cells);
    const sides = [0, 1].map((side) => {
      const count = map.cells.filter((c) => (c.track & 1) === side).length;
      const d = disc(tracks, side, rings, t, t('map.sideLabel', {disk: map.disk, side, count}));
      const holder = html('div', undefined, 'disc-box');
      const title = html('p', t('map.side', {side}), 'disc-title');
      holder.append(title, d.root);
      discs.appendChild(holder);
      d.holder = holder;
      // The side enlarged, made when first asked for.
      d.zoom = QuombelZoom.side({
        report, disk: map.disk, side, holder, title, t, records: d.records,
        look: (cell) => ({...cellStyle(cell), id: patternId(cell)}),
        draw: () => draw(),
        current: () => (chosen && chosen.side === d ? chosen.record : null),
        choose: (record, focus) => choose(d, record, focus),
      });
      return d;
    });
    // Every record of the disk in the map's order, for the buttons that step
    // through them; made when the discs are drawn.
    const all = [];
    let drawn = false;
    const draw = () => {
      if (drawn) {
        return;
      }
      drawn = true;
      for (const s of sides) {
        s.draw();
        if (s.records.length > 0) {
          s.records[0].path.setAttribute('tabindex', '0');
        }
      }
      for (const cell of map.cells) {
        for (const s of sides) {
          const found = s.byCell.get(cell);
          if (found) {
            all.push({side: s, record: found});
          }
        }
      }
      for (const s of sides) {
        s.zoom.drawn();
      }
    };
    // The keyboard finds the records in their place: focus on anything of
    // the disk draws them, before the observer would.
    figure.addEventListener('focusin', draw);
    let shown = null;
    let chosen = null;

    const show = (side, record, focused) => {
      for (const s of sides) {
        for (const h of s.highlight) {
          h.removeAttribute('d');
          h.classList.remove('focused');
        }
      }
      if (record === null) {
        return;
      }
      // Around the record rather than on it, so that the ring, however
      // thin, still shows the record's own cell.
      side.highlight.forEach((h, k) => {
        const out = k === 0 ? 2.2 : 0.7;
        const angle = (by) => by / Math.max(record.inner, 1);
        const whole = record.a1 - record.a0 >= 2 * Math.PI - 1e-9;
        h.setAttribute('d', arcPath(record.outer + out, Math.max(record.inner - out, 0),
                                    whole ? record.a0 : record.a0 - angle(out), whole ? record.a1 : record.a1 + angle(out)));
        h.classList.toggle('focused', focused);
      });
      side.highlight[0].dataset.track = record.path.dataset.track;
      side.highlight[0].dataset.index = record.path.dataset.index;
      if (shown !== record) {
        details(box, record.cell, record.count, t, lang, sourceOf(report, map.disk, record.cell, t));
        shown = record;
      }
    };
    // Where the eye is: beside the discs, or under the disc tapped (or the
    // enlarged side's row, which places it itself).
    const placeBox = (side) => {
      if (narrow.matches) {
        if (!side.zoom.open && box.previousElementSibling !== side.holder) {
          side.holder.after(box);
        }
      } else if (box.parentNode !== panel) {
        steps.after(box);
      }
    };
    const choose = (side, record, focus) => {
      chosen = {side, record};
      placeBox(side);
      // Each disc keeps one record in the tab order: the last one chosen.
      for (const r of side.records) {
        r.path.setAttribute('tabindex', r === record ? '0' : '-1');
      }
      for (const s of sides) {
        if (s !== side) {
          s.zoom.choose(null);
        }
      }
      if (!side.zoom.choose(record, focus, narrow.matches ? box : null) && focus) {
        record.path.focus({preventScroll: true});
      }
      show(side, record, document.activeElement === record.path);
    };

    for (const s of sides) {
      s.root.addEventListener('focusin', (e) => {
        const record = s.byPath.get(e.target);
        if (record) {
          choose(s, record, false);
        }
      });
      s.root.addEventListener('focusout', () => {
        if (chosen) {
          show(chosen.side, chosen.record, false);
        }
      });
      s.root.addEventListener('pointerover', (e) => {
        const record = s.byPath.get(e.target);
        if (record) {
          show(s, record, document.activeElement === record.path);
        }
      });
      s.root.addEventListener('pointerleave', () => {
        if (chosen) {
          show(chosen.side, chosen.record, document.activeElement === chosen.record.path);
        }
      });
      // A finger's tap on a thin ring enlarges the side.
      s.root.addEventListener('click', (e) => {
        const record = s.byPath.get(e.target);
        const scale = s.root.getBoundingClientRect().width / (2 * kOuter + 4);
        if (record && /touch|pen/.test(e.pointerType) &&
            Math.min(record.outer - record.inner, record.inner * (record.a1 - record.a0)) * scale < 24) {
          s.zoom.show(record);
        } else if (record) {
          choose(s, record, true);
        }
      });
      s.root.addEventListener('keydown', (e) => {
        const at = s.byPath.get(e.target);
        if (!at) {
          return;
        }
        const ring = s.records.filter((r) => r.cylinder === at.cylinder);
        let next = null;
        if (e.key === 'ArrowRight') {
          next = ring[(at.k + 1) % ring.length];
        } else if (e.key === 'ArrowLeft') {
          next = ring[(at.k - 1 + ring.length) % ring.length];
        } else if (e.key === 'Home') {
          next = ring[0];
        } else if (e.key === 'End') {
          next = ring[ring.length - 1];
        } else if (e.key === 'Enter' || e.code === 'Space') {
          e.preventDefault();
          s.zoom.show(at);
          return;
        } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
          // The nearest ring outwards (up) or inwards (down) that has
          // records, and on it the record nearest in angle.
          const outward = e.key === 'ArrowUp';
          const cylinders = [...new Set(s.records.map((r) => r.cylinder))]
                                .filter((c) => (outward ? c < at.cylinder : c > at.cylinder))
                                .sort((a, b) => (outward ? b - a : a - b));
          if (cylinders.length > 0) {
            const candidates = s.records.filter((r) => r.cylinder === cylinders[0]);
            const gap = (r) => Math.abs(Math.atan2(Math.sin(r.a - at.a), Math.cos(r.a - at.a)));
            next = candidates.reduce((best, r) => (gap(r) < gap(best) ? r : best));
          }
        } else {
          return;
        }
        e.preventDefault();
        if (next) {
          choose(s, next, true);
        }
      });
    }

    // To the next or previous record, or damaged record, in the map's order.
    const step = (by, onlyDamaged) => {
      draw();
      const from = chosen ? all.findIndex((a) => a.record === chosen.record) : -1;
      for (let k = 1; k <= all.length; ++k) {
        const to = from < 0 ? (by > 0 ? k - 1 : all.length - k) : (from + by * k + all.length * all.length) % all.length;
        if (!onlyDamaged || damaged(all[to].record.cell)) {
          choose(all[to].side, all[to].record, true);
          return;
        }
      }
    };
    const chooseCell = (cell) => {
      draw();
      const s = sides.find((d) => d.byCell.has(cell));
      choose(s, s.byCell.get(cell), true);
    };
    const problems = map.cells.filter(damaged);
    const steps = html('div', undefined, 'map-step');
    for (const [key, by, action, onlyDamaged] of [['map.previous', -1, 'previous'], ['map.next', 1, 'next'],
      ['map.previousProblem', -1, 'previous-problem', 1], ['map.nextProblem', 1, 'next-problem', 1]].slice(0, problems.length > 0 ? 4 : 2)) {
      const b = html('button', t(key));
      b.type = 'button';
      b.dataset.action = action;
      b.addEventListener('click', () => step(by, onlyDamaged));
      steps.appendChild(b);
    }
    panel.append(steps, box);
    if (problems.length > 0) {
      // The damaged records as a list, each a button big enough to tap.
      const list = html('details', undefined, 'map-problems');
      list.open = true;
      list.appendChild(html('summary', t('map.problems', {count: problems.length})));
      const items = html('ul');
      for (const cell of problems.slice(0, kListedProblems)) {
        const b = html('button', t('map.record', {track: cell.track, r: cell.r, meaning: cell.cell + ' ' + meaning(cell.cell, t, null)}));
        b.type = 'button';
        b.addEventListener('click', () => chooseCell(cell));
        items.appendChild(html('li')).appendChild(b);
      }
      list.appendChild(items);
      if (problems.length > kListedProblems) {
        list.appendChild(html('p', t('map.problemsMore'), 'hint'));
      }
      panel.appendChild(list);
    }
    // The same cells as characters, track by track, for reading or copying.
    const asText = html('details', undefined, 'map-text');
    asText.appendChild(html('summary', t('map.asText')));
    const lines = [...tracks].map(([track, cells]) =>
      t('map.textLine', {track: String(track).padStart(3), cells: cells.map((c) => c.cell).join('')}));
    asText.appendChild(html('pre', lines.join('\n')));
    figure.appendChild(asText);
    if (map.cells_not_listed > 0) {
      figure.appendChild(html('p', t('map.notListed', {count: map.cells_not_listed}), 'hint'));
    }
    return draw;
  }

  function legendList(report, t) {
    const legend = Array.isArray(report.map_legend) ? report.map_legend : [];
    const list = html('ul', undefined, 'map-legend');
    for (const entry of legend) {
      const item = html('li');
      item.dataset.cell = entry.cell;
      const swatch = svg('svg', {width: 18, height: 18, viewBox: '0 0 18 18', 'aria-hidden': 'true', class: 'swatch'});
      swatch.appendChild(svg('rect', {x: 0.5, y: 0.5, width: 17, height: 17, fill: `url(#${patternId(entry.cell)})`, stroke: '#000', 'stroke-width': 1}));
      item.append(swatch, ' ', html('code', entry.cell, 'cell-char'), ' ', meaning(entry.cell, t, legend));
      list.appendChild(item);
    }
    return list;
  }

  // A disk is drawn as it comes within a screen's height of the view, so
  // that an image of many disks costs what is looked at; until then it is
  // its caption. The first disks, a title's master, data and user disk at
  // the top of the map, get their steps, details and text once the result
  // is on the screen, so that the keyboard finds them, but their records
  // only as they come near the view or are asked for: painting the records
  // of discs nobody has scrolled to was the largest part of the page's
  // memory after a run of a 64-disk image.
  const kPreparedSoon = 3;
  let observer = null;

  // Lays out the map's legend and each disk's caption; returns what
  // prepares the first disks that are not drawn yet.
  function render(container, report, {t, lang}) {
    if (observer !== null) {
      observer.disconnect();
      observer = null;
    }
    const maps = report.maps || [];
    // Every cell the legend has a pattern at once; a cell of a disk that it
    // lacks gets one when the disk is made.
    const cells = new Set(Object.keys(kCells));
    for (const entry of report.map_legend || []) {
      cells.add(entry.cell);
    }
    const {holder, define} = definitions(cells);
    container.appendChild(holder);
    const legendTitle = html('h4', t('map.legend'));
    container.append(legendTitle, legendList(report, t));
    const later = new Map();
    const prepared = new Map();
    maps.forEach((map) => {
      const {figure, prepare, draw} = diskFigure(report, map, define, t, lang);
      container.appendChild(figure);
      later.set(figure, draw);
      prepared.set(figure, prepare);
    });
    const drawn = (figure) => {
      later.get(figure)();
      later.delete(figure);
      if (observer !== null) {
        observer.unobserve(figure);
      }
    };
    if (later.size > 0) {
      observer = new IntersectionObserver((entries) => {
        for (const entry of entries) {
          if (entry.isIntersecting && later.has(entry.target)) {
            drawn(entry.target);
          }
        }
      }, {rootMargin: '100% 0px'});
      for (const figure of later.keys()) {
        observer.observe(figure);
      }
    }
    const first = [...later.keys()].slice(0, kPreparedSoon);
    return () => {
      for (const figure of first) {
        if (later.has(figure)) {
          prepared.get(figure)();
        }
      }
    };
  }

  return {render};
})();
