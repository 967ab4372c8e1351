#!/usr/bin/env bash
# Checks that the source folders include only folders below them:
# platform < core < script, strings, interface_language < windows; that the
# formats (core, script, strings) show nothing, so include no widget, dialog
# or control header; and that the interface texts show only messages. Prints every include that
# breaks the order and fails when there is one.
set -euo pipefail
src=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../src}" && pwd)

rank() {
  case $1 in
    platform) echo 0 ;;
    core) echo 1 ;;
    script | strings | interface_language) echo 2 ;;
    windows) echo 3 ;;
    *) echo 4 ;;
  esac
}

bad=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  from=${rel%%/*}
  while IFS= read -r target; do
    [ "$target" = "$from" ] && continue
    if (($(rank "$target") >= $(rank "$from"))); then
      echo "$rel includes $target/"
      bad=1
    fi
  done < <(sed -n 's,^#include "\([a-z_]*\)/.*,\1,p' "$file")
  widgets='^#include (<Q(Widget|Dialog|Label|GroupBox|.*Layout|Application|MessageBox|Menu|Action)>|<QtWidgets|"platform/(controls|scripted_dialogs|qt_dialogs|window_ops)\.h")'
  case $from in
    core | script | strings) pattern="$widgets|^#include \"platform/dialogs\.h\"" ;;
    interface_language) pattern=$widgets ;;
    *) pattern='' ;;
  esac
  if [ -n "$pattern" ] && grep -Eq "$pattern" "$file"; then
    echo "$rel includes a window header"
    bad=1
  fi
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
exit $bad
