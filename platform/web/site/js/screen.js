// The 80x25 screen: one row element each, repainted when the program hands
// over a changed row, and the page's ending when the program stops.
import { COLUMNS, ROWS, element, page } from './page.js';
import { dropKeys } from './keys.js';

const rows = [];
const stateListeners = [];
const promptListeners = [];

// Told of every change of data-state (key, line, running, ended).
export function onStateChange(listener) {
  stateListeners.push(listener);
}

// Told of every change of data-prompt, what the program waits for (title,
// menu, yes-no, letter, more, done, name, number or key; null once it has
// ended).
export function onPromptChange(listener) {
  promptListeners.push(listener);
}

export function setUpScreen() {
  page.screen = element('screen');
  const blank = ' '.repeat(COLUMNS);
  for (let row = 0; row < ROWS; ++row) {
    const line = document.createElement('div');
    line.className = 'row';
    line.textContent = blank;
    rows.push(line);
  }
  page.screen.replaceChildren(...rows);
}

page.paintRow = function (row, markup) {
  rows[row - 1].innerHTML = markup;
  const stats = page.stats;
  if (stats.firstRowsAt === 0) {
    stats.firstRowsAt = performance.now();
    requestAnimationFrame(() => { stats.firstFrameAt = performance.now(); });
  }
};

page.setState = function (state) {
  page.screen.dataset.state = state;
  for (const listener of stateListeners) listener(state);
  if (state !== 'key' && state !== 'line') return;
  const now = performance.now();
  const stats = page.stats;
  if (stats.keyAt > 0) {
    stats.keyToRows.push(now - stats.keyAt);
    stats.keyAt = 0;
  }
};

// Set by the program at each wait, before the wait's data-state.
page.setPrompt = function (prompt) {
  if (page.screen.dataset.prompt === prompt) return;
  if (prompt === null) {
    delete page.screen.dataset.prompt;
  } else {
    page.screen.dataset.prompt = prompt;
  }
  for (const listener of promptListeners) listener(prompt);
};

// The program is over: no key reaches it any more.
export function finish() {
  page.over = true;
  dropKeys();
  page.setPrompt(null);
}

page.ended = function () {
  finish();
  const ended = element('ended');
  ended.replaceChildren(page.program + ' has ended. ', restartLink());
  ended.hidden = false;
  page.setState('ended');
};

page.stopped = function (line, sentence) {
  finish();
  const stopped = element('stopped');
  const first = document.createElement('p');
  first.textContent = line;
  const second = document.createElement('p');
  second.textContent = sentence;
  const third = document.createElement('p');
  third.append(restartLink());
  stopped.replaceChildren(first, second, third);
  stopped.hidden = false;
  page.setState('ended');
};

page.showNotes = function (text) {
  const lines = text.split('\n').filter((line) => line !== '');
  const notes = element('notes');
  notes.replaceChildren(...lines.map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  }));
  notes.hidden = lines.length === 0;
};

function restartLink() {
  const link = document.createElement('a');
  link.href = location.href;
  link.textContent = 'Start ' + page.program + ' again';
  return link;
}
