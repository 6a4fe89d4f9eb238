// How a program's run ends on the page: the end message with a link to
// start again; the orderly stop's line and sentence under the screen; the
// lines the terminal program writes when the referee's table files stop
// treasure before its title; trmake's warnings. A saved file that stopped
// the program (a table with mistakes, a malformed treasure type) gets a
// button that removes it and starts the program again.
import { element, linesOf, program } from './page.js';
import { setState } from './state.js';
import { finish } from './screen.js';
import { SAVED, fileSystem } from './storage.js';
import { button, downloadLink } from './controls.js';
import { removeSaved } from './saved-changes.js';

function paragraph(...content) {
  const made = document.createElement('p');
  made.append(...content);
  return made;
}

function restartLink() {
  const link = document.createElement('a');
  link.href = location.href;
  link.textContent = 'Start ' + program + ' again';
  return link;
}

// For each saved file: remove it and start again, or download it to mend.
function removalOffers(files) {
  return linesOf(files).map((name) => {
    const remove = button('Remove ' + name + ' and start again', () => removeSaved(name, true),
      'remove-refused');
    remove.dataset.file = name;
    return paragraph(remove, ' ', downloadLink('Download ' + name, name,
      () => fileSystem().readFile(SAVED + '/' + name)));
  });
}

function showStopped(paragraphs) {
  const stopped = element('stopped');
  stopped.replaceChildren(...paragraphs);
  stopped.hidden = false;
  setState('ended');
}

export function ended() {
  finish();
  const end = element('ended');
  end.replaceChildren(program + ' has ended. ', restartLink());
  end.hidden = false;
  setState('ended');
}

export function stopped(line, sentence, files = '') {
  finish();
  const offers = removalOffers(files);
  showStopped([paragraph(line), paragraph(sentence),
    ...(offers.length > 0 ? offers : [paragraph(restartLink())])]);
}

export function tablesRefused(problems, files) {
  finish();
  showStopped([...linesOf(problems).map((line) => paragraph(line)),
    paragraph('treasure did not start: upload the file corrected, or remove it.'),
    ...removalOffers(files)]);
}

export function showNotes(text) {
  const lines = linesOf(text);
  const notes = element('notes');
  notes.replaceChildren(...lines.map((line) => paragraph(line)));
  notes.hidden = lines.length === 0;
}
