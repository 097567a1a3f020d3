#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Team Kluckerhof
# SPDX-License-Identifier: MIT
# Renders the game's pictures from assets/src/*.svg into assets/*.png, and writes the
# self-contained copy of the desktop icon that is installed as the scalable icon.
# The PNGs are committed, so only whoever changes a picture needs this (and rsvg-convert,
# Debian package librsvg2-bin). Usage: tools/render_pictures.sh  (from any directory)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v rsvg-convert >/dev/null; then
    echo "render_pictures: rsvg-convert not found; install it with: apt-get install -y librsvg2-bin" >&2
    exit 1
fi

# source            output              width height
# Tiles are drawn at twice their 68 px on-screen size, so the game's one smooth shrink is a clean 2:1.
# The sleeping hens are enlarged 1.25x beside the title: 88 px becomes 110 px there.
# GameOverScreen must be exactly the window size, because the intro draws it unscaled.
TABLE="
chicken0.svg        chicken0.png        136 136
chicken1.svg        chicken1.png        136 136
chicken2.svg        chicken2.png        136 136
chicken3.svg        chicken3.png        136 136
BG.svg              BG.png              712 572
GameOverScreen.svg  GameOverScreen.png  712 572
WinScreen.svg       WinScreen.png       712 572
chickensleep.svg    chickensleep.png    88  88
chickensleep1.svg   chickensleep1.png   88  88
kluckerhof.svg      kluckerhof.png      256 256
"

# Width and height from a PNG's header, as "W H".
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

status=0
listed=" "
rendered=()
while read -r src out w h; do
    [ -n "$src" ] || continue
    listed+="$src "
    rsvg-convert --width "$w" --height "$h" --output "assets/$out" "assets/src/$src"
    size=$(png_size "assets/$out")
    if [ "$size" != "$w $h" ]; then
        echo "render_pictures: assets/$out is $size, expected $w $h" >&2
        status=1
    fi
    rendered+=("assets/$out")
done <<<"$TABLE"

# rsvg-convert filters most rows by their neighbours (Paeth, mostly) and compresses at zlib's
# default level; undoing those filters costs the game as much as inflating. The flat drawings
# compress as well without any filter, and inflate faster after level 9: so every row is stored
# unfiltered and the pixels compressed again at level 9, the other chunks kept as they are.
# zlib is deterministic, so the same drawing gives the same bytes again.
python3 - "${rendered[@]}" <<'EOF'
import struct, sys, zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
BYTES_PER_PIXEL = {2: 3, 6: 4}  # RGB, RGBA: what rsvg-convert writes


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfiltered_rows(raw, width, height, bpp):
    stride = width * bpp
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + previous[x]) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + previous[x]) // 2) & 255
            elif kind == 4:
                row[x] = (row[x] + paeth(left, previous[x], previous[x - bpp] if x >= bpp else 0)) & 255
            elif kind != 0:
                sys.exit(f"render_pictures: unknown PNG filter {kind}")
        yield bytes(row)
        previous = row


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


for path in sys.argv[1:]:
    with open(path, "rb") as f:
        found = list(chunks(f.read()))
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", dict(found)[b"IHDR"])
    if depth != 8 or colour not in BYTES_PER_PIXEL or interlace != 0:
        sys.exit(f"render_pictures: {path} is not the 8-bit RGB or RGBA that rsvg-convert writes")
    raw = zlib.decompress(b"".join(body for kind, body in found if kind == b"IDAT"))
    rows = b"".join(b"\0" + row for row in unfiltered_rows(raw, width, height, BYTES_PER_PIXEL[colour]))
    before_pixels = [chunk(kind, body) for kind, body in found[:[k for k, _ in found].index(b"IDAT")]]
    after_pixels = [chunk(kind, body) for kind, body in found if kind != b"IDAT"][len(before_pixels):]
    out = SIGNATURE + b"".join(before_pixels) + chunk(b"IDAT", zlib.compress(rows, 9)) + b"".join(after_pixels)
    with open(path, "wb") as f:
        f.write(out)
    print(f"{path}  {width}x{height}  {len(out)} bytes")
EOF

# The icon source draws a hen from another file with <image>; an installed icon stands alone
# in the icon theme, so that hen is copied in as a nested <svg> (its ids prefixed, to stay unique).
mkdir -p packaging
python3 - assets/src/kluckerhof.svg packaging/kluckerhof.svg <<'EOF'
import os, re, sys
import xml.etree.ElementTree as ET

SVG, XLINK = "http://www.w3.org/2000/svg", "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)


def href_of(el):
    return el.get("href") or el.get(f"{{{XLINK}}}href") or ""


def prefix_ids(root, prefix):
    for el in root.iter():
        if "id" in el.attrib:
            el.set("id", prefix + el.get("id"))
    for el in root.iter():
        for name, value in el.attrib.items():
            value = re.sub(r"url\(#", "url(#" + prefix, value)
            if name in ("href", f"{{{XLINK}}}href") and value.startswith("#"):
                value = "#" + prefix + value[1:]
            el.set(name, value)


used_prefixes = set()


def unique_prefix(href):
    stem = os.path.splitext(os.path.basename(href))[0]
    prefix, n = stem + "-", 1
    while prefix in used_prefixes:
        n += 1
        prefix = f"{stem}{n}-"
    used_prefixes.add(prefix)
    return prefix


def flatten(path):
    root = ET.parse(path).getroot()
    for parent in list(root.iter()):
        for i, child in enumerate(list(parent)):
            href = href_of(child)
            if child.tag != f"{{{SVG}}}image" or not href.endswith(".svg"):
                continue
            inner = flatten(os.path.join(os.path.dirname(path), href))
            prefix_ids(inner, unique_prefix(href))
            for name in ("x", "y", "width", "height", "preserveAspectRatio"):
                if child.get(name) is not None:
                    inner.set(name, child.get(name))
            parent[i] = inner
    return root


src, out = sys.argv[1], sys.argv[2]
root = flatten(src)
note = ET.Comment(f" Made by tools/render_pictures.sh from {src}; edit that file, not this one. ")
note.tail, root.text = root.text, "\n  "
root.insert(0, note)
left = [href_of(el) for el in root.iter() if href_of(el) and not href_of(el).startswith("#")]
if left:
    sys.exit(f"render_pictures: {out} still refers to {left}")
with open(out, "w", encoding="utf-8") as f:
    f.write("<!-- SPDX-FileCopyrightText: 2026 Team Kluckerhof -->\n<!-- SPDX-License-Identifier: MIT -->\n")
    ET.ElementTree(root).write(f, encoding="unicode")
    f.write("\n")
EOF
echo "packaging/kluckerhof.svg  $(wc -c <packaging/kluckerhof.svg) bytes"

# A new drawing that nobody added to the table would silently never become a PNG.
for f in assets/src/*.svg; do
    case "$listed" in
        *" $(basename "$f") "*) ;;
        *) echo "render_pictures: $f is not in the table of this script" >&2; status=1 ;;
    esac
done

exit "$status"
