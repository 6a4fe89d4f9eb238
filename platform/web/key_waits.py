#!/usr/bin/env python3
"""Links treasure for the browser with ASYNCIFY on the functions of its
lists of key waits, and on no other.

    key_waits.py --nm LLVM_NM --only FILE [--program NAME] LIST... -- LINK...

ASYNCIFY lets a function wait for the page's next key only when every
function on the stack under it is instrumented. The lists (key_waits.txt
beside the code, one function a line, '#' starting a comment) name every
function that can be on the stack while the program waits: a function that
waits for a key, a delay or the page, and every function that calls one.
Nothing else is instrumented (ASYNCIFY_ONLY): not the roll code, the tables
or the formats.

A line is the function's name as the linker writes it, demangled, where *
stands for any run of characters: "orv::ShowHoard(*)" is ShowHoard whatever
its parameters. "main" is the program's main function under either name the
linker gives it, "dynCall_*" emscripten's helpers through which the script
calls into the program's table of functions. Brackets must balance, with no
comma outside them, and the name may hold no '.', '#' or '?' (emcc reads
those as other characters).

This script is the link's launcher. Before LINK runs, each line must name at
least one function defined in the objects and libraries the program is
linked from (found in LINK itself, response files included): a line that
names none (a function renamed or removed) stops the build with the list
file and line. It writes the lines to FILE, which LINK hands to emcc as
-sASYNCIFY_ONLY=@FILE. The optimizer inlines many listed functions into
their callers, which are listed too; its warnings that those names are gone
are dropped, and every other line of the link's output is passed on.
"""

import argparse
import os
import re
import shlex
import subprocess
import sys

# Functions the toolchain makes, which no object defines: the linker makes
# main() into __original_main, called by a main of its own, and emscripten
# adds the dynCall_ functions through which the script calls a function of
# the table (a call inside a try block goes out to the script and back in
# through one), with a legalstub$ for a 64-bit parameter.
TOOLCHAIN = {
    "main": ("main", "__original_main"),
    "dynCall_*": ("dynCall_*", "legalstub$dynCall_*"),
}
FUNCTION_TYPES = set("TtWw")
GONE_WARNING = re.compile(r"^warning: Asyncify onlylist contained a "
                          r"non-(?:matching pattern|existing function name): (.*) \(")


def read_lists(paths):
    """[("file:line", pattern)] of every line of the lists, and the problems."""
    entries, problems = [], []
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                pattern = line.split("#", 1)[0].strip()
                if not pattern:
                    continue
                where = "%s:%d" % (path, number)
                if any(c in pattern for c in ".?"):
                    problems.append("%s: '%s' holds a '.' or '?', which emcc reads as another "
                                    "character" % (where, pattern))
                elif not balanced(pattern):
                    problems.append("%s: the brackets of '%s' do not balance, or a comma stands "
                                    "outside them" % (where, pattern))
                else:
                    entries.append((where, pattern))
    return entries, problems


def balanced(pattern):
    """Brackets that balance, and no comma outside them: emcc hands the lines
    on joined by commas, and the optimizer splits them again at the commas
    outside brackets."""
    depth = 0
    for c in pattern:
        depth += c in "(<[{"
        depth -= c in ")>]}"
        if depth < 0 or (c == "," and depth == 0):
            return False
    return depth == 0


def matcher(pattern):
    return re.compile("".join(".*" if c == "*" else re.escape(c) for c in pattern) + r"\Z")


def link_inputs(command):
    """The objects and libraries on the link's command line, response files
    (@file, as CMake writes them) opened."""
    inputs = []
    for argument in command:
        if argument.startswith("@") and os.path.isfile(argument[1:]):
            with open(argument[1:], encoding="utf-8") as file:
                inputs += link_inputs(shlex.split(file.read()))
        elif argument.endswith((".o", ".obj", ".a")) and os.path.isfile(argument):
            inputs.append(argument)
    return inputs


def defined_functions(nm, inputs):
    """The demangled names of the functions the inputs define."""
    shown = subprocess.run([nm, "-C", "--defined-only"] + inputs, check=True,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True).stdout
    names = set()
    for line in shown.splitlines():
        # "00000a2c T name" or, in bitcode (-flto), "-------- T name"
        fields = line.split(" ", 2)
        if len(fields) == 3 and fields[1] in FUNCTION_TYPES:
            names.add(fields[2])
    return names


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--only", required=True)
    parser.add_argument("--program", default="the program")
    parser.add_argument("lists", nargs="+")
    options = parser.parse_args(sys.argv[1:split])
    command = sys.argv[split + 1:]

    entries, problems = read_lists(options.lists)
    names = defined_functions(options.nm, link_inputs(command))
    for where, pattern in entries:
        if pattern in TOOLCHAIN:
            continue
        named = matcher(pattern)
        if not any(named.match(defined) for defined in names):
            problems.append(
                "%s: no function of %s is named '%s': renamed or removed? Name it as it is "
                "now, or drop the line if it no longer waits for a key" % (
                    where, options.program, pattern))
    if problems:
        sys.exit("\n".join(["key waits: " + problem for problem in problems]))

    patterns = []
    for _, pattern in entries:
        for name in TOOLCHAIN.get(pattern, (pattern,)):
            if name not in patterns:
                patterns.append(name)
    text = "".join(name + "\n" for name in patterns)
    if os.path.isfile(options.only):
        with open(options.only, encoding="utf-8") as file:
            written = file.read()
    else:
        written = None
    if written != text:
        with open(options.only, "w", encoding="utf-8") as file:
            file.write(text)

    link = subprocess.run(command, stderr=subprocess.PIPE, text=True)
    for line in link.stderr.splitlines():
        gone = GONE_WARNING.match(line)
        if not (gone and gone.group(1) in patterns):
            print(line, file=sys.stderr)
    sys.exit(link.returncode)


if __name__ == "__main__":
    main()
