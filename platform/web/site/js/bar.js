// The bar under the screen: the referee's saved files (download, remove,
// upload, reset), each marked when no program reads a file of its name;
// an upload under a name the programs read but for what a browser added
// to it is offered to be saved under the name meant. The log's controls
// are their own room (log.js).
import { element } from './page.js';
import { SAVED, fileSystem, onSavedChange, saveStorage, savedNames, storageReady }
  from './storage.js';
import { button, downloadLink, say } from './controls.js';
import { removeButton, savedFilesChanged } from './tables.js';
import { isRead, meantName, onTableFilesRead, whyNotRead } from './files.js';

function showSaved() {
  const FS = fileSystem();
  const files = savedNames().map((name) => {
    const file = document.createElement('span');
    file.className = 'saved-file';
    file.dataset.file = name;
    file.append(downloadLink('Download ' + name, name, () => FS.readFile(SAVED + '/' + name)),
      ' ', removeButton(name));
    if (isRead(name) === false) {
      const unread = document.createElement('span');
      unread.className = 'unread';
      unread.textContent = 'never read: ' + whyNotRead(name);
      file.append(' ', unread);
      file.classList.add('never-read');
    }
    return file;
  });
  element('saved').replaceChildren(...files);
  element('reset').disabled = files.length === 0;
}

async function save(name, bytes) {
  fileSystem().writeFile(SAVED + '/' + name, bytes);
  await saveStorage();
  savedFilesChanged([name], 'Saved ' + name + '.',
    'Saved ' + name + ': treasure has started again with it.');
}

// Asks which name to save under: the one meant, or the one given.
function offerName(given, meant, bytes) {
  const offer = element('rename');
  const choose = (name) => () => {
    offer.hidden = true;
    offer.replaceChildren();
    storageReady().then(() => save(name, bytes));
  };
  const asMeant = button('Save as ' + meant, choose(meant));
  asMeant.id = 'save-as-meant';
  const asGiven = button('Save as ' + given, choose(given));
  asGiven.id = 'save-as-given';
  offer.replaceChildren('The programs never read a file named ' + given + ': they read this one as ' +
    meant + '. ', asMeant, ' ', asGiven);
  offer.hidden = false;
  say('');
}

async function upload(file) {
  const name = file.name;
  if (name === '' || name.startsWith('.') || /[\/\\]/.test(name)) {
    say('A file named "' + name + '" cannot be saved.');
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const meant = meantName(name);
  if (meant !== null) {
    offerName(name, meant, bytes);
    return;
  }
  await save(name, bytes);
}

async function reset() {
  const names = savedNames();
  if (names.length === 0) return;
  if (!confirm('Delete your saved files (' + names.join(', ') +
      ') and use the shipped treasure types and the built-in tables?')) return;
  for (const name of names) fileSystem().unlink(SAVED + '/' + name);
  await saveStorage();
  savedFilesChanged(names, 'Back to the shipped treasure types.',
    'Back to the shipped treasure types and the built-in tables: treasure has started again.');
}

export function setUpBar() {
  onSavedChange(showSaved);
  onTableFilesRead(showSaved);
  const input = element('upload');
  input.addEventListener('change', () => {
    const file = input.files[0];
    input.value = '';
    if (file) storageReady().then(() => upload(file));
  });
  element('reset').addEventListener('click', () => storageReady().then(reset));
}
