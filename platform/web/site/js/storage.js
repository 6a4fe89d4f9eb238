// The browser's storage: the referee's saved files live in emscripten's
// IDBFS at /saved; only its opening is raced against a timeout (idbfs.js).
//
// Tabs of the site share that storage, and IDBFS writes the whole folder
// back at each save (files the tab does not hold are deleted, its older
// copies win). So each tab keeps what it last had in step with the storage,
// and every sync runs under one Web Lock for the site: the tab's own
// changes since then are noted, the storage's latest folder is read in,
// those changes are made again on it, and only then is it written back.
import { element, program } from './page.js';
import { SAVED_FOLDER as SAVED } from './program-constants.js';
import { FIRST_READ_TIMEOUT_MS, answeredInTime, leaveStorage, openedInTime } from './idbfs.js';

export { SAVED };
const LOCK = 'orvanta-saved-folder';

let FS = null;
let persistent = false;
let syncs = Promise.resolve(true);
// Set while the page's own sync is handed to emscripten.
let pageSyncing = false;
// Settles once the saved folder is loaded, or known to be in memory only;
// a file chosen before the program is there waits for it.
let markReady = null;
const ready = new Promise((resolve) => { markReady = resolve; });
let settled = false;
// Each saved file's modification time as last read from or written to the
// storage: what differs from it is this tab's own change.
let inStep = new Map();
const savedListeners = [];

export function storageReady() {
  return ready;
}

export function storageSettled() {
  return settled;
}

export function fileSystem() {
  return FS;
}

// Told each time the saved folder has been loaded or saved.
export function onSavedChange(listener) {
  savedListeners.push(listener);
}

function savedChanged() {
  for (const listener of savedListeners) listener();
}

// IDBFS, with each of the page's syncs awaited to its end. When the
// storage did not open or a sync fails, the saved folder lives on in
// memory: later syncs succeed at once, and the bar says so. emscripten also
// writes the whole folder at an fsync (trmake's, before it renames its file
// into place), outside the lock: that is left to the page's save, which
// follows.
function guardedStorage(IDBFS) {
  return Object.assign({}, IDBFS, {
    syncfs(mount, populate, done) {
      if (!persistent || !pageSyncing) {
        done(null);
        return;
      }
      const settle = (ok) => {
        if (!ok) {
          leaveStorage(IDBFS);
          storageLost();
        }
        done(null);
      };
      try {
        IDBFS.syncfs(mount, populate, (error) => settle(!error));
      } catch (error) {
        settle(false);
      }
    },
  });
}

// Hidden files (trmake's file in the making, renamed into place when the
// form is done) stay out of the storage, and a read of the storage leaves
// them be.
function leaveHiddenFilesOut(IDBFS) {
  const getLocalSet = IDBFS.getLocalSet;
  if (typeof getLocalSet !== 'function') return;
  IDBFS.getLocalSet = (mount, callback) => getLocalSet(mount, (error, set) => {
    if (!error) {
      for (const path of Object.keys(set.entries)) {
        if (path.slice(mount.mountpoint.length + 1).startsWith('.')) delete set.entries[path];
      }
    }
    callback(error, set);
  });
}

// One sync after the other: true reads the storage into the folder, false
// writes the folder to it.
function sync(populate) {
  syncs = syncs.then(() => new Promise((resolve) => {
    pageSyncing = true;
    try {
      FS.syncfs(populate, () => resolve(persistent));
    } finally {
      pageSyncing = false;
    }
  }));
  return syncs;
}

function storageLost() {
  persistent = false;
  const notice = element('notice');
  notice.textContent = 'This browser\'s storage is unavailable: ' +
    'saved treasure types last only until the page is closed.';
  notice.hidden = false;
}

function modificationTimes() {
  return new Map(savedNames().map((name) =>
    [name, FS.stat(SAVED + '/' + name).mtime.getTime()]));
}

// What this tab wrote or removed since it was last in step.
function ownChanges() {
  const now = modificationTimes();
  const written = [];
  for (const [name, time] of now) {
    if (inStep.get(name) !== time) written.push([name, FS.readFile(SAVED + '/' + name)]);
  }
  const removed = [...inStep.keys()].filter((name) => !now.has(name));
  return { written, removed };
}

function makeAgain({ written, removed }) {
  for (const [name, bytes] of written) FS.writeFile(SAVED + '/' + name, bytes);
  for (const name of removed) {
    if (FS.analyzePath(SAVED + '/' + name).exists) FS.unlink(SAVED + '/' + name);
  }
}

// Brings the folder in step with the storage, keeping this tab's changes
// and every other tab's.
async function inStepWithStorage() {
  const changes = ownChanges();
  await sync(true);
  makeAgain(changes);
  if (changes.written.length > 0 || changes.removed.length > 0) await sync(false);
  inStep = modificationTimes();
}

// task() under the Web Lock every change of the saved folder holds, the
// campaign's among them (ledger-store.js). Without Web Locks (a page
// served over plain http from another machine) the tabs are not kept
// apart.
export function underLock(task) {
  if (navigator.locks) return navigator.locks.request(LOCK, task);
  return task();
}

// The first reading of the folder, or false when it did not end in time
// (neither the lock nor the storage answered): the program starts without
// it. Should it end later, IDBFS has been left and changes nothing.
function readInTime() {
  if (!persistent) return Promise.resolve(true);
  return answeredInTime((answer) => underLock(inStepWithStorage).then(
    () => answer(true), () => answer(false)), false, FIRST_READ_TIMEOUT_MS);
}

// Starts loading the saved folder; storageReady() tells when it is done.
export function openStorage(fileSystem, IDBFS) {
  loadStorage(fileSystem, IDBFS).then(() => {
    settled = true;
    markReady();
  });
}

async function loadStorage(fileSystem, IDBFS) {
  FS = fileSystem;
  FS.mkdir(SAVED);
  try {
    leaveHiddenFilesOut(IDBFS);
    FS.mount(guardedStorage(IDBFS), {}, SAVED);
    persistent = await openedInTime(IDBFS, SAVED);
  } catch (error) {
    persistent = false;
  }
  if (!persistent) storageLost();
  if (!await readInTime()) {
    leaveStorage(IDBFS);
    storageLost();
  }
  savedChanged();
  // Another tab may have saved a file meanwhile (trmake beside treasure).
  // Only treasure, which never writes while it runs, takes it in.
  if (program === 'treasure') {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible' && persistent) {
        underLock(inStepWithStorage).then(savedChanged);
      }
    });
  }
}

// Saves of the saved folder under way on the page. A change is in memory
// alone until its save has ended, so while one is under way leaving the
// page (a reload, another address, the tab closed) asks first. The
// listener is there only then: a page with nothing to save never asks, and
// the browser keeps it for its back button as ever. The page says so in
// data-saving on its root, for tests.
let savesUnderWay = 0;

function askBeforeLeaving(event) {
  event.preventDefault();
  event.returnValue = '';
}

// save(), with leaving the page asking first until it has ended. For every
// save of the folder: the treasure types' here, the campaign's
// (ledger-store.js).
export async function whileSaving(save) {
  if (savesUnderWay++ === 0) {
    addEventListener('beforeunload', askBeforeLeaving);
    document.documentElement.dataset.saving = '';
  }
  try {
    return await save();
  } finally {
    if (--savesUnderWay === 0) {
      removeEventListener('beforeunload', askBeforeLeaving);
      delete document.documentElement.dataset.saving;
    }
  }
}

// After a change of the saved folder: written to the storage with every
// other tab's changes kept. Until then leaving the page asks first; once
// it has ended, what follows (treasure started again) leaves freely.
export async function saveStorage() {
  await whileSaving(async () => {
    await ready;
    // Storage given up: the folder in memory is all there is, and a sync
    // still under way (or a lock never granted) holds up nothing.
    if (persistent) await underLock(inStepWithStorage);
  });
  savedChanged();
}

// The saved files' names, in order.
export function savedNames() {
  if (FS === null) return [];
  return FS.readdir(SAVED)
    .filter((name) => !name.startsWith('.'))
    .filter((name) => FS.isFile(FS.stat(SAVED + '/' + name).mode))
    .sort();
}
