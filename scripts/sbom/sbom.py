#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
"""Writes the bill of materials of one package, in CycloneDX 1.6 JSON, beside it as <package>.cdx.json: every file
the package installs with its SHA-256, each component of others it holds (from the build's third-party.json, written
by scripts/third-party.py, which also gives the version) with
its version, licence and source, and for the Debian package the packages it depends on, as its control file declares
them. The same package gives the same bytes: the time is SOURCE_DATE_EPOCH's and the serial number is made from the
package's own hash.

    scripts/sbom/sbom.py PACKAGE --components third-party.json [--files-from ZIP]

PACKAGE is a .deb, a .zip or the installer (.exe); the installer's files are those of the ZIP made from the same
tree (--files-from), which a user gets by installing it.
"""
import argparse
import datetime
import hashlib
import io
import json
import os
import subprocess
import tarfile
import urllib.parse
import uuid
import zipfile

SUPPLIER = {"name": "The Mirtavo authors", "url": ["https://mirtavo.example.org"]}
# The namespace of the serial numbers: a package's serial number is the UUID of its hash in it.
SERIAL_NAMESPACE = uuid.UUID("8d3c5a0e-3f0b-4f53-9e59-5f1d2a6b7c41")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def deb_files(path):
    """Each regular file of a Debian package's data, by its installed path, with its bytes' hash."""
    tar_bytes = subprocess.run(["dpkg-deb", "--fsys-tarfile", path], check=True, capture_output=True).stdout
    files = {}
    with tarfile.open(fileobj=io.BytesIO(tar_bytes)) as archive:
        for member in archive:
            if member.isfile():
                files["/" + os.path.normpath(member.name)] = sha256(archive.extractfile(member).read())
    return files


def zip_files(path):
    """Each file of a ZIP, by its path below the ZIP's one top folder, with its bytes' hash."""
    files = {}
    with zipfile.ZipFile(path) as archive:
        for member in archive.infolist():
            if not member.is_dir():
                files[member.filename.split("/", 1)[1]] = sha256(archive.read(member))
    return files


def deb_field(path, field):
    return subprocess.run(["dpkg-deb", "-f", path, field], check=True, capture_output=True, text=True).stdout.strip()


def deb_relations(path):
    """The packages a Debian package depends on and recommends, each relation as its control file gives it."""
    components = []
    for field, scope in (("Depends", "required"), ("Recommends", "optional")):
        value = deb_field(path, field)
        for relation in filter(None, (item.strip() for item in value.split(","))):
            # Of alternatives ("a | b") the first names the component; the property keeps the whole relation.
            name = relation.split("|")[0].split("(")[0].strip()
            components.append({
                "type": "library",
                "bom-ref": f"debian:{name}",
                "name": name,
                "scope": scope,
                "purl": f"pkg:deb/debian/{name}?arch=amd64",
                "properties": [{"name": f"mirtavo:debian:{field.lower()}", "value": relation}],
            })
    return components


def described_component(kind, reference, described):
    """A component with what third-party.json says of every component and of Qt's parts alike."""
    entry = {
        "type": kind,
        "bom-ref": reference,
        "name": described["name"],
        "licenses": [{"expression": described["license"]}],
    }
    if described["version"]:
        entry["version"] = described["version"]
    if described["copyright"]:
        entry["copyright"] = "\n".join(described["copyright"])
    if described["homepage"]:
        entry["externalReferences"] = [{"type": "website", "url": described["homepage"]}]
    return entry


def third_party(described, package_files):
    """The components of others, each pointing to the files of the package it makes up, and Qt's parts inside it."""
    components = []
    for found in described:
        if found["placement"] == "installer" and not package_files["installer"]:
            continue
        entry = described_component(found["type"], f"component:{found['name']}", found)
        source = found["source"]
        if "package" in source:
            entry["purl"] = f"pkg:deb/debian/{source['package']}@{urllib.parse.quote(source['version'])}?arch=source"
            entry["description"] = (f"built for Windows from the Debian source package by {source['builtBy']}"
                                    if "builtBy" in source else
                                    f"from the Debian binary package {source['binaryPackage']}")
        else:
            entry["description"] = source["description"]
        programs = package_files["programs"]
        entry["evidence"] = {"occurrences": {
            "shipped": [{"location": name} for name in found["files"]],
            "linked": [{"location": name, "additionalContext": "statically linked"} for name in programs],
            "built-in": [{"location": name, "additionalContext": "compiled in"} for name in programs],
            "installer": [{"location": package_files["installer"], "additionalContext": "installer stub"}],
        }[found["placement"]]}
        parts = [described_component("library", f"component:{found['name']}:{part['id']}", part)
                 for part in found["parts"]]
        if parts:
            entry["components"] = parts
        components.append(entry)
    return components


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("package")
    parser.add_argument("--components", required=True)
    parser.add_argument("--files-from")
    arguments = parser.parse_args()

    package = arguments.package
    with open(arguments.components, encoding="utf-8") as file:
        build = json.load(file)
    version, described = build["version"], build["components"]
    name = os.path.basename(package)
    with open(package, "rb") as file:
        package_hash = sha256(file.read())
    if name.endswith(".deb"):
        files = deb_files(package)
        package_version = deb_field(package, "Version")
        purl = f"pkg:deb/mirtavo@{urllib.parse.quote(package_version)}?arch={deb_field(package, 'Architecture')}"
        relations = deb_relations(package)
        programs = ["/usr/bin/mirtavo", "/usr/bin/mirtavo-cli"]
    else:
        files = zip_files(arguments.files_from or package)
        purl = f"pkg:generic/mirtavo@{version}?platform=win64"
        relations = []
        programs = ["mirtavo.exe", "mirtavo-cli.exe"]
    others = third_party(described, {"programs": programs, "installer": name if name.endswith(".exe") else None})

    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    timestamp = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    file_components = [{
        "type": "file",
        "bom-ref": f"file:{path}",
        "name": path,
        "hashes": [{"alg": "SHA-256", "content": digest}],
    } for path, digest in sorted(files.items())]
    bom = {
        "$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json",
        "bomFormat": "CycloneDX",
        "specVersion": "1.6",
        "serialNumber": f"urn:uuid:{uuid.uuid5(SERIAL_NAMESPACE, package_hash)}",
        "version": 1,
        "metadata": {
            "timestamp": timestamp,
            "tools": {"components": [{"type": "application", "name": "scripts/sbom/sbom.py", "group": "mirtavo"}]},
            "component": {
                "type": "application",
                "bom-ref": "mirtavo",
                "supplier": SUPPLIER,
                "name": "mirtavo",
                "version": version,
                "description": f"Mirtavo password generator, the package {name}",
                "licenses": [{"license": {"id": "MIT"}}],
                "purl": purl,
                "hashes": [{"alg": "SHA-256", "content": package_hash}],
            },
        },
        "components": others + relations + file_components,
        "dependencies": [
            {"ref": "mirtavo", "dependsOn": [entry["bom-ref"] for entry in others + relations]},
        ],
    }
    with open(package + ".cdx.json", "w", encoding="utf-8") as file:
        json.dump(bom, file, indent=2, ensure_ascii=False)
        file.write("\n")


if __name__ == "__main__":
    main()
