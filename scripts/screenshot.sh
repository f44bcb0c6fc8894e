#!/usr/bin/env bash
# Remakes docs/screenshot.png, the README's picture: a headless first launch on a fresh data
# folder, the buzzsaw pressed into the doll, the frame taken while it cuts and sparks.
# Builds first when the program is missing; writes to the path given, else docs/screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GRUMBO_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screenshot.png}"
[ -x "$build/app/grumbo" ] || "$root/scripts/build.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/run.txt" <<SCRIPT
2.0 raise-flag Idle
3.0 select-item Buzzsaw
3.2 touch-down 1 850 180
3.3 touch-move 1 800 180
3.4 touch-move 1 720 180
3.5 touch-move 1 680 180
3.6 touch-move 1 640 180
3.7 touch-move 1 610 175
3.75 screenshot $out
3.75 quit
SCRIPT
"$build/app/grumbo" --headless --skip-logo --seed 7 --data-dir "$work/data" --script "$work/run.txt"
echo "wrote $out"
