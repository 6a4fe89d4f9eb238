// The keys: from the keyboard, from a phone's on-screen keyboard through a
// hidden input, and from a tap on the screen; queued until the program
// waits for one. After a click on any control of the page (a link, a
// button of the bar or of the touch buttons) the keys go to the program
// again, unless the control is a field to type in.
import { NO_CHARACTER, NO_KEY_QUEUED, element, lateCallsDone, timing } from './page.js';
import { programState, setState } from './state.js';
import { storageReady, storageSettled } from './storage.js';

// A touch that lasts longer or moves further is a selection or a scroll.
const TAP_MS = 500;
const TAP_PX = 12;

const MODIFIER_KEYS = new Set([
  'Alt', 'AltGraph', 'CapsLock', 'Compose', 'Control', 'Dead', 'Fn', 'FnLock', 'Hyper',
  'Meta', 'NumLock', 'OS', 'Process', 'ScrollLock', 'Shift', 'Super', 'Symbol',
  'SymbolLock', 'Unidentified',
]);
// Keys left to the browser as well: reload, full screen, developer tools.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
// The controls that keep the keys after a click: fields to type in.
const TEXT_FIELDS = 'input:not([type]), input[type="text"], input[type="number"], textarea, select';

let queue = [];
let waiter = null;
let over = false;
// Every key the program has taken, in order: with the seed, what it takes
// to play the session again (a shared link).
const taken = [];

export function takenKeys() {
  return taken;
}

// Once the program is over, no key reaches it any more.
export function programOver() {
  return over;
}

export function endKeys() {
  over = true;
  waiter = null;
  queue = [];
}

function handOver(code) {
  taken.push(code);
  return code;
}

// The code the program gets: a character 0..255, Enter 13, Backspace 8,
// NO_CHARACTER for arrows and function keys, or null for a key that is
// not the program's (a modifier alone, a browser shortcut, Tab).
function keyCode(event) {
  if (event.isComposing || MODIFIER_KEYS.has(event.key)) return null;
  if (event.metaKey || (event.ctrlKey && !event.altKey)) return null;
  switch (event.key) {
    case 'Enter': return 13;
    case 'Backspace': return 8;
    case 'Escape': return 27;
    case 'Tab': return null; // moves the focus to the bar and back
  }
  if (event.key.length === 1) {
    const code = event.key.charCodeAt(0);
    return code < 256 ? code : NO_CHARACTER;
  }
  return NO_CHARACTER;
}

export function pressKey(code) {
  if (over) return;
  timing.keyAt = performance.now();
  if (waiter) {
    const resume = waiter;
    waiter = null;
    setState('running');
    resume(handOver(code));
  } else {
    queue.push(code);
  }
}

// Types each character of the text as its key.
export function typeText(text) {
  for (const ch of text) {
    const code = ch.codePointAt(0);
    pressKey(code < 256 ? code : NO_CHARACTER);
  }
}

// The programs touch their files only after a key (the title, the name
// prompt), so they start at once and no key reaches them before the saved
// folder is there: until then keys wait in the queue.
export function takeKey() {
  if (!storageSettled() || queue.length === 0) return NO_KEY_QUEUED;
  return handOver(queue.shift());
}

// A wait begins once the page's calls for rooms it loads later are done
// (page.js): what the program handed over stands on the page.
export async function waitKey(lineRead) {
  await storageReady();
  await lateCallsDone();
  if (queue.length > 0) return handOver(queue.shift());
  return new Promise((resolve) => {
    waiter = resolve;
    setState(lineRead ? 'line' : 'key');
  });
}

export function delay(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// The control a pointer clicked last, until a key moves the focus (Tab):
// should the focus stay on it after all (a browser that gives it the focus
// after the click), its keys are still the program's.
let clicked = null;

function onKeyDown(event) {
  if (event.key === 'Tab') clicked = null;
  const target = event.target;
  if (clicked !== null && target === clicked && !target.matches(TEXT_FIELDS)) {
    target.blur();
  } else {
    // A control of the bar that a keyboard moved to (Tab) takes its keys.
    if (element('bar').contains(target)) return;
    // A focused button (a touch button, the view switch) takes Enter and
    // Space itself, as buttons do.
    if (target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) {
      return;
    }
  }
  const code = keyCode(event);
  if (code === null) return;
  if (!BROWSER_KEYS.has(event.key)) event.preventDefault();
  pressKey(code);
}

// The on-screen keyboard of a phone or tablet types into a hidden input;
// what reaches it as text (not as a key press) is handed over here.
function onTextInput(event) {
  const input = event.target;
  if (event.isComposing) return;
  if (event.inputType === 'deleteContentBackward') {
    pressKey(8);
  } else if (event.inputType === 'insertLineBreak') {
    pressKey(13);
  } else {
    typeText(input.value);
  }
  input.value = '';
}

// A tap on the screen brings up the on-screen keyboard, and counts as a
// key where the program waits for one. The focus is given again on the
// click that follows the tap, since the mouse events a browser makes of a
// touch take it away.
function watchTaps(frame, input) {
  let start = null;
  let tapped = false;
  frame.addEventListener('pointerdown', (event) => {
    start = { x: event.clientX, y: event.clientY, t: event.timeStamp };
  });
  frame.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse' || start === null) return;
    tapped = event.timeStamp - start.t < TAP_MS &&
      Math.hypot(event.clientX - start.x, event.clientY - start.y) < TAP_PX;
    start = null;
    if (!tapped) return;
    input.focus({ preventScroll: true });
    if (programState() === 'key') pressKey(NO_CHARACTER);
  });
  frame.addEventListener('click', () => {
    if (tapped) input.focus({ preventScroll: true });
    tapped = false;
  });
}

// A control keeps the focus that a click gave it only until it has done
// its action: the document hears the click after the control's own
// listeners, and takes the focus away then, so that the next key goes to
// the program. (A dialog the action opens gives the focus back to where it
// was; the file chooser gives it back to its input, let go when the file
// is chosen.)
function keysBackAfterClicks(input) {
  const letGo = (control) => {
    const focused = document.activeElement;
    if (focused && focused !== input && (focused === control || control.contains(focused)) &&
        !focused.matches(TEXT_FIELDS)) {
      focused.blur();
    }
  };
  document.addEventListener('click', (event) => {
    const control = event.target.closest('a, button, summary, label, input');
    if (!control || control.matches(TEXT_FIELDS)) return;
    // A click of a pointer (not Enter or Space on a control in focus).
    if (event.detail > 0) clicked = control;
    letGo(control);
  });
  document.addEventListener('change', (event) => {
    if (event.target instanceof HTMLInputElement && event.target.type === 'file') {
      letGo(event.target);
    }
  });
}

export function setUpKeys() {
  document.addEventListener('keydown', onKeyDown);
  const input = element('keys');
  input.addEventListener('input', onTextInput);
  input.addEventListener('compositionend', (event) => {
    typeText(event.data || '');
    input.value = '';
  });
  watchTaps(element('frame'), input);
  keysBackAfterClicks(input);
}
