// The bar under the screen: the referee's saved files (download, remove,
// upload, reset), each marked when no program reads a file of its name.
// The upload and the reset are a room of their own (upload.js), loaded
// when first chosen; so are the log's controls (log.js).
import { element } from './page.js';
import { SAVED, fileSystem, onSavedChange, savedNames, storageReady } from './storage.js';
import { downloadLink } from './controls.js';
import { removeButton } from './tables.js';
import { isRead, onTableFilesRead, whyNotRead } from './files.js';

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

// Once the saved folder is there.
function withUpload(use) {
  storageReady().then(() => import('./upload.js')).then(use);
}

export function setUpBar() {
  onSavedChange(showSaved);
  onTableFilesRead(showSaved);
  const input = element('upload');
  input.addEventListener('change', () => {
    const file = input.files[0];
    input.value = '';
    if (file) withUpload((room) => room.upload(file));
  });
  element('reset').addEventListener('click', () => withUpload((room) => room.reset()));
}
