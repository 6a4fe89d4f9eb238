// The rooms only a phone or a tablet needs, and their style (phone.css):
// the reading view (reading.js) where the window is small, the touch
// buttons (touch.js) where it is small or the pointer a finger. Each is
// loaded once the window first asks for it: at the start (the pages'
// preload hints, under the same media, fetch it with the page, so that it
// stands at the program's first screen), or when the window is made small
// later. A desktop loads neither. The program's next wait for a key waits
// for a room on its way (keys.js), and so does the next fit (layout.js).
import { afterLateCalls } from './page.js';
import { fitAfterRoom } from './layout.js';

// 80 columns at 14 CSS pixels take about 674 pixels; 25 rows of 16 pixels
// and the bar, about 480. web.css names the same.
export const SMALL_WINDOW = '(max-width: 679.98px), (max-height: 479.98px)';
export const FINGER_WINDOW = '(max-width: 679.98px), (max-height: 479.98px), (pointer: coarse)';

let style = null;

// The style in force before a room shows.
function phoneStyle() {
  if (!style) {
    style = new Promise((resolve) => {
      const link = document.createElement('link');
      link.rel = 'stylesheet';
      link.href = new URL('../phone.css', import.meta.url).href;
      link.onload = link.onerror = resolve;
      document.head.append(link);
    });
  }
  return style;
}

function roomFor(query, load, setUp) {
  const wanted = matchMedia(query);
  const asked = () => {
    if (!wanted.matches) return;
    wanted.removeEventListener('change', asked);
    const loading = Promise.all([phoneStyle(), load()]).then(([, room]) => setUp(room));
    fitAfterRoom(loading);
    afterLateCalls(() => loading);
  };
  wanted.addEventListener('change', asked);
  asked();
}

export function setUpPhoneRooms() {
  // The screen, where no reading view is wanted yet (reading.js sets it).
  if (!matchMedia(SMALL_WINDOW).matches) document.documentElement.dataset.view = 'screen';
  roomFor(SMALL_WINDOW, () => import('./reading.js'), (room) => room.setUpReading());
  roomFor(FINGER_WINDOW, () => import('./touch.js'), (room) => room.setUpTouch());
}
