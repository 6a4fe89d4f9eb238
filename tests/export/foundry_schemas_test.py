#!/usr/bin/env python3
"""Every Foundry document that treasure writes, against the JSON schemas
written from the fields it promises (foundry_schemas.json): the roll tables
of the built-in tables and of a referee's (rolled, weighted, with modifiers,
nested, UTF-8, HTML and Markdown in their texts), the treasure types as
treasure tables, and the journal entries of hoards of every kind of
treasure. The schemas must also refuse documents with a field broken.

TREASURE names the terminal program, DATA_DIR the shipped treasure types.
Exit status 77 (a skip) when no Python module jsonschema is installed.
"""

import copy
import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import jsonschema
except ImportError:
    # Debian's python3-jsonschema, when another Python came first.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print("SKIP: no Python module jsonschema (Debian: python3-jsonschema)")
    sys.exit(77)

HERE = os.path.dirname(os.path.abspath(__file__))
TREASURE = os.environ["TREASURE"]
DATA_DIR = os.environ["DATA_DIR"]

REFEREE_TABLES = {
    "potions.tsv": "weight\ttext\tfollow_up\n3\tpotion of {herbs}\t\n1\t{herbs}\t\n"
                   "2\tpotion of <b>\"fire\" & ice</b> | *x*\t\n5\tTrank №5 des Glücks\tantidote\n",
    "herbs.tsv": "roll\ttext\n1-2\tmint\n3\tGewürz {roots}\n",
    "roots.tsv": "weight\ttext\n5\toak #root\n2\t[[yew]] `x`\n",
    "gem-classes.tsv": "roll\tclass\n-10\t1\n-9-50\t2\n51-90\tspecial\n91-100\t\n",
}

# Every kind of treasure, magic items among them.
EVERY_KIND_H = "".join("%d\r\n" % value for value in (
    100, 3, 8, 100, 1, 100, 100, 10, 4, 100, 10, 6, 100, 5, 4, 100, 200, 1, 100, 25, 1, 100,
    30, 1, 100))


def run(folder, *arguments):
    subprocess.run([TREASURE] + list(arguments), cwd=folder, check=True, capture_output=True)


def documents(folder):
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as file:
            yield name, json.load(file)


def main():
    with open(os.path.join(HERE, "foundry_schemas.json"), encoding="utf-8") as file:
        schemas = json.load(file)

    def validator(name):
        schema = dict(schemas, **{"$ref": "#/$defs/" + name})
        jsonschema.Draft202012Validator.check_schema(schema)
        return jsonschema.Draft202012Validator(schema)

    failures = []
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(DATA_DIR):
            shutil.copy(os.path.join(DATA_DIR, name), work)
        for name, text in REFEREE_TABLES.items():
            with open(os.path.join(work, name), "w", encoding="utf-8") as file:
                file.write(text)
        rich = os.path.join(work, "rich")
        os.mkdir(rich)
        with open(os.path.join(rich, "trh.txt"), "w") as file:
            file.write(EVERY_KIND_H)
        run(work, "--export-tables", "tables", "--format", "foundry")
        run(work, "--export-types", "types", "--format", "foundry")
        run(work, "--roll", "h", "--count", "4", "--seed", "3", "--foundry", "hoards")
        run(work, "--roll", "h", "--count", "4", "--seed", "3", "--high-level", "--vary-size",
            "--dir", rich, "--foundry", "rich-hoards")
        run(work, "--roll", "v", "--count", "2", "--seed", "3", "--foundry", "hoards")
        kinds = [("tables", "table"), ("types", "treasure_type"), ("hoards", "journal_entry"),
                 ("rich-hoards", "journal_entry")]
        samples = {}
        for folder, schema in kinds:
            check = validator(schema)
            for name, document in documents(os.path.join(work, folder)):
                checked += 1
                samples.setdefault(schema, document)
                for error in check.iter_errors(document):
                    failures.append("%s/%s: %s at %s" % (
                        folder, name, error.message, "/".join(map(str, error.absolute_path))))
        with open(os.path.join(work, "tables", "potions.json"), encoding="utf-8") as file:
            samples["nested"] = json.load(file)

    # The schemas have teeth: a document with one field broken is refused.
    broken = [
        ("table", "no formula", lambda d: d.pop("formula")),
        ("table", "a formula of two dice", lambda d: d.update(formula="2d6")),
        ("table", "an id of 15", lambda d: d.update(_id=d["_id"][:15])),
        ("table", "a weight of 0", lambda d: d["results"][0].update(weight=0)),
        ("table", "a result drawn", lambda d: d["results"][0].update(drawn=True)),
        ("table", "no digest", lambda d: d["flags"]["orvanta-treasure"].pop("digest")),
        ("nested", "a nested draw without its table",
         lambda d: d["results"][1].pop("documentUuid")),
        ("treasure_type", "no flags.ose.treasure", lambda d: d["flags"].pop("ose")),
        ("treasure_type", "a chance above 100", lambda d: d["results"][0].update(weight=101)),
        ("journal_entry", "a page of markdown", lambda d: d["pages"][0]["text"].update(format=2)),
        ("journal_entry", "no hoard", lambda d: d["flags"]["orvanta-treasure"].pop("hoard")),
        ("journal_entry", "a hoard without its seed",
         lambda d: d["flags"]["orvanta-treasure"]["hoard"].pop("seed")),
    ]
    for kind, what, breaking in broken:
        document = copy.deepcopy(samples[kind])
        breaking(document)
        if validator("table" if kind == "nested" else kind).is_valid(document):
            failures.append("the schema of %s takes %s" % (kind, what))

    for failure in failures[:40]:
        print("FAIL:", failure)
    if failures:
        print("%d passed, %d failed" % (checked, len(failures)))
        return 1
    print("%d documents against their schemas" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
