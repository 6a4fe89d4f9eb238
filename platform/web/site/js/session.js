// The session's seed and a shared hoard's keys, from the page's address:
// ?seed=N rolls with that seed, ?seed=N&keys=... plays a shared session
// again (share.js makes such links).
import { addressParameter, element, isSeed } from './page.js';
import { say } from './controls.js';
import { typeText } from './keys.js';

let inUse = null;

// The seed the program rolls with: ?seed=N, or a fresh one.
export function seed() {
  const text = addressParameter('seed');
  let chosen;
  if (isSeed(text)) {
    chosen = Number(text);
  } else {
    if (text !== null) {
      say('seed=' + text + ' is not a whole number from 0 to 4294967295: a fresh seed was drawn.');
    }
    chosen = crypto.getRandomValues(new Uint32Array(1))[0];
  }
  const shown = element('seed');
  if (shown) shown.textContent = 'Seed ' + chosen;
  inUse = chosen;
  return chosen;
}

// The seed the program rolls with, once it asked; null before.
export function seedInUse() {
  return inUse;
}

// The keys of a shared session, or null.
export function sharedKeys() {
  const keys = addressParameter('keys');
  return keys !== null && isSeed(addressParameter('seed')) ? keys : null;
}

// A shared session rolls from the shipped treasure types only, the ones
// every browser has.
export function sharedSession() {
  return sharedKeys() !== null;
}

// A shared session's keys wait for the program from the start, as typed.
export function typeSharedKeys() {
  const keys = sharedKeys();
  if (keys === null) return;
  typeText(keys);
  say('A shared hoard, rolled again from its seed and keys on the shipped treasure types.');
}
