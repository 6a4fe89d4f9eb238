// The reading view: on a small window (a phone, upright or sideways) the
// text of the screen as it stands, its rows that hold text in order, in a
// type large enough to read and in the screen's colours (the dark ones in
// a brighter form, web.css), wrapped to the width. It is a live region,
// so a screen reader reads the new lines out. A switch goes back to the
// 80x25 screen (zoomed with the fingers), and the choice is kept in the
// browser. The view scrolls in its own room beside or above the touch
// buttons, which never cover a line. Loaded only where the window is
// small (phone-rooms.js).
import { element } from './page.js';
import { SMALL_WINDOW } from './phone-rooms.js';

const SMALL = matchMedia(SMALL_WINDOW);
const CHOICE = 'orv-view';

let reading = null;
let viewSwitch = null;
let shown = []; // the lines on view: { key, element }
let choice = null; // 'reading', 'screen', or none made

function keptChoice() {
  try {
    return localStorage.getItem(CHOICE);
  } catch (error) {
    return null; // storage refused: the choice lasts for the page
  }
}

function keepChoice(view) {
  try {
    localStorage.setItem(CHOICE, view);
  } catch (error) {
    // as above
  }
}

function currentView() {
  if (!SMALL.matches) return 'screen';
  return choice === 'screen' ? 'screen' : 'reading';
}

function applyView() {
  const view = currentView();
  document.documentElement.dataset.view = view;
  const readingShows = view === 'reading';
  reading.hidden = !readingShows;
  const screen = element('screen');
  if (readingShows) {
    screen.setAttribute('aria-hidden', 'true');
  } else {
    screen.removeAttribute('aria-hidden');
  }
  viewSwitch.textContent = readingShows ? 'Show the 80×25 screen' : 'Show the reading view';
  if (readingShows) refresh();
}

// The cells of a screen row: its character and its colour classes (the
// cursor left out: the reading view has none).
function rowCells(row) {
  const cells = [];
  for (const span of row.children) {
    const look = span.className.replace(/\s*\bcursor\b/, '');
    for (const ch of span.textContent) cells.push({ ch, look });
  }
  return cells;
}

// One row as a line: its blanks at either end dropped and, when the rest
// is wider than the view, every run of blanks made one, so that the words
// wrap rather than the gaps that lined up the columns of the screen.
function rowLine(row, columns, afterGap) {
  let cells = rowCells(row);
  const first = cells.findIndex((cell) => cell.ch !== ' ');
  if (first < 0) return null;
  let last = cells.length - 1;
  while (cells[last].ch === ' ') --last;
  cells = cells.slice(first, last + 1);
  if (cells.length > columns) {
    cells = cells.filter((cell, n) => n === 0 || cell.ch !== ' ' || cells[n - 1].ch !== ' ');
  }
  const runs = [];
  for (const cell of cells) {
    const run = runs[runs.length - 1];
    if (run && run.look === cell.look) {
      run.text += cell.ch;
    } else {
      runs.push({ look: cell.look, text: cell.ch });
    }
  }
  const key = runs.map((run) => run.look + ':' + run.text).join('|');
  return { key, runs, afterGap };
}

function screenLines(columns) {
  const lines = [];
  let gap = false;
  for (const row of element('screen').children) {
    const line = rowLine(row, columns, gap && lines.length > 0);
    gap = line === null;
    if (line) lines.push(line);
  }
  return lines;
}

function lineElement(line) {
  const paragraph = document.createElement('p');
  paragraph.append(...line.runs.map((run) => {
    const span = document.createElement('span');
    span.className = run.look;
    span.textContent = run.text;
    return span;
  }));
  return paragraph;
}

// How many characters of the view's type fit in its width.
function columnsOfView() {
  const probe = document.createElement('span');
  probe.textContent = '0'.repeat(10);
  reading.append(probe);
  const width = probe.getBoundingClientRect().width / 10;
  probe.remove();
  const style = getComputedStyle(reading);
  const inside = reading.clientWidth - parseFloat(style.paddingLeft) -
    parseFloat(style.paddingRight);
  return width > 0 ? Math.max(1, Math.floor(inside / width)) : Infinity;
}

// The fewest lines to take away and add: either the lines in the middle
// changed (a typed answer, a new screen), or the screen scrolled up (the
// list of gems and jewelry going on after MORE). Only the lines added are
// new to a screen reader.
function plan(old, next) {
  let prefix = 0;
  while (prefix < old.length && prefix < next.length && old[prefix].key === next[prefix].key) {
    ++prefix;
  }
  let suffix = 0;
  while (suffix < old.length - prefix && suffix < next.length - prefix &&
         old[old.length - 1 - suffix].key === next[next.length - 1 - suffix].key) {
    ++suffix;
  }
  let best = {
    drop: 0, from: prefix, to: old.length - suffix, add: next.slice(prefix, next.length - suffix),
  };
  let cost = (best.to - best.from) + best.add.length;
  for (let scrolled = 1; scrolled < old.length; ++scrolled) {
    const kept = old.length - scrolled;
    if (kept > next.length || kept === 0) continue;
    let same = true;
    for (let n = 0; n < kept && same; ++n) same = old[scrolled + n].key === next[n].key;
    const scrollCost = scrolled + (next.length - kept);
    if (same && scrollCost < cost) {
      cost = scrollCost;
      best = { drop: scrolled, from: old.length, to: old.length, add: next.slice(kept) };
    }
  }
  return best;
}

// Rows change many at a time while the program runs; the view follows
// once it stands still: the observers of the rows are told when the script
// runs again, at the program's next wait.
function refresh() {
  if (reading.hidden) return;
  const next = screenLines(columnsOfView());
  const change = plan(shown, next);
  for (const line of shown.slice(0, change.drop)) line.element.remove();
  for (const line of shown.slice(change.from, change.to)) line.element.remove();
  const added = change.add.map((line) => ({ key: line.key, element: lineElement(line) }));
  const before = shown[change.to] ? shown[change.to].element : null;
  for (const line of added) reading.insertBefore(line.element, before);
  shown = shown.slice(change.drop, change.from).concat(added, shown.slice(change.to));
  // A gap above a line (blank rows on the screen) is no new text: it
  // changes in place.
  shown.forEach((line, n) => line.element.classList.toggle('gap', next[n].afterGap));
  if (added.length > 0) keepInSight(added[0].element, added[added.length - 1].element);
}

// The lines added (a new screen, or the list going on after MORE) come
// into sight in the view's own room: all of them when they fit, down to
// the last one (the prompt, MORE), else from the first one down.
function keepInSight(first, last) {
  const room = reading.getBoundingClientRect();
  const top = first.getBoundingClientRect().top;
  const bottom = last.getBoundingClientRect().bottom;
  let by = 0;
  if (bottom - top > room.height) {
    by = top - room.top;
  } else if (bottom > room.bottom) {
    by = bottom - room.bottom;
  } else if (top < room.top) {
    by = top - room.top;
  }
  if (by !== 0) reading.scrollTop += by;
}

export function setUpReading() {
  reading = document.createElement('div');
  reading.id = 'reading';
  reading.setAttribute('role', 'log');
  reading.setAttribute('aria-live', 'polite');
  reading.setAttribute('aria-label', 'The screen\'s text');
  viewSwitch = document.createElement('button');
  viewSwitch.id = 'view-switch';
  viewSwitch.type = 'button';
  const frame = element('frame');
  frame.before(viewSwitch);
  frame.after(reading);
  choice = keptChoice();
  viewSwitch.addEventListener('click', () => {
    choice = currentView() === 'reading' ? 'screen' : 'reading';
    keepChoice(choice);
    applyView();
  });
  SMALL.addEventListener('change', applyView);
  new MutationObserver(refresh).observe(element('screen'), { childList: true, subtree: true });
  new ResizeObserver(refresh).observe(reading);
  // The site's font, once loaded, may fit another number of characters.
  document.fonts.ready.then(refresh);
  applyView();
}
