// The page around the programs: sets up its rooms (those the first screen
// does not need are loaded later, late-rooms.js), hands the programs the
// page's interface (window.orvPage, interface.js), then loads the program
// (treasure.js or trmake.js, named by the body's data-program), which the
// page's head has the browser fetch while the rooms load.
import { program } from './page.js';
import { pageInterface } from './interface.js';
import { setUpScreen } from './screen.js';
import { setUpKeys } from './keys.js';
import { setUpBar } from './bar.js';
import { setUpReading } from './reading.js';
import { setUpTouch } from './touch.js';
import { setUpLayout } from './layout.js';
import { typeSharedKeys } from './session.js';
import { setUpTables } from './tables.js';
import { setUpLateRooms } from './late-rooms.js';

function loadProgram() {
  const script = document.createElement('script');
  script.src = program + '.js';
  document.body.append(script);
}

setUpScreen();
setUpKeys();
setUpBar();
setUpReading();
setUpTouch();
setUpLayout();
if (program === 'treasure') typeSharedKeys();
setUpLateRooms();
setUpTables();
window.orvPage = pageInterface;
loadProgram();
