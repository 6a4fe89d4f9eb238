// "Keep in the campaign", beside the hoard at DONE: when it is ticked
// (off at first; the choice is remembered), every hoard that reaches DONE
// is added to the campaign the ledger page shows, by the ledger's own code
// as treasure --campaign adds it on a terminal, from its JSON (that of
// treasure --roll --json). Ticked at a DONE, it adds the hoard shown;
// cleared again at the same DONE, it takes that hoard back out (forget).
//
// A hoard to add waits in localStorage ("orvanta-campaign-waiting:TAB:N")
// until the campaign holds it, so that a tab closed meanwhile loses none:
// a later page of treasure adds it once that tab's lock is free, as the
// log takes in a closed tab's roll. A shared hoard (a link's session, on
// the shipped treasure types) is not kept.
import { element } from './page.js';
import { say } from './controls.js';
import { onStateChange } from './state.js';
import { sharedSession } from './session.js';

const KEEP = 'orvanta-keep-in-campaign';
const WAITING = 'orvanta-campaign-waiting:';
const TAB_LOCK = 'orvanta-campaign-tab:';

const tab = Array.from(crypto.getRandomValues(new Uint32Array(2)),
  (word) => word.toString(16).padStart(8, '0')).join('');
let hoardNumber = 0;
// The hoard at DONE: its JSON, the key it waits under once it is to be
// kept, and its id in the campaign once it is.
let shown = null;
let keeping = Promise.resolve();

function stored(read, otherwise) {
  try {
    return read();
  } catch (error) {
    return otherwise;
  }
}

function keepChosen() {
  return stored(() => localStorage.getItem(KEEP) === 'yes', false);
}

function chooseKeep(keep) {
  stored(() => localStorage.setItem(KEEP, keep ? 'yes' : 'no'));
}

// The keys of the hoards that wait for the campaign, by tab.
function waitingByTab() {
  const tabs = new Map();
  for (const key of stored(() => Object.keys(localStorage), [])) {
    if (!key.startsWith(WAITING)) continue;
    const [other, number] = key.slice(WAITING.length).split(':');
    if (!tabs.has(other)) tabs.set(other, []);
    tabs.get(other).push([Number(number), key]);
  }
  for (const keys of tabs.values()) keys.sort((a, b) => a[0] - b[0]);
  return tabs;
}

function hoardIds(answer) {
  if (answer.status !== 0) return [];
  return answer.output.split('\n').filter((line) => line !== '')
    .map((line) => JSON.parse(line).id);
}

// Adds the hoards waiting under those keys, in one step of the campaign
// that no other tab comes between; resolves to the id each was given. A
// hoard leaves localStorage only once the step is in the storage: should
// the step fail on the way, it waits there for the next try.
async function addWaiting(keys) {
  const { campaignSession } = await import('./ledger-store.js');
  const forget = ({ done }) => {
    for (const key of done) stored(() => localStorage.removeItem(key));
  };
  const { ids } = await campaignSession((ledger) => {
    const list = { command: 'list', format: 'json' };
    let known = new Set(hoardIds(ledger(list)));
    const ids = {};
    const done = [];
    for (const key of keys) {
      const json = stored(() => localStorage.getItem(key), null);
      if (json === null) continue;
      const answer = ledger({ command: 'keep', input: json });
      if (answer.status !== 0) {
        say('The hoard could not be kept in the campaign: ' + answer.problems.trim());
        // One the storage could not take waits for the next try.
        if (answer.status === 2) done.push(key);
        continue;
      }
      done.push(key);
      const now = hoardIds(ledger(list));
      ids[key] = now.find((id) => !known.has(id));
      known = new Set(now);
    }
    return { ids, done };
  }, forget);
  return ids;
}

// One addition after the other; one that fails does not hold up the next.
function afterKeeping(task) {
  const next = keeping.then(task);
  keeping = next.catch(() => {});
  return next.catch((error) => {
    say('The hoard could not be kept in the campaign: ' + error.message);
    return {};
  });
}

async function keepShown() {
  const hoard = shown;
  if (hoard === null || hoard.key !== null) return;
  hoardNumber += 1;
  hoard.key = WAITING + tab + ':' + hoardNumber;
  stored(() => localStorage.setItem(hoard.key, hoard.json));
  const ids = await afterKeeping(() => addWaiting([hoard.key]));
  if (ids[hoard.key] === undefined) return;
  hoard.id = ids[hoard.key];
  if (shown !== hoard) return;
  const { storagePersistent } = await import('./ledger-store.js');
  say('Kept in the campaign as hoard ' + hoard.id + (storagePersistent() ? '.'
    : ', for as long as this page is open: this browser\'s storage is unavailable.'));
}

async function forgetShown() {
  const hoard = shown;
  if (hoard === null || hoard.key === null) return;
  await keeping;
  if (hoard.id === null) return;
  const { ledger } = await import('./ledger-store.js');
  const answer = await ledger({ command: 'forget', arguments: [String(hoard.id)] });
  if (answer.status === 0) {
    hoard.key = null;
    hoard.id = null;
    if (shown === hoard) say('Taken out of the campaign again.');
  }
}

// The hoards a closed tab left waiting, once its lock is free: at once
// for a tab that is gone, when it closes for one still open.
function addClosedTabsHoards() {
  for (const [other, keys] of waitingByTab()) {
    if (other === tab) continue;
    const add = () => afterKeeping(() => addWaiting(keys.map(([, key]) => key)));
    if (!navigator.locks) {
      add();
      continue;
    }
    const lock = TAB_LOCK + other;
    navigator.locks.request(lock, { ifAvailable: true }, (free) => {
      if (free) return add();
      navigator.locks.request(lock, add);
      return undefined;
    });
  }
}

// Called at each DONE with the hoard's JSON line.
export function offerToCampaign(json) {
  const shared = sharedSession();
  element('keep').hidden = shared;
  shown = shared ? null : { json, key: null, id: null };
  const box = element('keep-box');
  box.checked = keepChosen();
  if (shown && box.checked) keepShown();
}

export function setUpKeep() {
  if (navigator.locks) navigator.locks.request(TAB_LOCK + tab, () => new Promise(() => {}));
  const box = element('keep-box');
  box.checked = keepChosen();
  box.addEventListener('change', () => {
    // The next key (Space at DONE) is the program's, not the box's: the
    // focus goes once the click that ticked it (on its label) has focused it.
    setTimeout(() => box.blur());
    chooseKeep(box.checked);
    if (box.checked) keepShown();
    else forgetShown();
  });
  onStateChange((state) => {
    if (state === 'running' || state === 'ended') shown = null;
  });
  addClosedTabsHoards();
}
