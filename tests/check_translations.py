#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the template of the texts to translate against the sources.

    check_translations.py LUPDATE SOURCES TEMPLATE

lupdate reads the sources named in SOURCES (its arguments, one a line) into a template of its
own. It must find every text where the program translates it: a text it cannot place in a
context is lost to the translators, and lupdate says so. A few texts of every part of the
program must be there, in the context the program looks them up in. TEMPLATE
(translations/quendle.ts) must hold the same texts, and no translations.
"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

# (context, text): some of each library, and the tables marked for translation elsewhere.
KNOWN = [
    ("quendle::EditCommands", "Selected node will be delete. Continue ?"),
    ("quendle::EditCommands", "Enter Node Name:"),
    ("quendle::EditCommands", "New Node"),
    ("quendle::FileCommands", "File is: %1\nOpen file ?"),
    ("quendle::ExchangeFormats", "Tree view files"),
    ("quendle::ExchangeCommands", "Reading %1\u2026"),
    ("quendle::CommandPart", "No node selected"),
    ("quendle::Commands", "Click the new parent of \u201C%1\u201D \u2014 Escape gives up"),
    ("quendle::MainWindow", "&Append Node"),
    ("quendle::MainWindow", "Append Node As Last Node"),
    ("quendle::MainWindow", "&Nodes"),
    ("quendle::MainWindow", "Open &Recent"),
    ("quendle::MainWindow", "Not saved"),
    ("quendle::FindBar", "Replace &All"),
    ("quendle::Dialogs", "Error"),
    ("quendle::QtDialogs", "&Recover"),
    ("quendle::TreePages", "Page %1 of %2"),
    ("quendle::TreeFile", "Cannot open %1: %2."),
    ("quendle::Nodes", "The tree cannot hold more than %1 nodes."),
    ("quendle::Opml", "The file is empty."),
    ("quendle::RecoveryFile", "The folder \"%1\" cannot be used."),
    ("quendle::CommandLine", "Usage: quendle [options] [file]"),
    ("quendle::ExchangeFormats", "OPML files"),
    ("quendle::Shutdown", "The unsaved tree cannot be kept for recovery: %1\n\n"
                          "Save it before the window closes?"),
]


def messages(path):
    """The (context, text, comment) of every message of a .ts file, and their translations."""
    root = ET.parse(path).getroot()
    found = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message.findtext("translation") or ""
    return root, found


def main():
    lupdate, sources, template = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        fresh = Path(scratch) / "quendle.ts"
        run = subprocess.run([lupdate, "@" + sources, "-no-obsolete", "-locations", "none",
                              "-ts", str(fresh)], capture_output=True, text=True)
        said = [line for line in (run.stdout + run.stderr).splitlines()
                if line.strip() and not line.startswith("Updating ")
                and not line.strip().startswith("Found ")]
        if run.returncode != 0 or said:
            failures.append("lupdate cannot place every text:\n  " + "\n  ".join(said))
        _, extracted = messages(fresh)

    for context, text in KNOWN:
        if (context, text, "") not in extracted:
            failures.append(f"lupdate does not find {text!r} in the context {context}")

    root, kept = messages(template)
    if root.get("language"):
        failures.append(f"the template is of a language: {root.get('language')}")
    translated = [key[1] for key, translation in kept.items() if translation]
    if translated:
        failures.append("the template holds translations, of: " + ", ".join(map(repr, translated)))
    missing = sorted(set(extracted) - set(kept))
    gone = sorted(set(kept) - set(extracted))
    if missing or gone:
        failures.append(
            "the template is not the sources' (cmake --build <build> --target "
            "update_translations writes it anew):"
            + "".join(f"\n  not in it: {c}: {t!r}" for c, t, _ in missing)
            + "".join(f"\n  no longer in the sources: {c}: {t!r}" for c, t, _ in gone))

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
