#!/usr/bin/env python3
"""The pages' script as modules, checked without a browser.

    modules_test.py SITE_SOURCE PAGE_H PAGE_CPP

- No module imports itself through others (an import circle), in js/,
  js/stats/ and the statistics worker.
- The page's interface (js/interface.js) holds the functions page.h
  declares, in its order and under its names (TakeKey as takeKey); page.cpp
  calls exactly those; only main.js hands the interface to the programs.
- The programs' pages (those that start js/main.js) name as modulepreload
  exactly the modules it imports as it loads, and theirs (not those loaded
  by import() when needed): a hint missing makes the page fetch its modules
  one import after the other before the program's first paint, a hint too
  many loads a module on every visit for nothing. The rooms a phone needs
  (js/phone-rooms.js: roomFor(QUERY, () => import(...))) are hinted too,
  each under the media of its room's query and no other, so that a phone
  fetches them with the rest and a desktop not at all; what they import as
  they load is among the modules the page loads anyway. A style that module
  puts in the page (new URL('../NAME.css', import.meta.url)) is preloaded
  wherever any of the rooms is wanted, and only there.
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


def static_closure(graph, start):
    """start and every module it imports as it loads, and theirs."""
    found, waiting = set(), [start]
    while waiting:
        name = waiting.pop()
        if name not in found:
            found.add(name)
            waiting.extend(graph.get(name, []))
    return found


HINT = re.compile(r'<link rel="modulepreload" href="([^"]+)"(?: media="([^"]*)")?>')
QUERY = re.compile(r"""^(?:export\s+)?const\s+(\w+)\s*=\s*'([^']*)';""", re.MULTILINE)
STYLE = re.compile(r"""\bnew URL\('([^']+\.css)', import\.meta\.url\)""")
STYLE_HINT = re.compile(r'<link rel="preload" href="([^"]+)" as="style"(?: media="([^"]*)")?>')
ROOM_FOR = re.compile(r"""\broomFor\(\s*(\w+)\s*,\s*\(\)\s*=>\s*import\('([^']+)'\)""")


def window_rooms(found, loaded):
    """The modules that those loaded import for a window that asks for them
    (roomFor), each with the media query of its room."""
    rooms = {}
    for path in sorted(loaded):
        queries = dict(QUERY.findall(found.get(path, "")))
        for query, target in ROOM_FOR.findall(found.get(path, "")):
            room = os.path.normpath(os.path.join(os.path.dirname(path), target))
            rooms[room] = queries.get(query, "(no query named %s)" % query)
    return rooms


def loaded_with_rooms(found, loaded):
    """Those of the modules loaded that import rooms for a window."""
    return [path for path in loaded if ROOM_FOR.search(found.get(path, ""))]


def preload_failures(site, graph, found):
    failures = []
    for page in sorted(os.listdir(site)):
        if not page.endswith(".html"):
            continue
        with open(os.path.join(site, page), encoding="utf-8") as file:
            html = file.read()
        started = re.findall(r'<script type="module" src="([^"]+)"', html)
        hints = [(os.path.normpath(os.path.join(site, name)), media)
                 for name, media in HINT.findall(html)]
        if "js/main.js" not in started:
            continue
        hinted = set(name for name, media in hints if not media)
        hinted_for_window = dict((name, media) for name, media in hints if media)
        wanted = set()
        for name in started:
            wanted |= static_closure(graph, os.path.normpath(os.path.join(site, name)))
        for name in sorted(wanted - hinted):
            failures.append("%s has no modulepreload of %s" % (page, os.path.relpath(name, site)))
        for name in sorted(hinted - wanted):
            failures.append("%s preloads %s, which it does not import as it loads"
                            % (page, os.path.relpath(name, site)))
        rooms = window_rooms(found, wanted)
        for name, query in sorted(rooms.items()):
            relative = os.path.relpath(name, site)
            if hinted_for_window.get(name) != query:
                failures.append('%s has no modulepreload of %s with media="%s" (it has %s)'
                                % (page, relative, query, hinted_for_window.get(name)))
            for needed in sorted(static_closure(graph, name) - wanted - {name}):
                failures.append("%s imports %s, which %s does not load anyway"
                                % (relative, os.path.relpath(needed, site), page))
        for name in sorted(set(hinted_for_window) - set(rooms)):
            failures.append("%s preloads %s for a window, which no room of it is"
                            % (page, os.path.relpath(name, site)))
        style_hints = dict((os.path.normpath(os.path.join(site, name)), media)
                           for name, media in STYLE_HINT.findall(html))
        rooms_media = set(part.strip() for query in rooms.values() for part in query.split(","))
        for path in sorted(loaded_with_rooms(found, wanted)):
            for target in STYLE.findall(found[path]):
                style = os.path.normpath(os.path.join(os.path.dirname(path), target))
                media = style_hints.get(style)
                parts = set(part.strip() for part in media.split(",")) if media else None
                if parts != rooms_media:
                    failures.append('%s has no preload of %s as="style" with media="%s" (it has %s)'
                                    % (page, os.path.relpath(style, site),
                                       ", ".join(sorted(rooms_media)), media))
    return failures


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
    failures += preload_failures(site, graph, found)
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
