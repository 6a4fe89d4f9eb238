// The browser's storage behind emscripten's IDBFS, for every page and
// worker that mounts a folder on it (storage.js, ledger-store.js,
// stats-worker.js).
//
// IndexedDB answers in milliseconds when it works, in seconds on a loaded
// machine (its commits wait for the disk); when it is blocked (a private
// window, some headless modes) its opening never answers at all. So only
// the opening is raced against a timeout. Once the database is open, every
// sync is awaited however long it takes: a sync given up halfway would go
// on behind the page, and a read of the storage that ends after the page's
// next change would write the older folder over it.
//
// Once the storage is given up (it did not open in time, or a sync
// failed), whatever IDBFS would still do from a sync under way is left
// undone: the folder lives on in memory, as the page left it.
// A loaded machine has been seen to take more than 2 s to open it in
// WebKit; a page given up too soon keeps the referee's files in memory
// alone for its session.
const OPEN_TIMEOUT_MS = 5000;
// A page's first reading of its folder, once the storage is open, is the
// one other wait that holds up the program's start: storage that opens
// and then never answers it is given up as well, later.
export const FIRST_READ_TIMEOUT_MS = 10000;

// Makes IDBFS do nothing more to the folder or to the storage.
export function leaveStorage(IDBFS) {
  IDBFS.storeLocalEntry = (path, entry, callback) => callback(null);
  IDBFS.removeLocalEntry = (path, callback) => callback(null);
  IDBFS.storeRemoteEntry = (store, path, entry, callback) => callback(null);
  IDBFS.removeRemoteEntry = (store, path, callback) => callback(null);
}

// Resolves to what an opening of IndexedDB answers, or to `otherwise` when
// it does not answer within `milliseconds`: start(answer) begins the
// opening and calls answer(value) when it is over (a throw counts as
// otherwise). For the saved folder here, and the log's own database.
export function answeredInTime(start, otherwise, milliseconds = OPEN_TIMEOUT_MS) {
  return new Promise((resolve) => {
    let over = false;
    const settle = (value) => {
      if (over) return;
      over = true;
      clearTimeout(timer);
      resolve(value);
    };
    const timer = setTimeout(() => settle(otherwise), milliseconds);
    try {
      start(settle);
    } catch (error) {
      settle(otherwise);
    }
  });
}

// Resolves to true once IDBFS holds the database of the folder mounted at
// `mountpoint` open, or to false when opening it failed or did not answer
// in time (and IDBFS is then left: leaveStorage).
export async function openedInTime(IDBFS, mountpoint) {
  const opened = await answeredInTime(
    (answer) => IDBFS.getDB(mountpoint, (error) => answer(!error)), false);
  if (!opened) leaveStorage(IDBFS);
  return opened;
}

// One sync of the whole file system, awaited to its end: true reads the
// storage into the folders, false writes them to it. Resolves to whether
// it succeeded; after a failure IDBFS is left.
export function syncToTheEnd(FS, IDBFS, populate) {
  return new Promise((resolve) => {
    const done = (ok) => {
      if (!ok) leaveStorage(IDBFS);
      resolve(ok);
    };
    try {
      FS.syncfs(populate, (error) => done(!error));
    } catch (error) {
      done(false);
    }
  });
}
