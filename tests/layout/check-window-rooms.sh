#!/usr/bin/env bash
# The rooms of src/window/ (see its README.md): a file includes only its own
# room and the rooms below it. The main window reaches the record folder
# window and the pictures window each through that window's one public header.
#   check-window-rooms.sh SOURCE_DIR
set -euo pipefail
cd "$1/src/window"
rank() {
  case $1 in
    shell) echo 0 ;;
    controls) echo 1 ;;
    record_folder | pictures) echo 2 ;;
    main_window) echo 3 ;;
    program) echo 4 ;;
    *) echo -1 ;;
  esac
}
# The windows beside the main window, each reached through its one public header.
public_header() {
  case $1 in
    record_folder) echo record_folder/record_folder_window.h ;;
    pictures) echo pictures/pictures_window.h ;;
  esac
}
faults=0
for file in */*.h */*.cpp; do
  room=${file%%/*}
  own=$(rank "$room")
  if [ "$own" -lt 0 ]; then
    echo "$file: in a room that the README does not name" >&2
    faults=$((faults + 1))
    continue
  fi
  while IFS= read -r included; do
    other=${included%%/*}
    theirs=$(rank "$other")
    if [ "$theirs" -lt 0 ] || [ "$theirs" -gt "$own" ]; then
      echo "$file includes window/$included, from a room above its own" >&2
      faults=$((faults + 1))
    elif [ "$theirs" -eq "$own" ] && [ "$other" != "$room" ]; then
      echo "$file includes window/$included: a window's room never includes another window's" >&2
      faults=$((faults + 1))
    elif [ "$room" = main_window ] && [ -n "$(public_header "$other")" ] && [ "$included" != "$(public_header "$other")" ]; then
      echo "$file includes window/$included: the main window sees only $(public_header "$other")" >&2
      faults=$((faults + 1))
    fi
  done < <(sed -n 's|^#include "window/\([^"]*\)".*|\1|p' "$file")
done
# Files beside the rooms would be in none of them.
for file in *.h *.cpp; do
  [ -e "$file" ] || continue
  echo "$file: outside the rooms" >&2
  faults=$((faults + 1))
done
[ "$faults" -eq 0 ] && echo "The rooms of src/window/ include only themselves and the rooms below them."
[ "$faults" -eq 0 ]
