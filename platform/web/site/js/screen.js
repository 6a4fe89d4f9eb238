// The 80x25 screen: one row element each, repainted when the program hands
// over a changed row.
import { COLUMNS, ROWS, element, timing } from './page.js';
import { endKeys } from './keys.js';
import { setPrompt } from './state.js';

const rows = [];
let painted = null;
const firstPaint = new Promise((resolve) => { painted = resolve; });

// Settles with the frame after the program's first rows.
export function firstPainted() {
  return firstPaint;
}

// A page that is not shown (a tab behind another) paints no frame: there,
// and in a page hidden before its frame, the rows are as far as it goes.
// A browser starved of time (a loaded phone) may hold its frames back for
// long while the page is shown: what waits for the first screen does not
// wait for its frame longer than FIRST_FRAME_AT_MOST_MS.
const FIRST_FRAME_AT_MOST_MS = 250;

function noteFirstPaint() {
  timing.firstRowsAt = performance.now();
  requestAnimationFrame(() => {
    timing.firstFrameAt = performance.now();
    painted();
  });
  setTimeout(painted, FIRST_FRAME_AT_MOST_MS);
  if (document.hidden) {
    painted();
  } else {
    document.addEventListener('visibilitychange', painted, { once: true });
  }
}

export function setUpScreen() {
  const blank = ' '.repeat(COLUMNS);
  for (let row = 0; row < ROWS; ++row) {
    const line = document.createElement('div');
    line.className = 'row';
    line.textContent = blank;
    rows.push(line);
  }
  element('screen').replaceChildren(...rows);
}

export function paintRow(row, markup) {
  rows[row - 1].innerHTML = markup;
  if (timing.firstRowsAt === 0) noteFirstPaint();
}

// The program is over: no key reaches it any more.
export function finish() {
  endKeys();
  setPrompt(null);
}
