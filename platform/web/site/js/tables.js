// The referee's tables on the page. A table file (NAME.tsv) is saved with
// the treasure types, and treasure reads the table files once, when it
// starts: so a change of one starts treasure again, the bar's note shown
// once it has. When a saved table has mistakes, treasure does not start:
// the page shows the lines the terminal program writes and offers to
// remove the file. The built-in tables, as treasure --export-tables writes
// them, are offered as files to edit.
import { element, page } from './page.js';
import { SAVED, fileSystem, onSavedChange, save, savedNames, storageReady } from './storage.js';
import { downloadLink, say } from './bar.js';
import { finish } from './screen.js';

// The note to show once treasure has started again, kept over the reload.
const NOTE_AFTER_START = 'orvanta-note-after-start';
// Where the program writes the built-in tables (kExportedTablesFolder).
const EXPORTED = '/tables';

// The table files as treasure read them at its start, or null before.
let tablesAtStart = null;

export function isTableFile(name) {
  return name.endsWith('.tsv');
}

function lines(text) {
  return text.split('\n').filter((line) => line !== '');
}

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
  if (page.program === 'treasure' && names.some(isTableFile)) {
    startAgain(startedNote);
  } else {
    say(note);
  }
}

export async function removeSaved(name) {
  await storageReady();
  if (!savedNames().includes(name)) return;
  fileSystem().unlink(SAVED + '/' + name);
  await save();
  savedFilesChanged([name], 'Removed ' + name + '.',
    'Removed ' + name + ': treasure has started again without it.');
}

// The bar's control beside a saved file's download link.
export function removeButton(name) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'remove';
  button.textContent = 'Remove';
  button.setAttribute('aria-label', 'Remove ' + name);
  button.addEventListener('click', (event) => {
    event.currentTarget.blur();
    if (confirm('Delete your saved ' + name + '?')) removeSaved(name);
  });
  return button;
}

// Called by treasure before it reads the table files.
page.savedFilesLoaded = async function () {
  await storageReady();
  tablesAtStart = savedTables();
};

page.offerTables = function (list, exportTables) {
  const FS = fileSystem();
  const items = lines(list).map((line) => {
    const [, name, decides] = /^(\S+)\s+(.*)$/.exec(line);
    const file = name + '.tsv';
    const item = document.createElement('li');
    item.append(downloadLink(file, file, () => {
      exportTables();
      return FS.readFile(EXPORTED + '/' + file);
    }), ' ' + decides);
    return item;
  });
  element('table-list').replaceChildren(...items);
  element('tables').hidden = false;
};

page.tablesRefused = function (problems, files) {
  finish();
  const paragraphs = lines(problems).map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = line;
    return paragraph;
  });
  const advice = document.createElement('p');
  advice.textContent = 'treasure did not start: upload the file corrected, or remove it.';
  paragraphs.push(advice);
  for (const name of lines(files)) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'remove-refused';
    button.dataset.file = name;
    button.textContent = 'Remove ' + name + ' and start again';
    button.addEventListener('click', () => removeSaved(name));
    const paragraph = document.createElement('p');
    paragraph.append(button, ' ', downloadLink('Download ' + name, name,
      () => fileSystem().readFile(SAVED + '/' + name)));
    paragraphs.push(paragraph);
  }
  const stopped = element('stopped');
  stopped.replaceChildren(...paragraphs);
  stopped.hidden = false;
  page.setState('ended');
};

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
