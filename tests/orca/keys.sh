#!/usr/bin/env bash
# One step off the main path, by keyboard alone, checked by what Orca says: F10 and the menus'
# shortcuts and states, Escape out of the menus, the table entered, a refused key, a value typed
# fast under load, a clear and its undo, and the question about unsaved work cancelled without a
# key left held. Usage: keys.sh ru|en, with MAGNETRON naming the program.
set -uo pipefail
here=$(dirname "$0")
source "$here/session.sh"

if missing=$(orca_missing); then
  echo "SKIP: $missing is not installed (tools/install-deps.sh brings Orca and its tools)"
  exit 77
fi

language=${1:-ru}
if [ "$language" = ru ]; then
  lang=ru_RU.UTF-8 title="методом магнетрона"
  open="Открыть работу" panel="Панель управления" undo="Отменить" unavailable="неактивно"
  pages="3D Модель" graphs="Графики и  Таблица" table="ряд 1, измерение 1"
  refused="в ячейку вводится число" typed="3,31" clear="Очистить таблицу"
  cleared="таблица очищена" undone="отменено: очистка таблицы" question="Сохранить изменения"
  unsaved="Не сохранено в файл работы: измерения" discard="Не сохранять"
else
  lang=en_US.UTF-8 title="by the magnetron method"
  open="Open work" panel="Control panel" undo="Undo" unavailable="grayed"
  pages="3D Model" graphs="Charts and  Table" table="series 1, measurement 1"
  refused="a cell takes a number" typed="3.31" clear="Clear table"
  cleared="table cleared" undone="undone: clearing the table" question="Save the changes"
  unsaved="Not saved to the work file: the measurements" discard="Don't save"
fi

orca_begin "$lang"
program_start --no-splash --lang "$language" || exit 1
hear "$title" 20 || exit 1
program=${orca_pids[-1]}
alive() { kill -0 "$program" 2>/dev/null || { echo "the program has ended"; said; exit 1; }; }
step() { echo "== $*"; }

step "F10 opens the menu bar; the first item is heard with its shortcut"
mark; press F10; hear "$open" || exit 1
hear "Ctrl+O" 3 || hear "Control O" 3 || exit 1
step "An item that can be checked is heard with its state"
press_until Right "$panel" 4 || exit 1
step "An empty Edit menu still says what it holds"
mark; press Left; hear "$undo" || exit 1
hear "$unavailable" 3 || exit 1
step "Escape, Escape leaves the menus, and the program stays"
press Escape Escape
sleep 1
alive

step "The table, entered by Tab, says its current cell"
press_until Tab "$pages" 30 || exit 1
press_until Right "$graphs" 1 || exit 1
press_until Tab "$table" 25 || exit 1
step "A letter is refused aloud"
mark; press x; hear "$refused" || exit 1
step "A value typed fast on a busy machine arrives whole"
load=()
for _ in 1 2 3 4 5 6; do (while :; do :; done) & load+=($!); done
mark; xdotool type --delay 40 "${typed}"; xdotool key Return
for pid in "${load[@]}"; do kill "$pid"; done
hear "$typed" || exit 1
step "Ctrl+Tab leaves the table; clearing it is told, and so is its undo"
press ctrl+Tab
press_until Tab "$clear" 6 || exit 1
mark; press space; hear "$cleared" || exit 1
mark; press ctrl+z; hear "$undone" || exit 1

step "Escape asks about the unsaved work, says what it is and names its buttons"
mark; press Escape; hear "$question" || exit 1
hear "$unsaved" 3 || exit 1
press_until Tab "$discard" 3 || exit 1
step "Cancelled by Escape: no key is left held, Tab is only Tab"
press Escape
sleep 1
alive
mark; press Tab Tab
sleep 1
if [[ "$(said)" == *"$question"* ]]; then echo "the question came back"; said; exit 1; fi
alive

echo "== all that was said"
orca_mark=0
said
