#!/usr/bin/env python3
"""The pages' script as modules, checked without a browser.

    modules_test.py SITE_SOURCE PAGE_H PAGE_CPP

- No module imports itself through others (an import circle), in js/,
  js/stats/ and the statistics worker.
- The page's interface (js/interface.js) holds the functions page.h
  declares, in its order and under its names (TakeKey as takeKey); page.cpp
  calls exactly those; only main.js hands the interface to the programs.
"""

import os
import re
import sys

IMPORT = re.compile(r"""^\s*(?:import|export)\b[^'"]*?\bfrom\s*['"]([^'"]+)['"]|^\s*import\s*['"]([^'"]+)['"]""",
                    re.MULTILINE)


def modules(site):
    found = {}
    for folder, _, files in os.walk(site):
        for name in files:
            if name.endswith(".js"):
                path = os.path.normpath(os.path.join(folder, name))
                with open(path, encoding="utf-8") as file:
                    found[path] = file.read()
    return found


def imports_of(path, text):
    named = []
    for match in IMPORT.finditer(text):
        target = match.group(1) or match.group(2)
        if target.startswith("."):
            named.append(os.path.normpath(os.path.join(os.path.dirname(path), target)))
    return named


def circles(graph):
    """Each import circle found, as the modules along it."""
    found = []
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for target in graph.get(node, []):
            if state.get(target) == "open":
                found.append(trail[trail.index(target):] + [target])
            elif target not in state:
                visit(target, trail + [target])
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [node])
    return found


def declared_functions(header):
    """The functions page.h declares, in order, as the page names them."""
    with open(header, encoding="utf-8") as file:
        text = file.read()
    text = re.sub(r"//[^\n]*", "", text)
    names = re.findall(r"^[A-Za-z][\w:<>]*(?:\s*[*&])?\s+([A-Z]\w*)\(", text, re.MULTILINE)
    return [name[0].lower() + name[1:] for name in names]


def interface_members(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    body = text[text.index("Object.freeze({"):]
    programs_part = body[:body.index("// For tests and tools")]
    return re.findall(r"^\s*(\w+),\s*$", programs_part, re.MULTILINE)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    site, header, source = sys.argv[1:]
    failures = []
    found = modules(site)
    graph = {path: [target for target in imports_of(path, text)] for path, text in found.items()}
    for path, targets in graph.items():
        for target in targets:
            if target not in found and not target.endswith("program-constants.js") \
                    and not target.endswith(os.sep + "stats.js"):
                failures.append("%s imports %s, which is not there" % (path, target))
    for circle in circles(graph):
        failures.append("import circle: " + " -> ".join(os.path.relpath(p, site) for p in circle))

    declared = declared_functions(header)
    members = interface_members(os.path.join(site, "js", "interface.js"))
    if members != declared:
        failures.append("js/interface.js holds %s,\nnot page.h's %s" % (members, declared))
    with open(source, encoding="utf-8") as file:
        called = sorted(set(re.findall(r"orvPage\.(\w+)", file.read())))
    if called != sorted(declared):
        failures.append("page.cpp calls %s,\nnot page.h's %s" % (called, sorted(declared)))
    for path, text in found.items():
        if "orvPage" in re.sub(r"//[^\n]*", "", text) and not path.endswith(os.sep + "main.js"):
            failures.append("%s names orvPage: only js/main.js hands out the interface" % path)

    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("PASS: %d modules, no import circle; the interface holds page.h's %d functions"
          % (len(found), len(declared)))


if __name__ == "__main__":
    main()
