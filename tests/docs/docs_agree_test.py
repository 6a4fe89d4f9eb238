#!/usr/bin/env python3
"""What the documentation says in more than one place, or what the build
decides, must agree.

    docs_agree_test.py exit_statuses SOURCE
    docs_agree_test.py data_path SOURCE TREASURE DATA_DIR PREFIX DEFAULT_PREFIX PACKAGE_PREFIX

exit_statuses: the statuses each manual page (treasure, trmake, trledger)
lists under EXIT STATUS are exactly those of its column in the table of
docs/troubleshooting.md, and
every status a guide or the README names is one a manual page lists.

data_path: the folder of the installed treasure types, as the manual page
names it (FILES), as the build installs it (DATA_DIR under PREFIX, under
DEFAULT_PREFIX, CMake's own, for a build with no prefix given, "" when not
known, and under PACKAGE_PREFIX for the Debian package) and as the program
searches it (what treasure --roll says when it finds no file), and the
folders of XDG_DATA_DIRS when it is unset; and every such folder a guide
names is one of them.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

FAULTS = []


def fault(text):
    FAULTS.append(text)


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def plain_roff(line):
    """A line of a manual page's source as its text reads: no font
    requests (those of alternating fonts join their words), no escapes of
    hyphens and breaks."""
    request = re.match(r"\.(B|I|R|BI|IB|BR|RB|IR|RI)\s+", line)
    if request:
        words = re.findall(r'"[^"]*"|\S+', line[request.end():])
        words = [word.strip('"') for word in words]
        line = " ".join(words) if len(request.group(1)) == 1 else "".join(words)
    line = line.replace("\\-", "-").replace("\\%", "").replace("\\&", "")
    return re.sub(r"\\f[BIRP]", "", line)


def manual_section(page, title):
    """The lines of one section (.SH) of a manual page."""
    lines, inside = [], False
    for line in read(page).splitlines():
        if line.startswith(".SH"):
            inside = line[3:].strip().strip('"') == title
            continue
        if inside:
            lines.append(line)
    if not lines:
        fault("%s has no section %s" % (page, title))
    return lines


def manual_statuses(page):
    """The numbers under .TP in EXIT STATUS, and whether the page tells of
    the end by a signal (128 plus its number)."""
    lines = manual_section(page, "EXIT STATUS")
    numbers = set()
    for before, line in zip(lines, lines[1:]):
        match = re.fullmatch(r"\.B (\d+)", line)
        if before == ".TP" and match:
            numbers.add(int(match.group(1)))
    text = " ".join(plain_roff(line) for line in lines)
    return numbers, "128 plus the signal's number" in text


def guide_table(path, heading):
    """The rows of the Markdown table under that heading, as lists of cells."""
    rows, inside = [], False
    for line in read(path).splitlines():
        if line.startswith("#"):
            inside = line.lstrip("#").strip() == heading
            continue
        if inside and line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip("|").split("|")])
    if len(rows) < 3:
        fault("%s: no table under %r" % (path, heading))
    return rows[2:]  # past the header and its rule


def guides(source):
    return [os.path.join(source, "README.md")] + sorted(
        glob.glob(os.path.join(source, "docs", "*.md")))


def exit_statuses(source):
    pages = {name: os.path.join(source, "man", page)
             for name, page in (("treasure", "treasure.6"), ("trmake", "trmake.6"),
                                ("trledger", "trledger.1"))}
    listed = {name: manual_statuses(page) for name, page in pages.items()}
    table = os.path.join(source, "docs", "troubleshooting.md")
    rows = guide_table(table, "Exit statuses")
    for column, name in ((1, "treasure"), (2, "trmake"), (3, "trledger")):
        numbers, signals = listed[name]
        in_table, signal_row = set(), False
        for row in rows:
            if len(row) != 4:
                fault("%s: the row %r has not 4 cells" % (table, row))
                continue
            if row[column] in ("-", ""):
                continue
            if row[0] == "128 + N":
                signal_row = True
            elif row[0].isdigit():
                in_table.add(int(row[0]))
            else:
                fault("%s: %r is no status" % (table, row[0]))
        if in_table != numbers:
            fault("%s lists %s for %s, its manual page %s" % (
                table, sorted(in_table), name, sorted(numbers)))
        if signal_row != signals:
            fault("the end by a signal: in %s %s, in the manual page of %s %s" % (
                table, signal_row, name, signals))
    # A status named anywhere in the guides is one the manual pages know.
    known = listed["treasure"][0] | listed["trmake"][0] | listed["trledger"][0]
    by_signal = {128 + 1, 128 + 2, 128 + 15}  # SIGHUP, SIGINT, SIGTERM
    for path in guides(source):
        for match in re.finditer(r"\bstatus(?:es)?(?: of| is| stays)? (\d+)", read(path)):
            number = int(match.group(1))
            if number not in known and number not in by_signal:
                fault("%s names status %d, which no manual page lists" % (path, number))


def folders_searched(treasure, environment):
    """The folders treasure --roll names when it finds no file, started in
    an empty folder."""
    with tempfile.TemporaryDirectory() as empty:
        done = subprocess.run([treasure, "--roll", "a"], cwd=empty, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)
    match = re.fullmatch(r"treasure: no treasure-type file tra\.txt was found for type A "
                         r"\(looked in (.*)\)\n", done.stderr)
    if done.returncode != 0 or not match:
        fault("treasure --roll a in an empty folder: status %d, %r" % (
            done.returncode, done.stderr))
        return []
    return match.group(1).split(", ")


def data_path(source, treasure, data_dir, prefix, default_prefix, package_prefix):
    installed = prefix.rstrip("/") + "/" + data_dir
    by_default = default_prefix.rstrip("/") + "/" + data_dir if default_prefix else ""
    packaged = package_prefix.rstrip("/") + "/" + data_dir
    page = os.path.join(source, "man", "treasure.6")
    files = " ".join(plain_roff(line) for line in manual_section(page, "FILES"))
    environment_text = " ".join(plain_roff(line)
                                for line in manual_section(page, "ENVIRONMENT"))

    # The manual page: the folder under the prefix, the package's, the
    # default of a build from the sources.
    if "prefix/%s/" % data_dir not in files:
        fault("FILES does not name prefix/%s/" % data_dir)
    if packaged + "/ for the Debian package" not in files:
        fault("FILES does not name %s/ for the Debian package" % packaged)
    default = re.search(r"(\S+)/ for a build from the sources", files)
    if not default:
        fault("FILES names no folder for a build from the sources")
    elif by_default and default.group(1) != by_default:
        fault("FILES names %s for a build from the sources; with no prefix given the build "
              "installs into %s" % (default.group(1), by_default))

    # The program: the current directory, then the folder it was built for.
    environment = dict(os.environ, XDG_DATA_DIRS="relative")
    searched = folders_searched(treasure, environment)
    if searched and searched != ["the current directory", installed]:
        fault("treasure searches %s; the build installs into %s" % (searched, installed))
    # With XDG_DATA_DIRS unset: the folders the manual page gives for it.
    environment.pop("XDG_DATA_DIRS")
    searched = folders_searched(treasure, environment)
    unset = re.search(r"unset or empty, it stands for (\S+?)\.?(?: |$)", environment_text)
    if not unset:
        fault("ENVIRONMENT gives no folders for an unset XDG_DATA_DIRS")
    elif searched:
        wanted = ["the current directory", installed]
        for folder in unset.group(1).split(":"):
            if folder + "/orvanta-treasure" not in wanted:
                wanted.append(folder + "/orvanta-treasure")
        if searched != wanted:
            fault("with XDG_DATA_DIRS unset treasure searches %s, the manual page says %s"
                  % (searched, wanted))

    # The guides name only the folders the build and the package use.
    folder_name = data_dir.split("/")[-1]
    allowed = {packaged, "/usr/local/" + data_dir}
    for path in guides(source) + [os.path.join(source, "CONTRIBUTING.md")]:
        for match in re.finditer(r"(?<![\w~.$])(/[\w./-]*?)/%s\b" % re.escape(folder_name),
                                 read(path)):
            folder = match.group(1) + "/" + folder_name
            if not folder.startswith("/path/") and folder not in allowed:
                fault("%s names %s, which is neither the package's folder nor the default"
                      % (path, folder))


def main():
    case, arguments = sys.argv[1], sys.argv[2:]
    if case == "exit_statuses" and len(arguments) == 1:
        exit_statuses(*arguments)
    elif case == "data_path" and len(arguments) == 6:
        data_path(*arguments)
    else:
        raise SystemExit(__doc__)
    for text in FAULTS:
        print("FAIL: " + text, file=sys.stderr)
    if FAULTS:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
