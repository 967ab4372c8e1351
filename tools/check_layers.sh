#!/usr/bin/env bash
# Checks that the source folders include only folders below them:
# platform < core < script, strings, interface_language < windows (folders
# of one rank include none of each other); that no file reaches another
# folder by a relative path; that the formats (core, script, strings) show
# nothing, so include no widget, dialog or control header and declare no
# widget or control class; and that the interface texts show only
# messages. Prints every breach and fails when there is one.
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

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
# Qt's widget classes (and the GUI classes behind them) and our own control
# adapters and dialogs.
qt_widgets='Q(Widget|[A-Za-z]*Dialog|Label|GroupBox|Frame|[A-Za-z]*Layout|Application|MessageBox|Menu|MenuBar|Action|[A-Za-z]*Button|CheckBox|ComboBox|LineEdit|[A-Za-z]*TextEdit|List(Widget|View)|Tree(Widget|View)|Table(Widget|View)|HeaderView|Abstract[A-Za-z]*View|Scroll(Area|Bar)|Splitter|TabWidget|ToolBar|StatusBar|[A-Za-z]*SpinBox|Slider|ProgressBar|Style[A-Za-z]*|MainWindow|Cursor|Pixmap|Icon|Painter)'
widgets="$include(<$qt_widgets>|<Qt(Widgets|Gui)|\"platform/(controls|scripted_dialogs|qt_dialogs|window_ops|text_validator)\\.h\")"
controls='ListBox|ComboBox|TextBox|CheckBox|CommandButton|OptionButton|ListView|ImageList'
declared="^[[:space:]]*class[[:space:]]+($qt_widgets|$controls)[[:space:]]*;"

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
  done < <(sed -En "s,$include\"([a-z_]*)/.*,\\1,p" "$file")
  if grep -Eq "$include\"\\.\\.?/" "$file"; then
    echo "$rel includes by a relative path"
    bad=1
  fi
  case $from in
    core | script | strings) pattern="$widgets|$include\"platform/dialogs\\.h\"" ;;
    interface_language) pattern=$widgets ;;
    *) pattern='' ;;
  esac
  if [ -n "$pattern" ] && grep -Eq "$pattern" "$file"; then
    echo "$rel includes a window header"
    bad=1
  fi
  if [ -n "$pattern" ] && grep -Eq "$declared" "$file"; then
    echo "$rel declares a window class"
    bad=1
  fi
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
exit $bad
