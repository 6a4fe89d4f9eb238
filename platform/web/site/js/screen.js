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
  if (timing.firstRowsAt === 0) {
    timing.firstRowsAt = performance.now();
    requestAnimationFrame(() => {
      timing.firstFrameAt = performance.now();
      painted();
    });
  }
}

// The program is over: no key reaches it any more.
export function finish() {
  endKeys();
  setPrompt(null);
}
