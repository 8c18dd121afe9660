#!/usr/bin/python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""The three histories of Mirtavo's releases tell one story: CHANGELOG.md (the one for people, in the Keep a
Changelog form), the Debian package's changelog and the AppStream metadata's <releases>.

    check-changelog.py SOURCE_DIR VERSION

Each names the same releases with the same dates, newest first, and the newest is VERSION, the project's version.
"""

import datetime
import email.utils
import re
import sys
import xml.etree.ElementTree as ElementTree

root, version = sys.argv[1], sys.argv[2]
failures = []


def read(path):
    with open(f"{root}/{path}", encoding="utf-8") as file:
        return file.read()


# "## [1.1.0] - 2027-01-03"; an [Unreleased] section above the releases is allowed.
changelog = [(m.group(1), m.group(2)) for m in re.finditer(r"^## \[(\d[^\]]*)\] - (\d{4}-\d{2}-\d{2})$",
                                                           read("CHANGELOG.md"), re.MULTILINE)]
# "mirtavo (1.1.0-1) unstable; urgency=medium" ... " -- Name <mail>  Sun, 03 Jan 2027 12:00:00 +0000"
debian_text = read("resources/changelog.Debian")
debian_versions = re.findall(r"^mirtavo \(([^)-]+)-[^)]+\)", debian_text, re.MULTILINE)
debian_dates = [email.utils.parsedate_to_datetime(m).astimezone(datetime.timezone.utc).date().isoformat()
                for m in re.findall(r"^ -- .+?  (.+)$", debian_text, re.MULTILINE)]
debian = list(zip(debian_versions, debian_dates))
metainfo = ElementTree.parse(f"{root}/resources/org.example.mirtavo.Mirtavo.metainfo.xml")
appstream = [(release.get("version"), release.get("date")) for release in metainfo.iter("release")]

if not changelog:
    failures.append("CHANGELOG.md names no release as '## [VERSION] - YYYY-MM-DD'")
elif changelog[0][0] != version:
    failures.append(f"the newest release of CHANGELOG.md is {changelog[0][0]}, the project's version {version}")
if len(debian_versions) != len(debian_dates):
    failures.append("resources/changelog.Debian has an entry without its trailer line")
for name, releases in (("resources/changelog.Debian", debian), ("the metainfo's <releases>", appstream)):
    if releases != changelog:
        failures.append(f"{name} gives {releases}, CHANGELOG.md {changelog}")
for failure in failures:
    print(f"FAIL: {failure}", file=sys.stderr)
if failures:
    sys.exit(1)
print(f"CHANGELOG.md, the Debian changelog and the metainfo agree: {changelog}")
