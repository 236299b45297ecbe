// A side of a disk enlarged: on a phone a ring is two or three pixels wide,
// too thin for a finger, so a side can be shown instead as a row of buttons
// a track, each big enough to tap and filled as the disc fills the record.
// Choosing one chooses it on the disc. The rows are made when first asked
// for, and again when the map is drawn anew in another language.
'use strict';

// eslint-disable-next-line no-unused-vars
const QuombelZoom = (function () {
  // The sides enlarged, by disk and side, and the report they show.
  let kept = {report: null, sides: new Map()};

  const kEscapes = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'};
  const escaped = (text) => String(text).replace(/[&<>"]/g, (c) => kEscapes[c]);

  function button(text, className) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.className = className;
    return b;
  }

  // view: a disc's side as the map has it (map.js).
  function side(view) {
    const {t, records} = view;
    const key = view.disk + '/' + view.side;
    if (kept.report !== view.report) {
      kept = {report: view.report, sides: new Map()};
    }
    const opener = button(t('zoom.open', {side: view.side}), 'zoom-open');
    opener.addEventListener('click', () => show(null));
    view.title.append(' ', opener);
    let box = null;
    let cells = null;
    let at = null;
    const result = {open: false, show, choose, drawn};

    function make() {
      box = document.createElement('div');
      box.className = 'zoom';
      box.setAttribute('role', 'group');
      box.setAttribute('aria-label', t('zoom.title', {side: view.side}));
      const bar = document.createElement('div');
      bar.className = 'zoom-bar';
      const back = button(t('zoom.back'), 'zoom-back');
      back.addEventListener('click', () => hide(true));
      bar.append(back, t('zoom.title', {side: view.side}));
      // Hundreds of buttons from one piece of markup, named as the disc's.
      const markup = [];
      let cylinder = -1;
      records.forEach((r, k) => {
        if (r.cylinder !== cylinder) {
          markup.push(cylinder < 0 ? '' : '</div></div>', '<div class="zoom-row"><span class="zoom-track" aria-hidden="true">' +
                      `${2 * r.cylinder + view.side}</span><div class="zoom-cells">`);
          cylinder = r.cylinder;
        }
        const look = view.look(r.cell.cell);
        markup.push(`<button type="button" tabindex="-1" data-k="${k}"${r.cell.cell === 'X' ? ' class="missing"' : ''} ` +
                    `aria-label="${escaped(r.path.getAttribute('aria-label'))}"><svg>` +
                    `<rect width="100%" height="100%" fill="url(#${look.id})"/><text x="50%" y="50%" fill="${look.ink}" ` +
                    `stroke="${look.fill}">${escaped(r.cell.cell)}</text></svg></button>`);
      });
      const rows = document.createElement('div');
      rows.innerHTML = markup.join('') + (cylinder < 0 ? '' : '</div></div>');
      cells = rows.querySelectorAll('button');
      rows.addEventListener('click', (e) => {
        const b = e.target.closest('button');
        if (b) {
          view.choose(records[b.dataset.k], true);
        }
      });
      rows.addEventListener('focusin', (e) => {
        const record = records[e.target.dataset.k];
        if (record && record !== view.current()) {
          view.choose(record, false);
        }
      });
      rows.addEventListener('keydown', (e) => {
        // A row is a run of the side's records, from `first`.
        const k = Number(e.target.dataset.k);
        const {k: along, count} = records[k];
        const first = k - along;
        let to = null;
        if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
          to = first + (along + (e.key === 'ArrowRight' ? 1 : count - 1)) % count;
        } else if (e.key === 'Home' || e.key === 'End') {
          to = e.key === 'Home' ? first : first + count - 1;
        } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
          // The row above or below, at the same place along it or its end.
          const next = e.key === 'ArrowUp' ? (first > 0 ? first - 1 - records[first - 1].k : -1) : first + count;
          to = records[next] ? next + Math.min(along, records[next].count - 1) : k;
        } else if (e.key === 'Escape') {
          hide(true);
        } else {
          return;
        }
        e.preventDefault();
        if (to !== null) {
          view.choose(records[to], true);
        }
      });
      box.append(bar, rows);
      view.holder.appendChild(box);
    }

    // Enlarged at record, or the one chosen on the disc, or the first; the
    // focus goes there unless the map is only drawn again.
    function show(record, focus = true) {
      view.draw();
      if (records.length === 0) {
        return;
      }
      if (box === null) {
        make();
      }
      result.open = true;
      box.hidden = false;
      view.holder.classList.add('zoomed');
      opener.hidden = true;
      view.choose(record || view.current() || records[0], focus);
      if (focus) {
        cells[at].scrollIntoView({block: 'center'});
      }
    }

    // Back to the disc, with the record chosen here.
    function hide(focus) {
      result.open = false;
      box.hidden = true;
      view.holder.classList.remove('zoomed');
      opener.hidden = false;
      kept.sides.delete(key);
      view.choose(records[at], focus);
      view.holder.scrollIntoView({block: 'nearest'});
    }

    // The map chose record on this side (null: on another); when enlarged,
    // marked here, the details (on a narrow screen) under its row.
    function choose(record, focus, details) {
      if (!result.open) {
        return false;
      }
      if (at !== null) {
        cells[at].classList.remove('chosen');
      }
      if (record === null) {
        return true;
      }
      if (at !== null) {
        cells[at].tabIndex = -1;
      }
      at = records.indexOf(record);
      kept.sides.set(key, at);
      const cell = cells[at];
      cell.tabIndex = 0;
      cell.classList.add('chosen');
      const row = cell.parentNode.parentNode;
      if (details && details.previousElementSibling !== row) {
        row.after(details);
      }
      if (focus) {
        // In sight, when chosen by a button far from the rows.
        cell.focus({preventScroll: true});
        cell.scrollIntoView({block: 'nearest'});
      }
      return true;
    }

    // The disc's records are drawn: none, nothing to enlarge; a side
    // enlarged before the map was drawn again is again.
    function drawn() {
      opener.hidden = records.length === 0;
      if (kept.sides.has(key)) {
        show(records[kept.sides.get(key)], false);
      }
    }

    return result;
  }

  return {side};
})();
