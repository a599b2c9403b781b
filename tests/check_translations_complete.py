#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks every translation beside the template against it.

    check_translations_complete.py TEMPLATE

There is at least one. Each translations/quendle_<language>.ts beside TEMPLATE
(translations/quendle.ts) is of its language and holds every message of the template, each
translated and finished, and no other; its messages stand in the template's order with the
template's locations, as lupdate writes them (cmake --build <build> --target
update_translations). A translation keeps what the
program fills in or the person uses: every placeholder (%1, %2, ...), every line break, and
the access key ("&") of a menu item or a button.
"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

PLACEHOLDER = re.compile(r"%(\d+)")


def messages(path):
    """The language of a .ts file, and its messages in order: ((context, text, comment),
    locations, translation element, message element)."""
    root = ET.parse(path).getroot()
    found = []
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            locations = [(l.get("filename"), l.get("line")) for l in message.iter("location")]
            found.append((key, locations, message.find("translation"), message))
    return root.get("language"), found


def access_keys(text):
    """How many access keys `text` marks: a lone "&" marks one, "&&" shows an ampersand."""
    return text.replace("&&", "").count("&")


def problems_of(source, translated):
    """What a finished translation of `source` loses."""
    said = []
    if sorted(set(PLACEHOLDER.findall(source))) != sorted(set(PLACEHOLDER.findall(translated))):
        said.append("its placeholders differ")
    if source.count("\n") != translated.count("\n"):
        said.append("its line breaks differ")
    if access_keys(source) != access_keys(translated):
        said.append(f"it has {access_keys(translated)} access keys, not {access_keys(source)}")
    return said


def check(template_path, path):
    language = path.stem.partition("_")[2]
    failures = []
    _, template = messages(template_path)
    told, translation = messages(path)
    if told != language:
        failures.append(f"its language is {told!r}, not {language!r}")

    wanted = [key for key, _, _, _ in template]
    held = [key for key, _, _, _ in translation]
    for key in sorted(set(wanted) - set(held)):
        failures.append(f"it lacks {key[0]}: {key[1]!r}")
    for key in sorted(set(held) - set(wanted)):
        failures.append(f"it holds {key[0]}: {key[1]!r}, which the template does not")
    if not failures and [(k, l) for k, l, _, _ in template] != \
            [(k, l) for k, l, _, _ in translation]:
        failures.append("its messages are not in the template's order and places (cmake --build "
                        "<build> --target update_translations writes them anew)")

    for (context, source, _), _, element, message in translation:
        where = f"{context}: {source!r}"
        kind = element.get("type") if element is not None else "missing"
        if kind:
            failures.append(f"{where} is {kind}")
            continue
        forms = [f.text or "" for f in element.iter("numerusform")] \
            if message.get("numerus") == "yes" else [element.text or ""]
        if not all(forms):
            failures.append(f"{where} is empty")
            continue
        for form in forms:
            failures += [f"{where}: {said} in {form!r}" for said in problems_of(source, form)]
    return failures


def main():
    template = Path(sys.argv[1])
    translations = sorted(template.parent.glob(template.stem + "_*.ts"))
    failures = [] if translations else [f"no translation beside {template.name}"]
    for path in translations:
        failures += [f"{path.name}: {failure}" for failure in check(template, path)]
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("complete:", ", ".join(path.name for path in translations))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
