// The 80x25 screen fitted to the window. Its font size is the largest at
// which the 80 cells of a row, as this browser sets them, fit the width,
// and the 25 rows with what takes room beside them (the bar, the touch
// buttons, the end's notes) fit the height. The cells are measured, not
// reckoned: WebKit sets each glyph at a whole pixel, so its 80 columns can
// come out wider than 80 times the font's advance.
//
// <html data-fitted="WxH"> names the window size the page was last laid out
// for (the screen's size, or the reading view in its place), and is taken
// away while a new fit is due, or a room that takes room beside the screen
// is still loading (phone-rooms.js): tests wait for it after they resize
// the window.
import { COLUMNS, ROWS, element } from './page.js';

const ROW_EM = 1.2; // web.css: a row is 1.2em high
const SIDE_MARGIN = 0.01; // of the window's width, each side
const SMALLEST_PX = 4;
// What stands beside the screen; the last two come with phone-rooms.js.
const BESIDE = ['bar', 'stopped', 'notes', 'touch', 'view-switch'];

let screen = null;
let probe = null;
// Told of each change of size of what stands beside the screen.
let sizes = null;
let roomsLoading = 0;
let queued = false;
// The tallest the touch buttons have been in this view: the screen makes
// room for them once, rather than at each prompt.
let buttonsRoom = 0;
let lastView = '';

// The height of an element with its margins, 0 when it is not shown.
function outerHeight(node) {
  if (!node || node.hidden || getComputedStyle(node).display === 'none') return 0;
  const style = getComputedStyle(node);
  return node.getBoundingClientRect().height + parseFloat(style.marginTop) +
    parseFloat(style.marginBottom);
}

// What stands above and below the screen. The list of built-in tables, when
// opened, may run below the window: only its heading counts.
function heightBesides() {
  let besides = 0;
  for (const id of ['view-switch', 'stopped', 'notes', 'bar']) besides += outerHeight(element(id));
  const tables = element('tables');
  if (tables && tables.open) {
    besides -= outerHeight(tables) - outerHeight(tables.querySelector('summary'));
  }
  const view = document.documentElement.dataset.view || '';
  if (view !== lastView) {
    lastView = view;
    buttonsRoom = 0;
  }
  buttonsRoom = Math.max(buttonsRoom, outerHeight(element('touch')));
  return besides + buttonsRoom;
}

function widthAt(size) {
  screen.style.fontSize = size + 'px';
  probe.style.fontSize = size + 'px';
  return probe.firstChild.getBoundingClientRect().width;
}

function fitScreen() {
  fitToWindow();
  if (roomsLoading === 0) document.documentElement.dataset.fitted = innerWidth + 'x' + innerHeight;
}

// A fit with the next frame.
function refit() {
  if (queued) return;
  queued = true;
  delete document.documentElement.dataset.fitted;
  requestAnimationFrame(() => {
    queued = false;
    fitScreen();
  });
}

function watchBeside() {
  for (const id of BESIDE) {
    if (element(id)) sizes.observe(element(id));
  }
}

// A room loading that puts its own beside the screen (the view switch, the
// touch buttons): the screen is fitted again once it is there.
export function fitAfterRoom(loading) {
  ++roomsLoading;
  refit();
  const loaded = () => {
    --roomsLoading;
    watchBeside();
    refit();
  };
  loading.then(loaded, loaded);
}

function fitToWindow() {
  if (getComputedStyle(screen).display === 'none') return;
  const width = document.documentElement.clientWidth * (1 - 2 * SIDE_MARGIN);
  const height = innerHeight - heightBesides();
  // 25 rows and a little for the backgrounds that reach past the last one.
  let size = Math.max(SMALLEST_PX, Math.min(height / (ROWS * ROW_EM + 0.2),
    width / (COLUMNS * 0.602)));
  // Down to the size at which the measured cells fit; each step scales by
  // what is left over, the last ones by a pixel's worth of the row.
  for (let step = 0; step < 12 && size > SMALLEST_PX; ++step) {
    const measured = widthAt(size);
    if (measured <= width) return;
    size = Math.max(SMALLEST_PX, Math.min(size * width / measured, size - size / (COLUMNS * 8)));
  }
  widthAt(size);
}

export function setUpLayout() {
  screen = element('screen');
  // The cells in a box of no size, so that they never widen the page.
  probe = document.createElement('span');
  probe.className = 'cell-probe';
  probe.setAttribute('aria-hidden', 'true');
  const cells = document.createElement('span');
  cells.textContent = '0'.repeat(COLUMNS);
  probe.append(cells);
  screen.after(probe);
  addEventListener('resize', refit);
  sizes = new ResizeObserver(refit);
  watchBeside();
  new MutationObserver(refit).observe(document.documentElement,
    { attributes: true, attributeFilter: ['data-view'] });
  document.fonts.addEventListener('loadingdone', refit);
  document.fonts.ready.then(refit);
  // The first fit with the first frame, before it is painted: the page is
  // laid out once for both, not once more while the program is loading.
  refit();
}
