// The page around the programs: sets up its rooms, then loads the program
// (treasure.js or trmake.js, named by the body's data-program), which calls
// in through window.orvPage.
import { page } from './page.js';
import { setUpScreen } from './screen.js';
import { setUpKeys } from './keys.js';
import { setUpBar } from './bar.js';
import { setUpReading } from './reading.js';
import { setUpTouch } from './touch.js';
import { setUpLog } from './log.js';
import { setUpShare } from './share.js';
import { setUpFoundry } from './foundry.js';
import { setUpOffline } from './offline.js';
import { setUpTables } from './tables.js';
import { setUpKeep } from './ledger-keep.js';

function loadProgram(program) {
  const script = document.createElement('script');
  script.src = program + '.js';
  document.body.append(script);
}

page.program = document.body.dataset.program;
setUpScreen();
setUpKeys();
setUpBar();
setUpReading();
setUpTouch();
if (page.program === 'treasure') {
  setUpLog();
  setUpShare();
  setUpFoundry();
  setUpKeep();
}
setUpOffline();
setUpTables();
window.orvPage = page;
loadProgram(page.program);
