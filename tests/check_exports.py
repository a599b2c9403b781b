#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads a file Quendle exported as another program reads its format, and prints the tree.

    check_exports.py FORMAT FILE

FORMAT is one of opml, markdown, text, html, pdf. The tree goes to standard output as JSON:
a list of [depth, label, open] in reading order, roots at depth 0; open tells, on a web
page, whether a node with children shows them open, and is null elsewhere. A file that
breaks a rule of its format is named on standard error with the rule, and the status is 1.

None of Quendle's own readers is used: OPML is read by Python's XML parser by the rules of
OPML 2.0, Markdown by cmark (CommonMark's reference parser), the web page by html5lib (the
HTML5 parsing algorithm, as browsers build their tree), the PDF by pdftotext, and indented
text by counting the tabs at the start of each line.
"""

import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


class Broken(Exception):
    """The file breaks a rule of its format."""


def read_opml(path):
    root = ET.parse(path).getroot()
    if root.tag != "opml":
        raise Broken(f"the top element is <{root.tag}>, not <opml>")
    if root.get("version") != "2.0":
        raise Broken(f"<opml> says version {root.get('version')!r}, not '2.0'")
    if [child.tag for child in root] != ["head", "body"]:
        raise Broken(f"<opml> holds {[c.tag for c in root]}, not one <head> then one <body>")
    rows = []

    def outlines(parent, depth):
        for element in parent:
            if element.tag != "outline":
                raise Broken(f"<{element.tag}> among the outlines at depth {depth}")
            if "text" not in element.attrib:
                raise Broken(f"an <outline> at depth {depth} has no text attribute")
            rows.append([depth, element.get("text"), None])
            outlines(element, depth + 1)

    outlines(root[1], 0)
    return rows


CM = "{http://commonmark.org/xml/1.0}"


def shown_text(node):
    """The text a Markdown renderer shows for a block or an inline, its markup left out."""
    tag = node.tag[len(CM):]
    if tag in ("text", "code", "code_block"):
        return node.text or ""
    if tag in ("softbreak", "linebreak"):
        return " "
    if tag in ("html_inline", "html_block"):
        return ""  # markup: a browser shows the tags' effect, not the tags
    return "".join(shown_text(child) for child in node)


def read_markdown(path):
    run = subprocess.run(["cmark", "--to", "xml", path], capture_output=True, check=True)
    document = ET.fromstring(run.stdout)
    rows = []

    # A numbered list nests as a bulleted one does: what tells them apart is shown as a label.
    def items(block, depth):
        if block.tag != CM + "list":
            raise Broken(f"a <{block.tag[len(CM):]}> where a list should be, at depth {depth}")
        for item in block:
            lists = [child for child in item if child.tag == CM + "list"]
            label = " ".join(shown_text(c) for c in item if c.tag != CM + "list")
            rows.append([depth, label, None])
            for inner in lists:
                items(inner, depth + 1)

    for block in document:
        items(block, 0)
    return rows


def read_text(path):
    with open(path, "rb") as file:
        text = file.read().decode("utf-8")
    if "\r" in text:
        raise Broken("a carriage return: lines end in a line feed alone")
    if text and not text.endswith("\n"):
        raise Broken("the last line has no line feed")
    rows = []
    for line in text.split("\n")[:-1]:
        label = line.lstrip("\t")
        rows.append([len(line) - len(label), label, None])
    return rows


def read_html(path):
    import html5lib

    with open(path, "rb") as file:
        document = html5lib.parse(file.read(), treebuilder="etree",
                                  namespaceHTMLElements=False)
    body = document.find("body")
    tree = body.find(".//ul") if body is not None else None
    if tree is None:
        raise Broken("the page holds no list")
    rows = []

    def blank(text):
        return not (text or "").strip()

    def items(ul, depth):
        if not blank(ul.text):
            raise Broken(f"text {ul.text!r} between the items of a list at depth {depth}")
        for li in ul:
            if li.tag != "li" or not blank(li.tail):
                raise Broken(f"<{li.tag}> or text in a list at depth {depth}")
            inner = list(li)
            if not inner:
                rows.append([depth, li.text or "", None])
                continue
            if len(inner) != 1 or inner[0].tag != "details" or not blank(li.text):
                raise Broken(f"an item at depth {depth} holds {[e.tag for e in inner]} "
                             "beside its text, not its text alone or one <details>")
            details = inner[0]
            parts = list(details)
            if ([e.tag for e in parts] != ["summary", "ul"] or not blank(details.text) or
                    any(not blank(e.tail) for e in parts)):
                raise Broken(f"a <details> at depth {depth} holds {[e.tag for e in parts]}, "
                             "not a <summary> then the <ul> of its children")
            summary = parts[0]
            if len(summary):
                raise Broken(f"a <summary> at depth {depth} holds {[e.tag for e in summary]}")
            rows.append([depth, summary.text or "", "open" in details.attrib])
            items(parts[1], depth + 1)

    items(tree, 0)
    return rows


XHTML = "{http://www.w3.org/1999/xhtml}"
FOOTER = re.compile(r"(^|\s)Page \d+ of \d+$")


def read_pdf(path):
    run = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, check=True)
    document = ET.fromstring(run.stdout)
    lines = []  # [x of the first word, text], page by page, top to bottom
    heights = []
    for page in document.iter(XHTML + "page"):
        on_page = {}
        for word in page.iter(XHTML + "word"):
            bottom = round(float(word.get("yMax")), 1)
            on_page.setdefault(bottom, []).append((float(word.get("xMin")), word.text or ""))
            heights.append(float(word.get("yMax")) - float(word.get("yMin")))
        rows = [sorted(words) for _, words in sorted(on_page.items())]
        if not rows or not FOOTER.search(" ".join(w for _, w in rows[-1])):
            raise Broken("a page without its footer 'Page N of M' at its foot")
        lines += [[row[0][0], " ".join(w for _, w in row)] for row in rows[:-1]]
    if not lines:
        return []
    # A level is a step of indentation; a label's own leading blanks shift its row by less
    # than the width of a letter, which is no step.
    height = sorted(heights)[len(heights) // 2]
    levels = []
    for x in sorted(x for x, _ in lines):
        if not levels or x - levels[-1] > 0.65 * height:
            levels.append(x)

    def depth(x):
        return max(i for i, level in enumerate(levels) if x >= level - 0.01)

    return [[depth(x), text, None] for x, text in lines]


READERS = {"opml": read_opml, "markdown": read_markdown, "text": read_text,
           "html": read_html, "pdf": read_pdf}


def main(argv):
    if len(argv) != 3 or argv[1] not in READERS:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        rows = READERS[argv[1]](argv[2])
    except (Broken, ET.ParseError, UnicodeDecodeError, subprocess.CalledProcessError) as why:
        print(f"{argv[2]}: {why}", file=sys.stderr)
        return 1
    json.dump(rows, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
