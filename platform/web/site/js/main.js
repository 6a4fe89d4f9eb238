// The page around the programs: sets up its rooms, hands the programs the
// page's interface (window.orvPage, interface.js), then loads the program
// (treasure.js or trmake.js, named by the body's data-program).
import { program } from './page.js';
import { pageInterface } from './interface.js';
import { setUpScreen } from './screen.js';
import { setUpKeys } from './keys.js';
import { setUpBar } from './bar.js';
import { setUpReading } from './reading.js';
import { setUpTouch } from './touch.js';
import { setUpLayout } from './layout.js';
import { setUpLog } from './log.js';
import { setUpShare } from './share.js';
import { setUpFoundry } from './foundry.js';
import { setUpOffline } from './offline.js';
import { setUpTables } from './tables.js';
import { setUpKeep } from './ledger-keep.js';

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
if (program === 'treasure') {
  setUpLog();
  setUpShare();
  setUpFoundry();
  setUpKeep();
}
setUpOffline();
setUpTables();
window.orvPage = pageInterface;
loadProgram();
