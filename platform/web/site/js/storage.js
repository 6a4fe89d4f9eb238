// The browser's storage: the referee's saved files live in emscripten's
// IDBFS at /saved, with every sync raced against a timeout.
import { element, page } from './page.js';

export const SAVED = '/saved';
// IndexedDB answers in milliseconds when it works; when it is blocked it
// may never answer at all, and the page must not hang on it.
const STORAGE_TIMEOUT_MS = 2000;

let FS = null;
let persistent = false;
let syncs = Promise.resolve(true);
// Settles once the saved folder is loaded, or known to be in memory only.
let ready = null;
let settled = false;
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

// IDBFS with every sync raced against a timeout: the page's own syncs and
// the one emscripten makes on fsync alike. When the storage fails or does
// not answer in time, the saved folder lives on in memory: later syncs
// succeed at once, and the bar says so.
function guardedStorage(IDBFS) {
  return Object.assign({}, IDBFS, {
    syncfs(mount, populate, done) {
      if (!persistent) {
        done(null);
        return;
      }
      let over = false;
      const settle = (ok) => {
        if (over) return;
        over = true;
        clearTimeout(timer);
        if (!ok) storageLost();
        done(null);
      };
      const timer = setTimeout(() => settle(false), STORAGE_TIMEOUT_MS);
      try {
        IDBFS.syncfs(mount, populate, (error) => settle(!error));
      } catch (error) {
        settle(false);
      }
    },
  });
}

// One sync after the other.
function sync(populate) {
  syncs = syncs.then(() => new Promise((resolve) => {
    FS.syncfs(populate, () => resolve(persistent));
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

// Starts loading the saved folder; storageReady() tells when it is done.
page.openStorage = function (fileSystem, IDBFS) {
  ready = loadStorage(fileSystem, IDBFS).then(() => { settled = true; });
};

async function loadStorage(fileSystem, IDBFS) {
  FS = fileSystem;
  FS.mkdir(SAVED);
  try {
    persistent = true;
    FS.mount(guardedStorage(IDBFS), {}, SAVED);
  } catch (error) {
    storageLost();
  }
  await sync(true);
  savedChanged();
  // Another tab may have saved a file meanwhile (trmake beside treasure).
  // Only treasure, which never writes while it runs, takes it in.
  if (page.program === 'treasure') {
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible' && persistent) {
        sync(true).then(savedChanged);
      }
    });
  }
}

page.save = async function () {
  await ready;
  await sync(false);
  savedChanged();
};

export function save() {
  return page.save();
}

// The saved files' names, in order.
export function savedNames() {
  if (FS === null) return [];
  return FS.readdir(SAVED)
    .filter((name) => !name.startsWith('.'))
    .filter((name) => FS.isFile(FS.stat(SAVED + '/' + name).mode))
    .sort();
}
