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
export const OPEN_TIMEOUT_MS = 5000;

// Makes IDBFS do nothing more to the folder or to the storage.
export function leaveStorage(IDBFS) {
  IDBFS.storeLocalEntry = (path, entry, callback) => callback(null);
  IDBFS.removeLocalEntry = (path, callback) => callback(null);
  IDBFS.storeRemoteEntry = (store, path, entry, callback) => callback(null);
  IDBFS.removeRemoteEntry = (store, path, callback) => callback(null);
}

// Resolves to true once IDBFS holds the database of the folder mounted at
// `mountpoint` open, or to false when opening it failed or did not answer
// in time (and IDBFS is then left: leaveStorage).
export function openedInTime(IDBFS, mountpoint) {
  return new Promise((resolve) => {
    let over = false;
    const settle = (opened) => {
      if (over) return;
      over = true;
      clearTimeout(timer);
      if (!opened) leaveStorage(IDBFS);
      resolve(opened);
    };
    const timer = setTimeout(() => settle(false), OPEN_TIMEOUT_MS);
    try {
      IDBFS.getDB(mountpoint, (error) => settle(!error));
    } catch (error) {
      settle(false);
    }
  });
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
