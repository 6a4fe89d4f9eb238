// The referee's tables on the page. A table file (NAME.tsv) is saved with
// the treasure types, and treasure reads the table files once, when it
// starts: so a change of one starts treasure again (saved-changes.js), the
// bar's note shown once it has. The built-in tables, as treasure
// --export-tables writes them, are offered as files to edit. (When a saved file stops treasure,
// ending.js shows why and offers to remove it.)
import { element, linesOf } from './page.js';
import { EXPORTED_TABLES_FOLDER } from './program-constants.js';
import { SAVED, fileSystem, onSavedChange, savedNames, storageReady } from './storage.js';
import { button, downloadLink, say } from './controls.js';
import { isTableFile } from './files.js';

// The note to show once treasure has started again, kept over the reload
// (saved-changes.js).
export const NOTE_AFTER_START = 'orvanta-note-after-start';

// What follows a change of the saved folder, loaded when first needed.
function withChanges(use) {
  import('./saved-changes.js').then(use);
}

// The table files as treasure read them at its start, or null before.
let tablesAtStart = null;

// Each saved table file with the time it was last written.
function savedTables() {
  const FS = fileSystem();
  return savedNames().filter(isTableFile)
    .map((name) => name + ' ' + FS.stat(SAVED + '/' + name).mtime.getTime()).join('\n');
}

// The bar's control beside a saved file's download link.
export function removeButton(name) {
  const made = button('Remove', () => {
    if (confirm('Delete your saved ' + name + '?')) withChanges((room) => room.removeSaved(name));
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
  if (again) {
    again.addEventListener('click', () =>
      withChanges((room) => room.startAgain('treasure has started again.')));
  }
}
