// The log that outlives the tab: every roll of every session, in the log
// format of the terminal program's --log, kept in an IndexedDB database of
// its own. A roll goes in when it reaches DONE (or is cut short by an
// error). Until it is safe there, it is held in localStorage, the roll
// under way as a cut would leave it at each wait of the program, under a
// Web Lock this tab holds for its life: when the tab is closed, the next
// page of the site to start takes it into the log, ending with "(cut short:
// the page was closed)". Past LOG_LIMIT bytes the oldest rolls are dropped;
// the bar says so once the log comes near.
import { element } from './page.js';
import { downloadLink, say } from './controls.js';
// As for the saved folder: IndexedDB may never answer.
import { answeredInTime } from './idbfs.js';

export const LOG_LIMIT = 5 * 1000 * 1000;
const NEAR_LIMIT = 4 * 1000 * 1000;
const DATABASE = 'orvanta-log';
const ROLLS = 'rolls';
const TOTALS = 'totals';
const BYTES = 'bytes';
const PENDING = 'orvanta-log-pending:';
const SESSION_LOCK = 'orvanta-log-session:';

const session = Array.from(crypto.getRandomValues(new Uint32Array(2)),
  (word) => word.toString(16).padStart(8, '0')).join('');
// This session's roll that is to be kept next, counted from 1.
let rollNumber = 1;
// The texts of this session's kept rolls.
const sessionRolls = [];
// The database, or null: the log then lives in `memory` for this page only.
let opened = null;
let memory = [];
let keeping = Promise.resolve();

export function thisSessionsRolls() {
  return sessionRolls;
}

function byteSize(text) {
  return new TextEncoder().encode(text).length;
}

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(1) + ' MB';
}

function openDatabase() {
  return answeredInTime((answer) => {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => {
      const database = request.result;
      database.createObjectStore(ROLLS, { autoIncrement: true })
        .createIndex('id', 'id', { unique: true });
      database.createObjectStore(TOTALS);
    };
    request.onsuccess = () => answer(request.result);
    request.onerror = () => answer(null);
  }, null);
}

// Runs work(rolls, totals, outcome) in one transaction of both stores;
// resolves to the outcome once the transaction is complete.
function transaction(database, mode, work) {
  return new Promise((resolve, reject) => {
    const done = database.transaction([ROLLS, TOTALS], mode);
    const outcome = {};
    done.oncomplete = () => resolve(outcome);
    done.onabort = () => reject(done.error);
    work(done.objectStore(ROLLS), done.objectStore(TOTALS), outcome);
  });
}

// Adds the entry ({id, text, size}) unless a roll of that id is kept
// already (by the tab itself before it closed, or by another tab), and
// drops the oldest rolls while the log is past the limit. In one
// transaction, which IndexedDB keeps apart from every other tab's.
function addTo(database, entry) {
  return transaction(database, 'readwrite', (rolls, totals, outcome) => {
    outcome.dropped = 0;
    totals.get(BYTES).onsuccess = (event) => {
      outcome.bytes = event.target.result || 0;
      const adding = rolls.add(entry);
      adding.onerror = (error) => error.preventDefault(); // kept already
      adding.onsuccess = () => {
        outcome.bytes += entry.size;
        dropOldest(rolls, adding.result, outcome, () => totals.put(outcome.bytes, BYTES));
      };
    };
  });
}

function dropOldest(rolls, added, outcome, then) {
  if (outcome.bytes <= LOG_LIMIT) {
    then();
    return;
  }
  rolls.openCursor().onsuccess = (event) => {
    const cursor = event.target.result;
    if (!cursor || cursor.primaryKey === added) {
      then();
      return;
    }
    outcome.bytes -= cursor.value.size;
    outcome.dropped += 1;
    cursor.delete();
    if (outcome.bytes > LOG_LIMIT) cursor.continue(); else then();
  };
}

function addToMemory(entry) {
  if (memory.some((kept) => kept.id === entry.id)) return { bytes: memoryBytes(), dropped: 0 };
  memory.push(entry);
  let dropped = 0;
  while (memoryBytes() > LOG_LIMIT && memory.length > 1) {
    memory.shift();
    dropped += 1;
  }
  return { bytes: memoryBytes(), dropped };
}

function memoryBytes() {
  return memory.reduce((sum, entry) => sum + entry.size, 0);
}

async function keep(entry) {
  const database = await opened;
  const outcome = database ? await addTo(database, entry) : addToMemory(entry);
  tellSize(outcome.bytes, outcome.dropped);
}

async function keptRolls() {
  const database = await opened;
  if (!database) return memory.map((entry) => entry.text);
  const outcome = await transaction(database, 'readonly', (rolls, totals, result) => {
    rolls.getAll().onsuccess = (event) => { result.entries = event.target.result; };
  });
  return outcome.entries.map((entry) => entry.text);
}

async function clearKept() {
  const database = await opened;
  if (!database) {
    memory = [];
    return;
  }
  await transaction(database, 'readwrite', (rolls, totals) => {
    rolls.clear();
    totals.clear();
  });
}

function tellSize(bytes, dropped) {
  const notice = element('log-notice');
  if (dropped > 0) {
    notice.textContent = 'The log keeps at most ' + megabytes(LOG_LIMIT) + ': its ' +
      (dropped === 1 ? 'oldest roll was' : dropped + ' oldest rolls were') + ' dropped.';
  } else if (bytes >= NEAR_LIMIT) {
    notice.textContent = 'The log holds ' + megabytes(bytes) + ': past ' +
      megabytes(LOG_LIMIT) + ' its oldest rolls are dropped. Download it to keep them all.';
  } else {
    notice.textContent = '';
  }
  notice.hidden = notice.textContent === '';
}

function entryOf(text) {
  return { id: session + '/' + rollNumber, text, size: byteSize(text) };
}

// Each roll of the session has a key of its own while it is not safe in
// the log: "orvanta-log-pending:SESSION:N".
function pendingKey(number) {
  return PENDING + session + ':' + number;
}

function hold(key, entry) {
  try {
    localStorage.setItem(key, JSON.stringify(entry));
  } catch (error) {
    // No localStorage: a tab closed during a roll loses that roll.
  }
}

function readPending(key) {
  try {
    const stored = localStorage.getItem(key);
    return stored === null ? null : JSON.parse(stored);
  } catch (error) {
    return null;
  }
}

function letGo(key) {
  try {
    localStorage.removeItem(key);
  } catch (error) {
    // Nothing was held.
  }
}

// The roll under way, were the page closed now. An empty text (the roll
// has just been kept or cut short) leaves the held one until keepRoll has
// it safe in the log.
export function rollSoFar(text) {
  if (text !== '') hold(pendingKey(rollNumber), entryOf(text));
}

// Held whole at once, since a page closed or reloaded right after DONE
// ends the database's transaction before it is done.
export function keepRoll(text) {
  const key = pendingKey(rollNumber);
  const entry = entryOf(text);
  hold(key, entry);
  rollNumber += 1;
  sessionRolls.push(text);
  afterKeeping(async () => {
    await keep(entry);
    letGo(key);
  });
}

// One change of the log after the other; one that fails (the storage went
// away) does not hold up the next.
function afterKeeping(task) {
  keeping = keeping.then(task).catch(() => {});
}

// The rolls held by other sessions, by session, in the order rolled.
function heldByOthers() {
  const sessions = new Map();
  let keys = [];
  try {
    keys = Object.keys(localStorage);
  } catch (error) {
    return sessions;
  }
  for (const key of keys) {
    const [other, number] = key.startsWith(PENDING) ? key.slice(PENDING.length).split(':') : [];
    if (!other || other === session) continue;
    if (!sessions.has(other)) sessions.set(other, []);
    sessions.get(other).push([Number(number), key]);
  }
  for (const held of sessions.values()) held.sort((a, b) => a[0] - b[0]);
  return sessions;
}

// A closed tab's rolls go into the log once that tab's lock is free: at
// once for a tab that is gone (before the log is read), and when it closes
// for one still open. A roll kept already is not kept twice.
function takeInClosedTabsRolls() {
  for (const [other, held] of heldByOthers()) {
    const takeIn = async () => {
      // Into a log of this page alone, they would be lost with the page.
      if (!(await opened)) return;
      for (const [, key] of held) {
        const entry = readPending(key);
        if (entry !== null) await keep(entry);
        letGo(key);
      }
    };
    const lock = SESSION_LOCK + other;
    // Without Web Locks (plain http from another machine) an open tab's
    // roll cannot be told from a closed one's; it is taken in all the same.
    const now = navigator.locks
      ? navigator.locks.request(lock, { ifAvailable: true }, (free) => {
        if (free) return takeIn();
        navigator.locks.request(lock, takeIn);
        return undefined;
      })
      : takeIn();
    afterKeeping(() => now);
  }
}

async function download() {
  await keeping;
  return new TextEncoder().encode((await keptRolls()).join(''));
}

async function clearLog() {
  await keeping;
  const count = (await keptRolls()).length;
  if (count === 0) {
    say('The log is empty.');
    return;
  }
  if (!confirm('Clear the log: delete ' + (count === 1 ? 'the one kept roll' :
      'all ' + count + ' kept rolls') + ' of every session?')) return;
  await clearKept();
  tellSize(0, 0);
  say('The log is cleared.');
}

export function setUpLog() {
  const link = element('log');
  if (!link) return;
  if (navigator.locks) {
    navigator.locks.request(SESSION_LOCK + session, () => new Promise(() => {}));
  }
  opened = openDatabase();
  takeInClosedTabsRolls();
  link.replaceWith(downloadLink('Download the log', 'treasure.log', download,
    'The log is empty: there is nothing to download.'));
  element('clear-log').addEventListener('click', clearLog);
  opened.then(async (database) => {
    if (!database) return;
    const outcome = await transaction(database, 'readonly', (rolls, totals, result) => {
      totals.get(BYTES).onsuccess = (event) => { result.bytes = event.target.result || 0; };
    });
    tellSize(outcome.bytes, 0);
  });
}
