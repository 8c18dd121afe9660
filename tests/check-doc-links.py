#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Every relative link in the README and in docs/ leads somewhere, and every path of this tree they name is there.

    check-doc-links.py SOURCE_DIR

A link's file must exist, and its #anchor must be a heading of that file, as GitHub makes anchors of headings. A path
that a page names in code (`scripts/fuzz.sh`, or a command in a code block) and that starts with a folder of the
tree must exist too, so that a file moved or renamed leaves no stale path behind. Paths with a placeholder in them
(window_<system>.cpp, {svg,png}, …) name no single file and are passed over.
"""

import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE_SPAN = re.compile(r"`([^`\n]+)`")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")
PLACEHOLDER = re.compile(r"[<>{}*…$]")
# Words of a command line or a code span; a path ends where its word does, or at a character no path of ours has.
WORD_BREAK = re.compile(r"[\s'\"(),;:=|]+")
PATH_TOKEN = re.compile(r"[A-Za-z0-9_.][A-Za-z0-9_./+-]*")


def pages(root):
    for name in ("README.md", "SECURITY.md", "CHANGELOG.md"):
        yield os.path.join(root, name)
    docs = os.path.join(root, "docs")
    for name in sorted(os.listdir(docs)):
        if name.endswith(".md"):
            yield os.path.join(docs, name)


def top_folders(root):
    """The tree's own folders: a path that starts with one of them names a file of this repository."""
    return {name for name in os.listdir(root)
            if os.path.isdir(os.path.join(root, name)) and name not in {"build", ".git"}}


def split_fences(text):
    """The page's lines, each with whether it lies inside a fenced code block."""
    inside = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
            continue
        yield number, line, inside


def anchor_of(heading):
    """The anchor GitHub gives a heading: its text without markup, lowercased, punctuation dropped, spaces as -."""
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = text.replace("`", "").lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        found, seen = set(), {}
        with open(path, encoding="utf-8") as page:
            for _, line, inside in split_fences(page.read()):
                match = None if inside else HEADING.match(line)
                if match:
                    anchor = anchor_of(match.group(2))
                    # A second heading of the same text gets -1, a third -2, and so on.
                    count = seen.get(anchor, 0)
                    seen[anchor] = count + 1
                    found.add(anchor if count == 0 else f"{anchor}-{count}")
        cache[path] = found
    return cache[path]


def check_link(page, target, root):
    if re.match(r"^[a-z][a-z0-9+.-]*:", target):
        return None  # a web address or mailto: no file of ours
    path, _, fragment = target.partition("#")
    resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
    if not os.path.exists(resolved):
        return f"{target}: no such file"
    if not os.path.realpath(resolved).startswith(os.path.realpath(root) + os.sep):
        return f"{target}: outside the repository"
    if fragment:
        if not resolved.endswith(".md"):
            return f"{target}: an anchor into a file that is not a page"
        if fragment not in anchors(resolved):
            return f"{target}: {os.path.relpath(resolved, root)} has no heading #{fragment}"
    return None


def named_paths(text, folders):
    """The paths of the tree that a piece of code names: words that start with one of its folders. A word with a
    placeholder in it is a pattern or a part the reader fills in, and names no one file."""
    for word in WORD_BREAK.split(text):
        if PLACEHOLDER.search(word):
            continue
        match = PATH_TOKEN.match(word.removeprefix("./"))
        token = match.group(0).rstrip(".") if match else ""
        if "/" in token and token.split("/", 1)[0] in folders:
            yield token


def check_page(page, root, folders):
    problems = []
    with open(page, encoding="utf-8") as source:
        text = source.read()
    for number, line, inside in split_fences(text):
        code = [line] if inside else CODE_SPAN.findall(line)
        if not inside:
            for target in LINK.findall(line):
                problem = check_link(page, target, root)
                if problem:
                    problems.append((number, problem))
        for piece in code:
            for token in named_paths(piece, folders):
                if not os.path.exists(os.path.join(root, token)):
                    problems.append((number, f"{token}: no such file in the tree"))
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    folders = top_folders(root)
    failed = 0
    checked = 0
    for page in pages(root):
        checked += 1
        for number, problem in check_page(page, root, folders):
            print(f"{os.path.relpath(page, root)}:{number}: {problem}")
            failed += 1
    print(f"{checked} pages checked, {failed} broken links or paths")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
