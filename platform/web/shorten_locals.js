// Gives the local names in the script emscripten writes around a program
// (treasure.js, trmake.js) short ones, as emscripten's closure compiler
// would, which Debian does not ship: a few kilobytes less for every visit.
// The script's top-level names stay as they are: the page's modules and the
// program's EM_JS functions call them (FS, UTF8ToString, _orv_export_tables).
//
//   node shorten_locals.js EMSCRIPTEN_ROOT SCRIPT
//
// The script is read with the acorn and written with the terser that
// emscripten's own optimizer uses (acorn from NODE_PATH, as for the link).
'use strict';

const fs = require('fs');
const path = require('path');

const [root, script] = process.argv.slice(2);
if (!root || !script) {
  console.error('usage: node shorten_locals.js EMSCRIPTEN_ROOT SCRIPT');
  process.exit(2);
}
const acorn = require('acorn');
const terser = require(path.join(root, 'third_party', 'terser'));

const source = fs.readFileSync(script, 'utf8');
const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(source, { ecmaVersion: 2021 }));
// A scope that calls eval keeps its names (terser leaves those alone).
tree.figure_out_scope({});
// The letters the script uses most come first: the names compress best.
tree.compute_char_frequency({});
tree.mangle_names({ toplevel: false });
fs.writeFileSync(script, tree.print_to_string({ beautify: false }) + '\n');
