// What the rooms of the page share: the screen's size, the key codes, the
// program the page runs and the page's own timings. Nothing here rolls
// dice or knows the game.

export const ROWS = 25;
export const COLUMNS = 80;
export const NO_CHARACTER = -1; // a key that gives no character
export const NO_KEY_QUEUED = -2;

// treasure or trmake, as the body names it.
export const program = document.body.dataset.program;

// For the benchmark: when the last key came, how long each key took until
// the rows stood painted at the next wait, and when the first rows were
// painted (and the frame after them).
export const timing = { keyAt: 0, keyToRows: [], firstRowsAt: 0, firstFrameAt: 0 };

export function element(id) {
  return document.getElementById(id);
}

// The calls for the rooms the page loads only when they are needed
// (late-rooms.js), one after the other: the program's next wait for a key
// waits for every one made (keys.js), so that at a wait the page stands as
// it would with every room loaded from the start. One that fails is
// reported and holds up none after it.
let lateCalls = Promise.resolve();

export function afterLateCalls(task) {
  const done = lateCalls.then(task);
  lateCalls = done.catch((error) => console.error(error));
  return done;
}

export function lateCallsDone() {
  return lateCalls;
}

// A parameter of the page's address (?seed=N&keys=...), or null.
export function addressParameter(name) {
  return new URLSearchParams(location.search).get(name);
}

// True for a whole number from 0 to 4294967295, as ?seed= takes it.
export function isSeed(text) {
  return text !== null && /^[0-9]{1,10}$/.test(text) && Number(text) <= 0xffffffff;
}

// The lines of a text the program hands over, each ended by a newline.
export function linesOf(text) {
  return text.split('\n').filter((line) => line !== '');
}
