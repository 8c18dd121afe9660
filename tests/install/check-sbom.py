#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""check-sbom.py PACKAGE SBOM [--files-from ZIP]: the bill of materials tells the truth about its package.

- It lists every file the package installs, and nothing else, each with the SHA-256 of the file as the package's
  own tools unpack it (dpkg-deb, unzip), and the package's own hash.
- A Debian package's SBOM names each package its control file depends on (required) and recommends (optional).
- In a Windows package every DLL belongs to exactly one component of others that has a licence and a source, and
  the notices file beside LICENSE.txt names each of those components with its version and its files.
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

failures = []


def fail(message):
    failures.append(message)
    print(f"FAIL: {message}", file=sys.stderr)


def tree_hashes(root):
    hashes = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                hashes[os.path.relpath(path, root)] = hashlib.sha256(file.read()).hexdigest()
    return hashes


def main():
    package, sbom_path = sys.argv[1], sys.argv[2]
    files_from = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--files-from" else package
    with open(sbom_path, encoding="utf-8") as file:
        bom = json.load(file)
    with open(package, "rb") as file:
        if bom["metadata"]["component"]["hashes"][0]["content"] != hashlib.sha256(file.read()).hexdigest():
            fail("the SBOM's hash of the package is not the package's")

    listed = {c["name"]: c["hashes"][0]["content"] for c in bom["components"] if c["type"] == "file"}
    with tempfile.TemporaryDirectory() as scratch:
        if package.endswith(".deb"):
            subprocess.run(["dpkg-deb", "-x", package, scratch], check=True)
            unpacked = {"/" + path: digest for path, digest in tree_hashes(scratch).items()}
        else:
            subprocess.run(["unzip", "-q", files_from, "-d", scratch], check=True)
            (top,) = os.listdir(scratch)
            unpacked = tree_hashes(os.path.join(scratch, top))
            notices_path = os.path.join(scratch, top, "THIRD-PARTY-NOTICES.txt")
            notices = open(notices_path, encoding="utf-8").read() if os.path.exists(notices_path) else ""
    for path in sorted(set(unpacked) - set(listed)):
        fail(f"{path} is in the package but not in the SBOM")
    for path in sorted(set(listed) - set(unpacked)):
        fail(f"{path} is in the SBOM but not in the package")
    for path in sorted(set(listed) & set(unpacked)):
        if listed[path] != unpacked[path]:
            fail(f"the SBOM's SHA-256 of {path} is not the file's")

    others = [c for c in bom["components"] if c["type"] in ("library", "data")]
    if package.endswith(".deb"):
        for field, scope in (("Depends", "required"), ("Recommends", "optional")):
            declared = subprocess.run(["dpkg-deb", "-f", package, field], check=True, capture_output=True,
                                      text=True).stdout
            for relation in filter(None, (item.strip() for item in declared.split(","))):
                name = relation.split("|")[0].split("(")[0].strip()
                if not any(c["name"] == name and c.get("scope") == scope for c in others):
                    fail(f"the package's {field} names {relation}, which the SBOM lacks as {scope}")
    else:
        if not notices:
            fail("the package holds no THIRD-PARTY-NOTICES.txt")
        for dll in sorted(path for path in unpacked if path.endswith(".dll")):
            owners = [c for c in others if {"location": dll} in c.get("evidence", {}).get("occurrences", [])]
            if len(owners) != 1:
                fail(f"{dll} belongs to {len(owners)} components of the SBOM, not one")
                continue
            owner = owners[0]
            if not owner.get("licenses") or not owner.get("purl") or not owner.get("version"):
                fail(f"{dll}'s component {owner['name']} lacks a licence, a source or a version")
            heading = f"{owner['name']} {owner['version']}"
            if heading not in notices or dll not in notices:
                fail(f"the notices do not name {heading} and its {dll}")
    if failures:
        sys.exit(1)
    print(f"{os.path.basename(sbom_path)}: {len(listed)} files and {len(others)} components, as in the package")


if __name__ == "__main__":
    main()
