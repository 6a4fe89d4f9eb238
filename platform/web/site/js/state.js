// What the program is doing, on the screen element: data-state (running,
// key, line or ended) and data-prompt, what it waits for (title, menu,
// yes-no, letter, more, done, name, number or key; none once it has
// ended). The other rooms are told of each change.
import { element, timing } from './page.js';

const stateListeners = [];
const promptListeners = [];

export function onStateChange(listener) {
  stateListeners.push(listener);
}

export function onPromptChange(listener) {
  promptListeners.push(listener);
}

export function programState() {
  return element('screen').dataset.state;
}

// What the program waits for, or undefined.
export function programPrompt() {
  return element('screen').dataset.prompt;
}

export function setState(state) {
  element('screen').dataset.state = state;
  for (const listener of stateListeners) listener(state);
  if (state !== 'key' && state !== 'line') return;
  if (timing.keyAt > 0) {
    timing.keyToRows.push(performance.now() - timing.keyAt);
    timing.keyAt = 0;
  }
}

// Set by the program at each wait, before the wait's data-state.
export function setPrompt(prompt) {
  const screen = element('screen');
  if (screen.dataset.prompt === prompt) return;
  if (prompt === null) {
    delete screen.dataset.prompt;
  } else {
    screen.dataset.prompt = prompt;
  }
  for (const listener of promptListeners) listener(prompt);
}
