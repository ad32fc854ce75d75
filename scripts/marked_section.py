"""A section of a document written from the sources, between a begin and an end marker: written
anew, or checked against the sources (the tests' use)."""

import sys


def write_or_check(path, begin, end, section, check, differs):
    """section: the text from the begin marker to the end marker, both included. With check, exits
    with the message differs where the document's section is not that text; otherwise writes it
    into the document."""
    with open(path, encoding="utf-8") as f:
        doc = f.read()
    if doc.count(begin) != 1 or doc.count(end) != 1:
        sys.exit(f"{path}: not one pair of the markers {begin} ... {end}")
    head, rest = doc.split(begin, 1)
    _, tail = rest.split(end, 1)
    updated = head + section + tail
    if check:
        if updated != doc:
            sys.exit(differs)
        return
    if updated != doc:
        with open(path, "w", encoding="utf-8") as f:
            f.write(updated)
