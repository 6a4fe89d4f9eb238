// The page around the programs: sets up its rooms (those the first screen
// does not need are loaded later, late-rooms.js, and those of a phone only
// where the window asks for them, phone-rooms.js) and hands the programs
// the page's interface (window.orvPage, interface.js). The program's own
// script (treasure.js or trmake.js) is the page's next script: fetched
// beside these modules, it runs once they have.
import { program } from './page.js';
import { pageInterface } from './interface.js';
import { setUpScreen } from './screen.js';
import { setUpKeys } from './keys.js';
import { setUpBar } from './bar.js';
import { setUpLayout } from './layout.js';
import { setUpPhoneRooms } from './phone-rooms.js';
import { typeSharedKeys } from './session.js';
import { setUpTables } from './tables.js';
import { setUpLateRooms } from './late-rooms.js';

setUpScreen();
setUpKeys();
setUpBar();
setUpLayout();
setUpPhoneRooms();
if (program === 'treasure') typeSharedKeys();
setUpLateRooms();
setUpTables();
window.orvPage = pageInterface;
