// "Keep in the campaign", beside the hoard at DONE: when it is ticked
// (off at first; the choice is remembered), every hoard that reaches DONE
// is added to the campaign the ledger page shows, as treasure --campaign
// adds it on a terminal: its JSON (that of treasure --roll --json) goes
// through trledger's own import. Ticked at a DONE, it adds the hoard shown;
// cleared again at the same DONE, it takes that hoard back out (forget).
//
// A hoard to add waits in localStorage until the campaign holds it, so that
// a tab closed meanwhile loses none: the next page of treasure to start
// adds what is waiting. A shared hoard (a link's session, on the shipped
// treasure types) is not kept.
import { element, page } from './page.js';
import { say } from './bar.js';
import { onStateChange } from './screen.js';

const KEEP = 'orvanta-keep-in-campaign';
const WAITING = 'orvanta-campaign-waiting';

// The hoard at DONE: its JSON, its place in the waiting list, and its id
// in the campaign once added.
let shown = null;
let adding = Promise.resolve();

function keepChosen() {
  try {
    return localStorage.getItem(KEEP) === 'yes';
  } catch (error) {
    return false;
  }
}

function chooseKeep(keep) {
  try {
    localStorage.setItem(KEEP, keep ? 'yes' : 'no');
  } catch (error) {
    // not remembered, then
  }
}

function waitingHoards() {
  try {
    return JSON.parse(localStorage.getItem(WAITING) || '[]');
  } catch (error) {
    return [];
  }
}

function setWaiting(hoards) {
  try {
    if (hoards.length === 0) localStorage.removeItem(WAITING);
    else localStorage.setItem(WAITING, JSON.stringify(hoards));
    return true;
  } catch (error) {
    return false;
  }
}

function hoardIds(answer) {
  return answer.status === 0 ? JSON.parse(answer.output).map((hoard) => hoard.id) : [];
}

// Adds every waiting hoard in one import, under the lock, so that two tabs
// never add the same one; resolves to the ids the campaign gave them, by
// the key each was waiting under.
function addWaiting() {
  adding = adding.then(async () => {
    const { campaignSession } = await import('./ledger-store.js');
    return campaignSession((ledger) => {
      const hoards = waitingHoards();
      if (hoards.length === 0) return {};
      const list = { command: 'list', format: 'json' };
      const before = new Set(hoardIds(ledger(list)));
      const answer = ledger({ command: 'import', arguments: ['-'], input_name: 'the hoard at DONE',
        input: hoards.map((hoard) => hoard.json).join('') });
      if (answer.status !== 0) {
        say('The hoard could not be kept in the campaign: ' + answer.problems.trim());
        return {};
      }
      const added = hoardIds(ledger(list)).filter((id) => !before.has(id));
      setWaiting([]);
      const ids = {};
      hoards.forEach((hoard, index) => { ids[hoard.key] = added[index]; });
      return ids;
    });
  }).catch((error) => {
    say('The hoard could not be kept in the campaign: ' + error.message);
    return {};
  });
  return adding;
}

async function keepShown() {
  const hoard = shown;
  if (hoard === null || hoard.key !== null) return;
  hoard.key = Date.now() + ':' + Math.random();
  setWaiting(waitingHoards().concat([{ key: hoard.key, json: hoard.json }]));
  const ids = await addWaiting();
  if (ids[hoard.key] === undefined) return;
  hoard.id = ids[hoard.key];
  if (shown === hoard) say('Kept in the campaign as hoard ' + hoard.id + '.');
}

async function forgetShown() {
  const hoard = shown;
  if (hoard === null || hoard.key === null) return;
  await adding;
  if (hoard.id === null) return;
  const { ledger } = await import('./ledger-store.js');
  const answer = await ledger({ command: 'forget', arguments: [String(hoard.id)] });
  if (answer.status === 0) {
    hoard.key = null;
    hoard.id = null;
    say('Taken out of the campaign again.');
  }
}

// Called at each DONE with the hoard's JSON line.
page.offerToCampaign = function (json) {
  const box = element('keep-box');
  const shared = page.sharedSession();
  element('keep').hidden = shared;
  shown = shared ? null : { json, key: null, id: null };
  box.checked = keepChosen();
  if (shown && box.checked) keepShown();
};

export function setUpKeep() {
  const box = element('keep-box');
  box.checked = keepChosen();
  box.addEventListener('change', () => {
    chooseKeep(box.checked);
    if (box.checked) keepShown();
    else forgetShown();
  });
  onStateChange((state) => {
    if (state === 'running' || state === 'ended') shown = null;
  });
  // Hoards a closed tab left waiting.
  if (waitingHoards().length > 0) addWaiting();
}
