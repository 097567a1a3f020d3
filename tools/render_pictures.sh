#!/usr/bin/env bash
# Renders the game's pictures from assets/src/*.svg into assets/*.png.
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
while read -r src out w h; do
    [ -n "$src" ] || continue
    listed+="$src "
    rsvg-convert --width "$w" --height "$h" --output "assets/$out" "assets/src/$src"
    size=$(png_size "assets/$out")
    if [ "$size" != "$w $h" ]; then
        echo "render_pictures: assets/$out is $size, expected $w $h" >&2
        status=1
    fi
    echo "assets/$out  ${w}x${h}  $(wc -c <"assets/$out") bytes"
done <<<"$TABLE"

# A new drawing that nobody added to the table would silently never become a PNG.
for f in assets/src/*.svg; do
    case "$listed" in
        *" $(basename "$f") "*) ;;
        *) echo "render_pictures: $f is not in the table of this script" >&2; status=1 ;;
    esac
done

exit "$status"
