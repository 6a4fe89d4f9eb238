// Buttons for a finger: what the program waits for (the screen's
// data-prompt) decides which. Each types its keys (data-keys, a carriage
// return for Enter) as the keyboard would; the keyboard works beside them.
// Loaded only where the window is small or the pointer a finger
// (phone-rooms.js), perhaps while the program already waits.
import { element } from './page.js';
import { typeText } from './keys.js';
import { onPromptChange, programPrompt } from './state.js';

const ENTER = '\r';
const BACKSPACE = '\b';
const LETTERS = [...'ABCDEFGHIJKLMNOPQRSTUV'];
// Brings up the phone's own keyboard instead of typing.
const KEYBOARD = null;

// For each prompt: the buttons' group name, their layout, and each button's
// label and keys. The letters are typed as upper case, as the labels show
// them (both cases name the same treasure type). A file name is one of
// treasure's own (tra.txt .. trv.txt), or any other typed on the keyboard.
const PROMPTS = {
  title: { name: 'Start', layout: 'row', buttons: [['Start', ENTER]] },
  menu: {
    name: 'Menu', layout: 'row',
    buttons: [['Roll', 'r'], ['Colour', 'c'], ['Help', 'h'], ['Quit', 'q']],
  },
  'yes-no': { name: 'Answer', layout: 'row', buttons: [['Yes', 'y' + ENTER], ['No', 'n' + ENTER]] },
  letter: {
    name: 'Treasure type', layout: 'letters',
    buttons: LETTERS.map((letter) => [letter, letter + ENTER]),
  },
  more: { name: 'More', layout: 'row', buttons: [['Next', ENTER]] },
  done: { name: 'Done', layout: 'row', buttons: [['Menu', ENTER]] },
  number: {
    name: 'Number', layout: 'pad',
    buttons: [...'123456789'].map((digit) => [digit, digit])
      .concat([['Delete', BACKSPACE], ['0', '0'], ['Enter', ENTER]]),
  },
  name: {
    name: 'File name', layout: 'names',
    buttons: LETTERS.map((letter) => 'tr' + letter.toLowerCase() + '.txt')
      .map((file) => [file, file + ENTER]).concat([['Other name', KEYBOARD]]),
  },
  key: { name: 'Keys', layout: 'row', buttons: [['Enter', ENTER], ['Keyboard', KEYBOARD]] },
};

let touch = null;

function button([label, keys]) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = label;
  if (keys === KEYBOARD) {
    made.className = 'keyboard';
  } else {
    made.dataset.keys = keys;
  }
  return made;
}

// html[data-buttons] tells the style that buttons are there to take room.
function showButtons(prompt) {
  const kind = PROMPTS[prompt];
  if (!kind) {
    touch.replaceChildren();
    touch.hidden = true;
    delete touch.dataset.layout;
    delete document.documentElement.dataset.buttons;
    return;
  }
  touch.setAttribute('aria-label', kind.name);
  touch.dataset.layout = kind.layout;
  touch.replaceChildren(...kind.buttons.map(button));
  touch.hidden = false;
  document.documentElement.dataset.buttons = kind.layout;
}

function onTap(event) {
  const tapped = event.target.closest('button');
  if (!tapped) return;
  if (tapped.dataset.keys !== undefined) {
    typeText(tapped.dataset.keys);
  } else {
    element('keys').focus({ preventScroll: true });
  }
}

export function setUpTouch() {
  touch = document.createElement('div');
  touch.id = 'touch';
  touch.setAttribute('role', 'group');
  touch.hidden = true;
  touch.addEventListener('click', onTap);
  const reading = element('reading');
  (reading || element('frame')).after(touch);
  onPromptChange(showButtons);
  showButtons(programPrompt());
}
