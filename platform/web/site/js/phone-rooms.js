// The rooms only a phone or a tablet needs: the reading view (reading.js)
// where the window is small, the touch buttons (touch.js) where it is
// small or the pointer is a finger. A desktop's window never loads them.
// Each room is imported once the window first asks for it: at the start
// where it already does (the pages' modulepreload hints, under the same
// media, fetch it beside the page's other modules, so that it stands
// before the program's first screen), else when a window is made small or
// a finger comes (a desktop's window narrowed, a tablet turned), within a
// frame or so. Once there, a room follows the window itself. The
// program's next wait for a key waits for a room on its way (keys.js), and
// so does the screen's next fit (layout.js).
import { afterLateCalls } from './page.js';
import { fitAfterRoom } from './layout.js';

// 80 columns at 14 CSS pixels take about 674 pixels; 25 rows of 16 pixels
// and the bar, about 480. web.css and the pages' hints name the same.
export const SMALL_WINDOW = '(max-width: 679.98px), (max-height: 479.98px)';
export const FINGER_WINDOW = '(max-width: 679.98px), (max-height: 479.98px), (pointer: coarse)';

// Loads the room once the window matches the query, now or later.
function roomFor(query, load) {
  const wanted = matchMedia(query);
  const asked = () => {
    if (!wanted.matches) return;
    wanted.removeEventListener('change', asked);
    const loading = load();
    fitAfterRoom(loading);
    afterLateCalls(() => loading);
  };
  wanted.addEventListener('change', asked);
  asked();
}

export function setUpPhoneRooms() {
  roomFor(SMALL_WINDOW, () => import('./reading.js').then((room) => room.setUpReading()));
  roomFor(FINGER_WINDOW, () => import('./touch.js').then((room) => room.setUpTouch()));
}
