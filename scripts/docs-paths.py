#!/usr/bin/env python3
"""Every path of the sources that README.md, CONTRIBUTING.md and docs/*.md name is there: each
path in a `code span` or a code block that starts with a top-level folder of the sources, read as
a file, a folder (ending in /) or a pattern (* and ? as in a shell; <...> and a word in capitals
stand for any one name), and the target of every link, read from the document's own folder as a
reader follows it. Paths of a build tree or an installed system (build/, share/, /usr/...) are
not the sources' and are not read.

    scripts/docs-paths.py    # lists each path named that is not there, and exits 1 if any
"""

import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCUMENTS = ["README.md", "CONTRIBUTING.md"] + sorted(
    os.path.join("docs", name) for name in os.listdir(os.path.join(ROOT, "docs"))
    if name.endswith(".md"))

# A code span; the target of a link or picture.
MENTION = re.compile(r"`([^`\n]+)`")
LINK = re.compile(r"\]\(([^)\s#]+)")
PATH = re.compile(r"[A-Za-z0-9_.@*?<>+-]+(?:/[A-Za-z0-9_.@*?<>+-]*)+")


def top_folders():
    return {name for name in os.listdir(ROOT)
            if os.path.isdir(os.path.join(ROOT, name)) and not name.startswith(".")
            and name != "build"}


def as_pattern(path):
    """A path as a glob: <name> and CAPITALS (PRESET, NAME) stand for any one name."""
    path = re.sub(r"<[^>]*>", "*", path)
    return "/".join("*" if re.fullmatch(r"[A-Z][A-Z_]+", part) else part
                    for part in path.split("/"))


def missing(document, folders):
    with open(os.path.join(ROOT, document), encoding="utf-8") as f:
        text = f.read()
    fenced = indented = False
    previous = ""
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            fenced = not fenced
            continue
        indented = line.startswith("    ") and (indented or not previous.strip())
        previous = line
        if fenced or indented:
            mentions = [line]
        else:
            mentions = MENTION.findall(line)
            # A link's target is read from the document's own folder, as a reader follows it.
            for target in LINK.findall(MENTION.sub("", line)):
                if "://" not in target and not os.path.exists(
                        os.path.join(ROOT, os.path.dirname(document), target)):
                    yield number, target
        for mention in mentions:
            for path in PATH.findall(mention):
                path = path.rstrip(".")
                if path.split("/")[0] not in folders:
                    continue
                if not glob.glob(os.path.join(ROOT, as_pattern(path))):
                    yield number, path


def main():
    folders = top_folders()
    documents = [name for name in DOCUMENTS if os.path.exists(os.path.join(ROOT, name))]
    wrong = [f"{document}:{number}: {path}" for document in documents
             for number, path in missing(document, folders)]
    for line in wrong:
        print(f"no such path: {line}")
    if wrong:
        sys.exit(1)
    print(f"every path named in {len(documents)} documents is there")


if __name__ == "__main__":
    main()
