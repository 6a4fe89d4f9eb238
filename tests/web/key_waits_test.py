#!/usr/bin/env python3
"""The check of the lists of key waits (platform/web/key_waits.py), on a
small object of its own and a stand-in for the link.

    key_waits_test.py CXX NM     (emscripten's em++ and llvm-nm)

Each case writes a list, runs the launcher over the stand-in, and checks
whether the link ran, what it reported, and the list handed to emcc.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(HERE, "..", "..", "platform", "web", "key_waits.py")

SOURCE = """
namespace orv {
struct Screen {};
void ShowHoard(Screen&, int) {}
namespace { void AskYesNo(Screen&) {} }
void Ask(Screen& s) { AskYesNo(s); }
}
int main() { return 0; }
"""

# The stand-in link: notes that it ran, and warns as the optimizer does
# about listed names it inlined, and about something else.
LINK = """
import sys
open(sys.argv[1], "w").close()
sys.stderr.write("warning: Asyncify onlylist contained a non-matching pattern: "
                 "orv::ShowHoard(*) (orv::ShowHoard\\\\28*\\\\29)\\n")
sys.stderr.write("warning: Asyncify onlylist contained a non-existing function name: "
                 "__original_main (__original_main)\\n")
sys.stderr.write("warning: something else\\n")
"""

CASES = [
    # (name, list, links, words in its report, lines of the list handed on)
    ("every line names a function",
     "# a comment\n\norv::ShowHoard(*)\norv::(anonymous namespace)::AskYesNo(*)  # inline\n"
     "main\ndynCall_*\n",
     True, ["warning: something else"],
     ["orv::ShowHoard(*)", "orv::(anonymous namespace)::AskYesNo(*)", "main",
      "__original_main", "dynCall_*", "legalstub$dynCall_*"]),
    ("a renamed function", "orv::ShowHoard(*)\norv::ShowTheHoard(*)\n",
     False, ["key_waits.txt:2:", "orv::ShowTheHoard(*)", "renamed or removed"], None),
    ("a pattern must match the whole name", "orv::Show\n", False, ["orv::Show'"], None),
    ("parameters must match", "orv::ShowHoard(orv::Screen&)\n", False, ["key_waits.txt:1:"],
     None),
    ("brackets that do not balance", "orv::ShowHoard(*\n", False, ["do not balance"], None),
    ("a comma outside brackets", "orv::Ask(*),orv::ShowHoard(*)\n", False, ["comma"], None),
    ("a dot, which emcc reads as a blank", "orv::Ask(*) (.1)\n", False, ["'.'"], None),
]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    cxx, nm = sys.argv[1:]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "waits.cpp")
        with open(source, "w") as file:
            file.write(SOURCE)
        obj = os.path.join(folder, "waits.o")
        subprocess.run([cxx, "-c", source, "-o", obj], check=True)
        link = os.path.join(folder, "link.py")
        with open(link, "w") as file:
            file.write(LINK)
        for name, text, links, words, handed in CASES:
            listed = os.path.join(folder, "key_waits.txt")
            with open(listed, "w") as file:
                file.write(text)
            ran = os.path.join(folder, "ran")
            only = os.path.join(folder, "only.txt")
            for path in (ran, only):
                if os.path.exists(path):
                    os.remove(path)
            result = subprocess.run(
                [sys.executable, LAUNCHER, "--nm", nm, "--only", only, listed, "--",
                 sys.executable, link, ran, obj], stderr=subprocess.PIPE, text=True)
            report = result.stderr
            problems = []
            if os.path.exists(ran) != links or (result.returncode == 0) != links:
                problems.append("linked: %s, status %d" % (os.path.exists(ran), result.returncode))
            problems += ["no %r in the report" % word for word in words if word not in report]
            if links and "orv::ShowHoard" in report:
                problems.append("the optimizer's warning about a listed name was passed on")
            if handed is not None:
                with open(only) as file:
                    if file.read().splitlines() != handed:
                        problems.append("the list handed on is not %s" % handed)
            if problems:
                failures.append("%s: %s\n%s" % (name, "; ".join(problems), report))
    if failures:
        sys.exit("\n".join(failures))
    print("%d cases passed" % len(CASES))


if __name__ == "__main__":
    main()
