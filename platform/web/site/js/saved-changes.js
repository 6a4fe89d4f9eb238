// What follows a change of the saved folder: the bar says what was done,
// or, where a table file changed on treasure's page, treasure starts again
// (it reads the table files at its start) and says it once it has
// (tables.js). Loaded by the rooms that change the folder (upload.js,
// ending.js), and by the bar at the first Remove or "Start it again".
import { program } from './page.js';
import { SAVED, fileSystem, saveStorage, savedNames, storageReady } from './storage.js';
import { say } from './controls.js';
import { isTableFile } from './files.js';
import { NOTE_AFTER_START } from './tables.js';

// Starts treasure again on this address: the same ?seed=N, but a shared
// hoard's link (seed and keys) gives way to a fresh session, which rolls
// on the referee's own files.
export function startAgain(note) {
  try {
    sessionStorage.setItem(NOTE_AFTER_START, note);
  } catch (error) {
    // no note, then
  }
  const address = new URL(location.href);
  if (address.searchParams.has('keys')) {
    address.searchParams.delete('keys');
    address.searchParams.delete('seed');
  }
  address.hash = '';
  if (address.href === location.href) {
    location.reload();
  } else {
    location.assign(address.href);
  }
}

// After the saved folder has changed: on the treasure page a changed table
// file starts the program again, and startedNote shows once it has;
// otherwise the note shows now.
export function savedFilesChanged(names, note, startedNote) {
  if (program === 'treasure' && names.some(isTableFile)) {
    startAgain(startedNote);
  } else {
    say(note);
  }
}

export async function removeSaved(name, again = false) {
  await storageReady();
  if (!savedNames().includes(name)) return;
  fileSystem().unlink(SAVED + '/' + name);
  await saveStorage();
  if (again) {
    startAgain('Removed ' + name + ': ' + program + ' has started again without it.');
    return;
  }
  savedFilesChanged([name], 'Removed ' + name + '.',
    'Removed ' + name + ': treasure has started again without it.');
}
