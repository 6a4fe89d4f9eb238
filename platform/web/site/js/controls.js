// What the controls of the page share: the bar's message, and links that
// save a file of the page's.
import { element } from './page.js';

export function say(text) {
  element('message').textContent = text;
}

// A link whose file is read when it is clicked, so it always holds the
// bytes as they are now. A reader that has to wait (a promise) is followed
// by a click of the page's own on a link to the bytes read. With
// whenEmpty, no bytes save nothing: the bar says that sentence instead.
export function downloadLink(label, fileName, readBytes, whenEmpty = null) {
  const link = document.createElement('a');
  link.textContent = label;
  link.download = fileName;
  link.href = '#';
  let last = null;
  const linkTo = (bytes) => {
    if (last) URL.revokeObjectURL(last);
    last = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    return last;
  };
  const empty = (bytes) => whenEmpty !== null && bytes.length === 0;
  link.addEventListener('click', (event) => {
    const bytes = readBytes();
    if (!(bytes instanceof Promise)) {
      if (empty(bytes)) {
        event.preventDefault();
        say(whenEmpty);
        return;
      }
      link.href = linkTo(bytes);
      return;
    }
    event.preventDefault();
    bytes.then((read) => {
      if (empty(read)) {
        say(whenEmpty);
        return;
      }
      const saving = document.createElement('a');
      saving.download = fileName;
      saving.href = linkTo(read);
      saving.hidden = true;
      link.after(saving);
      saving.click();
      saving.remove();
    });
  });
  return link;
}

export function button(label, onClick, className = '') {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = label;
  if (className) made.className = className;
  made.addEventListener('click', onClick);
  return made;
}
