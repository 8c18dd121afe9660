#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# check-sbom.sh THIRD-PARTY.JSON PACKAGE [ZIP]: writes the package's bill of materials as scripts/package.sh does
# (from the ZIP's files for the installer), validates it against the CycloneDX schema, and checks it against the
# package (check-sbom.py).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
components=$1 package=$2
files_from=()
[ $# -lt 3 ] || files_from=(--files-from "$3")
"$here/../../scripts/sbom/sbom.py" "$package" --components "$components" "${files_from[@]}"
"$here/../../scripts/sbom/validate.sh" "$package.cdx.json"
/usr/bin/python3 "$here/check-sbom.py" "$package" "$package.cdx.json" "${files_from[@]}"
