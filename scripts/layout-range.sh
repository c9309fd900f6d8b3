#!/usr/bin/env bash
# Lays out a range folder (it stands for drive C) from a build:
#   <range>/CORVANE/            program folder: corvane, the four configuration files,
#                               EXE/ (tools and stand-ins), DEFAULT/, AYUDA/, VESK.QUI/
#   <range>/TMP/                temporary folder of the program's drive
#   <range>/<clients root>/, <range>/<calibrations root>/   as the path file names them
# Programs are refreshed on every run; configuration files and data already in the range are
# never overwritten, so a rerun keeps what the operator changed.
# Usage: layout-range.sh <build folder> <range folder> [<range template folder>]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
range="${2:?range folder}"
template="${3:-$top/app/range-template}"

prog="$range/CORVANE"
mkdir -p "$prog/EXE" "$prog/DEFAULT" "$prog/AYUDA" "$prog/VESK.QUI" "$range/TMP"

if [ -x "$build/app/corvane" ]; then
  install -m 755 "$build/app/corvane" "$prog/corvane"
else
  echo "layout-range: $build/app/corvane is not built; the range has no corvane yet" >&2
fi

# Console tools and stand-ins keep the names of their command words.
for bin in "$build/tools-bin" "$build/standins-bin"; do
  [ -d "$bin" ] || continue
  find "$bin" -maxdepth 1 -type f -perm -u+x -print0 |
    while IFS= read -r -d '' f; do install -m 755 "$f" "$prog/EXE/$(basename "$f")"; done
done

# The template is a range folder of its own (CORVANE/ with the configuration of the simulated
# range, and whatever else it holds). A file is copied only where the range has none yet; an
# existing file counts whatever the case of its name, as the program looks names up that way.
exists_nocase() {
  local dir="$1" name="$2"
  [ -e "$dir/$name" ] && return 0
  [ -d "$dir" ] || return 1
  find "$dir" -maxdepth 1 -iname "$name" -print -quit | grep -q .
}
if [ -d "$template" ]; then
  (cd "$template" && find . -type f -print0) | while IFS= read -r -d '' f; do
    rel="${f#./}"
    dir="$(dirname "$rel")"
    if ! exists_nocase "$range/$dir" "$(basename "$rel")"; then
      mkdir -p "$range/$dir"
      cp -p "$template/$rel" "$range/$rel"
    fi
  done
fi

# The data roots named by the path file (drive C only), else the usual two beside CORVANE.
roots=()
director="$(find "$prog" -maxdepth 1 -iname DIRECTOR.DIR -print -quit)"
if [ -n "$director" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line%$'\r'}"
    read -r key value <<<"$line" || true
    case "$key" in
      CALIBRACIONES|CLIENTES) roots+=("$value") ;;
    esac
  done <"$director"
else
  roots=('C:\CLIENTES' 'C:\CALIBRACIONES')
fi
for root in "${roots[@]}"; do
  case "$root" in
    [cC]:\\*) rel="${root:3}"; rel="${rel//\\//}"; rel="${rel%/}"
              [ -n "$rel" ] && mkdir -p "$range/$rel" ;;
  esac
done
echo "Range folder ready: $range"
