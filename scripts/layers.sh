#!/usr/bin/env bash
# Checks the includes under src/ against the layers, from the bottom: platform; engine (core,
# media, net and the text table); game; ui; the application object (src/app); the program
# entry. No file includes a header of a layer above its own, only src/platform includes the
# headers of SDL, OpenGL, curl, Vorbis, FreeType or the socket API, src/game/core (the game's
# shared core) includes no other folder of the game, and the folders above the engine form no
# cycle. Prints every offending include and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

folder() {  # the folder of a path under src/, as its layer check sees it
  case "$1" in
    engine/*/*) echo "${1%/*}" ;;
    text/*) echo text ;;
    platform/*/*) echo "${1%/*}" ;;
    game/*/*) echo "${1%/*}" ;;
    ui/*/*) echo "${1%/*}" ;;
    ui/*) echo ui ;;
    app/*) echo app ;;
    main.cpp) echo main ;;
    *) echo other ;;
  esac
}
rank() {
  case "$1" in
    platform/*) echo 0 ;;
    engine/* | text) echo 1 ;;
    game/*) echo 2 ;;
    ui | ui/*) echo 3 ;;
    app) echo 4 ;;
    main) echo 5 ;;
    *) echo 9 ;;
  esac
}

bad=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(folder "$file")
  fromRank=$(rank "$from")
  while IFS= read -r line; do
    target=${line#*\"}
    target=${target%%\"*}
    to=$(folder "$target")
    [ "$to" = other ] && continue
    toRank=$(rank "$to")
    if [ "$toRank" -gt "$fromRank" ]; then
      echo "src/$file: includes $target, a layer above its own"
      bad=1
    fi
    if [ "$from" = game/core ] && [ "$toRank" -eq 2 ] && [ "$to" != game/core ]; then
      echo "src/$file: includes $target, above the game's core"
      bad=1
    fi
    # Folders within the engine share one library; above it, every folder edge counts.
    if [ "$from" != "$to" ] && [ "$fromRank" -ge 2 ] && [ "$toRank" -ge 2 ]; then echo "$from $to" >>"$edges"; fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
  if [ "$fromRank" -ne 0 ]; then
    while IFS= read -r line; do
      echo "src/$file: $line (only src/platform may include it)"
      bad=1
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|GL/|EGL/|curl/|vorbis/|ogg/|ft2build|freetype|sys/socket\.h|netinet/|arpa/)' "$file" || true)
  fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)

if [ -s "$edges" ]; then
  if ! cycle=$(sort -u "$edges" | tsort 2>&1 >/dev/null); then :; fi
  if [ -n "$cycle" ]; then
    echo "folders above the engine form a cycle:"
    echo "$cycle" | grep -v 'input contains a loop' | sed 's/^tsort: /  /'
    bad=1
  fi
fi
[ "$bad" -eq 0 ] && echo "layers: every include runs down or across."
exit "$bad"
