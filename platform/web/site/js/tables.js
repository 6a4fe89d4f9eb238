// The referee's tables on the page. A table file (NAME.tsv) is saved with
// the treasure types, and treasure reads the table files once, when it
// starts: so a change of one starts treasure again, the bar's note shown
// once it has. The built-in tables, as treasure --export-tables writes
// them, are offered as files to edit. (When a saved file stops treasure,
// ending.js shows why and offers to remove it.)
import { element, linesOf, program } from './page.js';
import { EXPORTED_TABLES_FOLDER } from './program-constants.js';
import { SAVED, fileSystem, onSavedChange, saveStorage, savedNames, storageReady }
  from './storage.js';
import { button, downloadLink, say } from './controls.js';
import { isTableFile } from './files.js';

// The note to show once treasure has started again, kept over the reload.
const NOTE_AFTER_START = 'orvanta-note-after-start';

// The table files as treasure read them at its start, or null before.
let tablesAtStart = null;

// Each saved table file with the time it was last written.
function savedTables() {
  const FS = fileSystem();
  return savedNames().filter(isTableFile)
    .map((name) => name + ' ' + FS.stat(SAVED + '/' + name).mtime.getTime()).join('\n');
}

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

// The bar's control beside a saved file's download link.
export function removeButton(name) {
  const made = button('Remove', () => {
    if (confirm('Delete your saved ' + name + '?')) removeSaved(name);
  }, 'remove');
  made.setAttribute('aria-label', 'Remove ' + name);
  return made;
}

// Called by treasure before it reads the table files.
export async function waitForSavedFiles() {
  await storageReady();
  tablesAtStart = savedTables();
}

// Each built-in table, a line "NAME  what it decides", as a file the
// program writes when one is first asked for.
export function offerBuiltInTables(list, exportTables) {
  const FS = fileSystem();
  const items = linesOf(list).map((line) => {
    const [, name, decides] = /^(\S+)\s+(.*)$/.exec(line);
    const file = name + '.tsv';
    const item = document.createElement('li');
    item.append(downloadLink(file, file, () => {
      exportTables();
      return FS.readFile(EXPORTED_TABLES_FOLDER + '/' + file);
    }), ' ' + decides);
    return item;
  });
  element('table-list').replaceChildren(...items);
  element('tables').hidden = false;
}

// A table file saved in another tab is read at treasure's next start.
function noteChangedTables() {
  const changed = element('tables-changed');
  if (!changed || tablesAtStart === null) return;
  changed.hidden = savedTables() === tablesAtStart;
}

export function setUpTables() {
  let note = null;
  try {
    note = sessionStorage.getItem(NOTE_AFTER_START);
    sessionStorage.removeItem(NOTE_AFTER_START);
  } catch (error) {
    // no storage for the tab: no note
  }
  if (note) say(note);
  onSavedChange(noteChangedTables);
  const again = element('start-again');
  if (again) again.addEventListener('click', () => startAgain('treasure has started again.'));
}
