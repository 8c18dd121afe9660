#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Says what of others a build's packages hold: for each file of the install tree that is not Mirtavo's own, the
component it belongs to, with its version, copyright, licence and source, and for Qt the parts of other makers that
went into the DLLs the Windows packages carry. Writes a description of the components (JSON) that the bills of
materials are made from, and for Windows the notices file its packages ship (THIRD-PARTY-NOTICES.txt).

Everything is read from what the build used: the toolchain cache's share/legal/<source package>/ (the copyright
files, licences and attribution files of the sources Qt and libsodium were built from, which files each installed
and which sources went into each Qt DLL), and, for files of this distribution's packages (the MinGW-w64 runtime, the
installer's stub), dpkg's own record of the package, its source and its copyright file. A file that belongs to no
component known here stops the build, so that nothing is shipped without its notice.

    third-party.py --version VERSION --json OUT.json [--prefix PREFIX --notices OUT.txt] [--linked PATH]...
                   [--installer PATH] [--data DEST=SOURCE]... [--built-in SOURCE]... [--source-dir DIR]
                   [DEST=SOURCE]...

DEST=SOURCE: a file of the install tree (its path there) and the file it was made from, either built into the
toolchain under PREFIX or installed by one of this system's packages. --linked: a file linked into the programs
themselves (the C runtime's start-up code). --installer: the program that makes the installer, whose stub it holds.
--data: a data file of others at DEST in the tree, made from SOURCE; --built-in: a source file of data of others
compiled into the programs. Both are described by their REUSE tags and DATA_FILES below.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import textwrap

# What this script knows of each source package of the toolchain: the name a user knows it by, its home, the licence
# under which Mirtavo ships it (an SPDX expression), which stanzas of its copyright file hold the copyright and licence
# of what is shipped, and which full licence texts the notices add. Qt is offered under the LGPL 3, the GPL 2 or
# later and the GPL 3; the packages take it under the LGPL 3, which lets a user replace its DLLs with a build of their
# own, and whose text the notices give in full with the GPL 3 it builds on.
SOURCE_PACKAGES = {
    "qt6-base": {
        "name": "Qt",
        "homepage": "https://www.qt.io/",
        "license": "LGPL-3.0-only",
        "stanzas": ["*"],
        "dep5Texts": False,
        "texts": ["LGPL-3", "GPL-3"],
    },
    "libsodium": {
        "name": "libsodium",
        "homepage": "https://libsodium.org/",
        "license": "ISC",
        "stanzas": ["*"],
        "dep5Texts": True,
        "texts": [],
    },
}
# Files of this distribution's packages, named for what they are, since one package may hold several: the MinGW-w64
# runtime the programs load or are linked with, and the stub of the installer. The compiler's copyright file is not
# machine-readable, so its copyright line is given here.
RUNTIME_FILES = {
    "libstdc++-6.dll": {
        "name": "libstdc++",
        "homepage": "https://gcc.gnu.org/onlinedocs/libstdc++/",
        "license": "GPL-3.0-or-later WITH GCC-exception-3.1",
        "copyright": ["Free Software Foundation, Inc."],
        "texts": ["GPL-3", "GCC-exception-3.1"],
    },
    "libgcc_s_seh-1.dll": {
        "name": "libgcc",
        "homepage": "https://gcc.gnu.org/onlinedocs/gccint/Libgcc.html",
        "license": "GPL-3.0-or-later WITH GCC-exception-3.1",
        "copyright": ["Free Software Foundation, Inc."],
        "texts": ["GPL-3", "GCC-exception-3.1"],
    },
    "libwinpthread-1.dll": {
        "name": "winpthreads",
        "homepage": "https://www.mingw-w64.org/",
        "license": "MIT AND BSD-3-Clause",
        "stanzas": ["mingw-w64-libraries/winpthreads/*", "mingw-w64-libraries/winpthreads/include/pthread.h"],
        "texts": [],
    },
    "crt2.o": {
        "name": "MinGW-w64 C runtime",
        "homepage": "https://www.mingw-w64.org/",
        "license": "ZPL-2.1",
        "stanzas": ["*", "mingw-w64-crt/crt/*"],
        "texts": [],
    },
    "makensis": {
        "name": "NSIS",
        "homepage": "https://nsis.sourceforge.io/",
        "license": "Zlib",
        "copyright": ["1999-2022 Nullsoft and Contributors"],
        "texts": [],
    },
}
# Data of others in Mirtavo's own tree: its copyright and licence are those its REUSE tags give (in the file, or in
# the file's .license beside it), its licence text the one in LICENSES/, and what this table says of it.
DATA_FILES = {
    "wordlist_en_eff.txt": {
        "name": "EFF large word list",
        "version": "2016",
        "homepage": "https://www.eff.org/dice",
        "source": "resources/wordlist_en_eff.txt in Mirtavo's source, the file diceware/wordlists/wordlist_en_eff.txt "
                  "of the Debian source package diceware 0.10-2, unchanged",
    },
    "unicodeproperties.h": {
        "name": "Unicode Character Database and Unicode emoji data",
        "version": "15.0",
        "homepage": "https://www.unicode.org/ucd/",
        "source": "generator/unicodeproperties.h in Mirtavo's source, written by "
                  "scripts/generate-unicode-properties.py from the files of the Debian package unicode-data 15.0",
    },
}
# The full licence texts that the notices append, where Debian keeps them.
COMMON_LICENSES = {"LGPL-3": "/usr/share/common-licenses/LGPL-3", "GPL-3": "/usr/share/common-licenses/GPL-3"}
TEXT_TITLES = {
    "LGPL-3": "GNU Lesser General Public License, version 3",
    "GPL-3": "GNU General Public License, version 3",
    "GCC-exception-3.1": "GCC Runtime Library Exception, version 3.1",
}


def fail(message):
    sys.exit(f"third-party.py: {message}")


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def upstream_version(debian_version):
    """6.4.2+dfsg-10 -> 6.4.2, 1:2.3-1 -> 2.3, 12.2.0-14+deb12u1+25.2+b1 -> 12.2.0."""
    version = debian_version.split(":", 1)[-1]
    if "-" in version:
        version = version.rsplit("-", 1)[0]
    return re.split(r"[+~]", version, maxsplit=1)[0]


def dpkg_owner(path):
    """The binary package that installed a file, its version, its source package and that one's version."""
    real = os.path.realpath(path)
    try:
        owner = subprocess.run(["dpkg-query", "-S", real], check=True, capture_output=True, text=True).stdout
    except subprocess.CalledProcessError:
        fail(f"{path} belongs to no package of this system, and to no library of the toolchain")
    package = owner.split(":", 1)[0].strip()
    fields = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}\t${source:Package}\t${source:Version}", package],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.split("\t")
    return {"package": package, "version": fields[0], "source": fields[1], "sourceVersion": fields[2]}


def dep5_paragraphs(text):
    """The paragraphs of a machine-readable (DEP-5) copyright file, each a dict of its fields; a field's value keeps
    its continuation lines, with a line of "." read as an empty line."""
    paragraphs = []
    for block in re.split(r"\n[ \t]*\n", text.strip()):
        fields, key = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + ("" if line.strip() == "." else line.strip())
            elif ":" in line and not line.startswith("#"):
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def dep5_stanzas(text, first_patterns):
    """The copyright lines and licence texts of the stanzas whose Files field begins with one of the patterns."""
    paragraphs = dep5_paragraphs(text)
    standalone = {p["License"].split("\n", 1)[0]: p["License"]
                  for p in paragraphs if "License" in p and "Files" not in p}
    lines, texts = [], []
    for paragraph in paragraphs:
        if "Files" not in paragraph or paragraph["Files"].split()[0] not in first_patterns:
            continue
        for line in paragraph.get("Copyright", "").split("\n"):
            if line.strip():
                lines.append("none: placed in the public domain" if line.strip() == "public-domain" else line.strip())
        license_field = paragraph.get("License", "")
        name, _, body = license_field.partition("\n")
        body = body or standalone.get(name, "").partition("\n")[2]
        if body and body not in texts:
            texts.append(body.strip() + "\n")
    return lines, texts


def gcc_exception(copyright_text):
    found = re.search(r"GCC RUNTIME LIBRARY EXCEPTION\n.*?copyleft\nrequirements of the license of GCC\.\n",
                      copyright_text, re.DOTALL)
    if not found:
        fail("the GCC Runtime Library Exception is not in the compiler's copyright file")
    return found.group(0)


def qt_attributions(legal, shipped):
    """The entries of Qt's attribution files whose files went into one of the shipped DLLs."""
    used = set()
    for dll in shipped:
        listing = os.path.join(legal, "sources", dll + ".txt")
        if not os.path.exists(listing):
            fail(f"the toolchain recorded no sources for {dll}")
        used.update(read(listing).split("\n"))
    used.discard("")
    parts = []
    for folder, _, files in sorted(os.walk(legal)):
        if "qt_attribution.json" not in files:
            continue
        path = os.path.join(folder, "qt_attribution.json")
        here = os.path.relpath(folder, legal)
        # Qt's attribution files are lenient JSON: line breaks inside strings, and a key given twice, the last
        # counting.
        entries = json.loads(read(path), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            if "Files" in entry:
                scope = {os.path.normpath(os.path.join(here, name)) for name in re.split(r"[\s,]+", entry["Files"])}
                hit = bool(scope & used)
            else:
                root = os.path.normpath(os.path.join(here, entry.get("Path", ".")))
                hit = any(source == root or source.startswith(root + "/") for source in used)
            if not hit:
                continue
            license_files = entry.get("LicenseFile", [])
            if isinstance(license_files, str):
                license_files = [license_files]
            texts = [read(os.path.normpath(os.path.join(folder, name))).strip() + "\n" for name in license_files]
            parts.append(
                {
                    "id": entry["Id"],
                    "name": entry["Name"],
                    "version": entry.get("Version", ""),
                    # Qt writes its expressions with lowercase operators at times.
                    "license": re.sub(r"\b(and|or|with)\b", lambda m: m.group(1).upper(),
                                      entry.get("LicenseId", entry.get("License", ""))),
                    "licenseName": entry.get("License", ""),
                    "homepage": entry.get("Homepage", ""),
                    "copyright": [line.strip() for line in entry.get("Copyright", "").splitlines() if line.strip()],
                    "licenseTexts": texts,
                }
            )
    return sorted(parts, key=lambda part: part["id"])


def component(known, version, source, copyright_file, placement, names):
    """One component as the notices and the bills of materials describe it."""
    lines, texts = list(known.get("copyright", [])), []
    if "stanzas" in known:
        found_lines, found_texts = dep5_stanzas(copyright_file, known["stanzas"])
        lines += found_lines
        if known.get("dep5Texts", True):
            texts = found_texts
    return {
        "type": "library",
        "name": known["name"],
        "version": upstream_version(version),
        "license": known["license"],
        "homepage": known["homepage"],
        "copyright": lines,
        "source": source,
        "placement": placement,
        "files": sorted(names),
        "licenseTexts": texts,
        "textsFrom": known["texts"],
        "copyrightFile": copyright_file,
        "parts": [],
    }


def toolchain_components(prefix, files):
    """The components of the files built into the toolchain cache, each claimed by its source package's record."""
    legal = os.path.join(prefix, "share", "legal")
    components = []
    for package in sorted(os.listdir(legal)):
        if package not in SOURCE_PACKAGES:
            fail(f"the toolchain holds {package}, which this script has no licence for")
        record = os.path.join(legal, package)
        installed = {os.path.normpath(line) for line in read(os.path.join(record, "files")).split("\n") if line}
        claimed = [dest for dest, source in files if os.path.relpath(source, prefix) in installed]
        if not claimed:
            continue
        version = read(os.path.join(record, "version")).strip()
        source = {"package": package, "version": version, "builtBy": "scripts/windows/toolchain.sh"}
        found = component(SOURCE_PACKAGES[package], version, source, read(os.path.join(record, "copyright")),
                          "shipped", claimed)
        if package == "qt6-base":
            found["parts"] = qt_attributions(record, [os.path.basename(dest) for dest in claimed])
        components.append(found)
    return components


def distribution_component(path, placement, name):
    """The component of a file that one of this distribution's packages installed."""
    known = RUNTIME_FILES.get(os.path.basename(path))
    if not known:
        fail(f"{path} belongs to no component known to this script")
    owner = dpkg_owner(path)
    source = {"package": owner["source"], "version": owner["sourceVersion"], "binaryPackage": owner["package"]}
    copyright_file = read(f"/usr/share/doc/{owner['package']}/copyright")
    return component(known, owner["version"], source, copyright_file, placement, [name])


def data_component(source, placement, names):
    """Data of others that Mirtavo's own tree carries, as its REUSE tags and LICENSES/ describe it."""
    known = DATA_FILES.get(os.path.basename(source))
    if not known:
        fail(f"{source} is data of others that this script knows nothing of")
    # REUSE keeps the tags of a file that cannot hold them in a .license file beside it, whose prose is then the
    # attribution the licence asks to travel with the data.
    sidecar = source + ".license"
    tags = read(sidecar) if os.path.exists(sidecar) else read(source)
    expression = re.search(r"SPDX-License-Identifier:\s*(.+)", tags).group(1).strip()
    licences = os.path.join(os.path.dirname(__file__), "..", "LICENSES")
    prose = "\n".join(line for line in tags.split("\n") if "SPDX-" not in line).strip()
    return {
        "type": "data",
        "name": known["name"],
        "version": known["version"],
        "license": expression,
        "homepage": known["homepage"],
        "copyright": [m.strip() for m in re.findall(r"SPDX-FileCopyrightText:\s*(.+)", tags)],
        "source": {"description": known["source"]},
        "placement": placement,
        "files": sorted(names),
        "licenseTexts": [read(os.path.join(licences, f"{identifier}.txt"))
                         for identifier in re.findall(r"[A-Za-z0-9.+-]+", expression)
                         if identifier not in ("AND", "OR", "WITH")],
        "textsFrom": [],
        "copyrightFile": "",
        "parts": [],
        "attribution": prose if os.path.exists(sidecar) else "",
    }


def wrap(text):
    return "\n\n".join(textwrap.fill(paragraph, width=100, break_long_words=False, break_on_hyphens=False)
                       for paragraph in re.split(r"\n\s*\n", text.strip()))


def notices(components, version, texts):
    """THIRD-PARTY-NOTICES.txt: each component with its copyright, licence and source, then the full licence texts,
    then the copyright file of each source package."""
    out = [f"Third-party notices for Mirtavo {version} for Windows", ""]
    out += [wrap("Mirtavo itself is under the MIT licence (LICENSE.txt). Its packages hold the software of others "
                 "listed below, each under its own licence, with its version, copyright, licence and where its exact "
                 "source is. The full texts of the GNU licences and of the GCC Runtime Library Exception follow the "
                 "list, and after them the copyright file of each source package, as the distribution that builds "
                 "it keeps it."), ""]
    for number, found in enumerate(components, 1):
        title = f"{number}. {found['name']} {found['version']}".rstrip()
        out += [title, "=" * len(title), ""]
        where = {
            "shipped": "Files: " + ", ".join(found["files"]),
            "linked": "Linked into mirtavo.exe and mirtavo-cli.exe (" + ", ".join(found["files"]) + ")",
            "built-in": "Built into mirtavo.exe and mirtavo-cli.exe (" + ", ".join(found["files"]) + ")",
            "installer": "The stub of the installer and of its uninstaller",
        }
        out.append(wrap(where[found["placement"]]))
        out += [f"Copyright: {line}" for line in found["copyright"]]
        out.append(f"Licence: {found['license']}")
        if found["homepage"]:
            out.append(f"Home page: {found['homepage']}")
        source = found["source"]
        if "description" in source:
            out.append(wrap(f"Source: {source['description']}"))
        else:
            how = (f"built for Windows by {source['builtBy']} in Mirtavo's source, which gives its configuration and "
                   "every change made" if "builtBy" in source
                   else f"whose binary package {source['binaryPackage']} provides it")
            out.append(wrap(f"Source: the Debian source package {source['package']}, version {source['version']} "
                            f"(apt-get source {source['package']}={source['version']}), {how}."))
        if found.get("attribution"):
            out += ["", wrap(found["attribution"])]
        if "LGPL-3" in found["textsFrom"]:
            out += ["", wrap(f"{found['name']} is used under the GNU Lesser General Public License version 3, whose "
                             "text follows below with the GNU General Public License version 3 it builds on. Its DLLs "
                             "are loaded from the program's folder: you may replace them with your own build of the "
                             "same version, and Mirtavo will use it.")]
        for text in found["licenseTexts"]:
            out += ["", text.rstrip()]
        if found["parts"]:
            out += ["", wrap(f"{found['name']} holds these parts of other makers in the files above:"), ""]
            for part_number, part in enumerate(found["parts"], 1):
                heading = f"{number}.{part_number}. {part['name']} {part['version']}".rstrip()
                out += [heading, "-" * len(heading)]
                out += [f"Copyright: {line}" for line in part["copyright"]]
                named = f" ({part['licenseName']})" if part["licenseName"] else ""
                out.append(f"Licence: {part['license']}{named}")
                if part["homepage"]:
                    out.append(f"Home page: {part['homepage']}")
                for text in part["licenseTexts"]:
                    out += ["", text.rstrip()]
                out.append("")
        out.append("")
    for key, text in texts.items():
        out += [TEXT_TITLES[key], "=" * len(TEXT_TITLES[key]), "", text.rstrip(), "", ""]
    appended = set()
    for found in components:
        package = found["source"].get("package")
        if found["copyrightFile"] and package not in appended:
            appended.add(package)
            title = f"The copyright file of the Debian source package {package}"
            out += [title, "=" * len(title), "", found["copyrightFile"].rstrip(), "", ""]
    return "\n".join(out).rstrip() + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source-dir", default=".")
    parser.add_argument("--prefix")
    parser.add_argument("--version", required=True)
    parser.add_argument("--notices")
    parser.add_argument("--json", required=True)
    parser.add_argument("--linked", action="append", default=[])
    parser.add_argument("--installer")
    parser.add_argument("--data", action="append", default=[])
    parser.add_argument("--built-in", action="append", default=[])
    parser.add_argument("files", nargs="*")
    arguments = parser.parse_args()

    files = [(dest, os.path.realpath(source)) for dest, source in (item.split("=", 1) for item in arguments.files)]
    components = toolchain_components(os.path.realpath(arguments.prefix), files) if arguments.prefix else []
    claimed = {name for found in components for name in found["files"]}
    # The runtime files of one component (libgcc, say) are one component, wherever they lie.
    for dest, source in files:
        if dest not in claimed:
            components.append(distribution_component(source, "shipped", dest))
    for path in arguments.linked:
        components.append(distribution_component(path, "linked", os.path.basename(path)))
    if arguments.installer:
        components.append(distribution_component(arguments.installer, "installer", "the installer and uninstaller"))
    for item in arguments.data:
        dest, source = item.split("=", 1)
        components.append(data_component(source, "shipped", [dest]))
    for source in arguments.built_in:
        components.append(data_component(source, "built-in", [os.path.relpath(source, arguments.source_dir)]))

    texts = {}
    for found in components:
        for key in found["textsFrom"]:
            texts[key] = gcc_exception(found["copyrightFile"]) if key == "GCC-exception-3.1" else read(
                COMMON_LICENSES[key])
    texts = {key: texts[key] for key in TEXT_TITLES if key in texts}

    if arguments.notices:
        # Windows' own editor shows the notices as they are meant only with its own line ends.
        with open(arguments.notices, "w", encoding="utf-8", newline="\r\n") as file:
            file.write(notices(components, arguments.version, texts))
    described = []
    for found in components:
        entry = {key: value for key, value in found.items()
                 if key not in ("copyrightFile", "licenseTexts", "textsFrom")}
        entry["parts"] = [{key: value for key, value in part.items() if key != "licenseTexts"}
                          for part in found["parts"]]
        described.append(entry)
    with open(arguments.json, "w", encoding="utf-8") as file:
        json.dump({"version": arguments.version, "components": described}, file, indent=2, ensure_ascii=False,
                  sort_keys=True)
        file.write("\n")


if __name__ == "__main__":
    main()
