#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Mirtavo authors
# SPDX-License-Identifier: MIT
# Renders the PNG sizes of every icon from its SVG source (needs rsvg-convert from librsvg2-bin).
# The PNGs are committed, so building the program needs no SVG support.
set -euo pipefail
cd "$(dirname "$0")/icons"
render() { rsvg-convert -w "$2" -h "$2" "$1.svg" -o "$1-$2.png"; }
for size in 16 32 48 64 128 256; do render mirtavo "$size"; done
for size in 16 32 48; do render copy "$size"; render copy-on "$size"; done
for size in 32 64; do render about-key "$size"; done
# The Windows icon holds every size of the program's icon (needs convert from imagemagick).
convert mirtavo-16.png mirtavo-32.png mirtavo-48.png mirtavo-64.png mirtavo-128.png mirtavo-256.png mirtavo.ico
