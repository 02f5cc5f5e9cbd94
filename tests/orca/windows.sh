#!/usr/bin/env bash
# The program's other windows by keyboard alone, checked by what Orca says: the lighting page's
# bars by their shown values, the assignment's variant told as it changes and after OK (its key
# never said aloud), the results with their numbers' powers in words and the result first, the
# cut-off window's read-offs told when its sweep ends, the help read by caret with its links and
# headings.
# Usage: windows.sh ru|en, with MAGNETRON naming the program.
set -uo pipefail
here=$(dirname "$0")
source "$here/session.sh"

if missing=$(orca_missing); then
  echo "SKIP: $missing is not installed (tools/install-deps.sh brings Orca and its tools)"
  exit 77
fi

language=${1:-ru}
if [ "$language" = ru ]; then
  lang=ru_RU.UTF-8 title="методом магнетрона" file=Файл options=Опции helpMenu=Помощь
  params="Параметры список вкладок" light=Освещение ambient="Общее освещение, красный 0,3"
  ambientUp="0,31" positionHint="Изменение координаты x источника освещения"
  assignment="Задание..." variant="уведомление Вариант: Ra = " accepted="Задание принято. Вариант: Ra = "
  results="Результаты измерений..." resultsTitle="Результаты измерений"
  mean="Среднее e на m: Среднее взвешенное" power="умножить на 10 в степени 11, кулон на килограмм"
  uncertainty="Погрешность e на m: случайная" cell="плюс-минус 0,013, умножить на 10 в степени 11"
  close=Закрыть help="Справка..." helpTitle=Справка contents=Содержание link="ссылка Цель работы"
  heading="заголовок уровня 2" cutoff="Сбросовая характеристика..." cutoffTitle="Сбросовая характеристика"
  ended="Расчёт закончен. Bкр: Наибольшая крутизна: " curve="Ток держится на плато до B примерно "
  emCell="умножить на 10 в степени 11, кулон на килограмм" table="e на m по способам отсчёта"
else
  lang=en_US.UTF-8 title="by the magnetron method" file=File options=Options helpMenu=Help
  params="Parameters page tab list" light=Lighting ambient="Ambient light, red 0.3"
  ambientUp="0.31" positionHint="Changes the x coordinate of the light source"
  assignment="Assignment..." variant="notification Variant: Ra = " accepted="Assignment accepted. Variant: Ra = "
  results="Measurement results..." resultsTitle="Results of the measurements"
  mean="Mean e over m: Weighted mean" power="times 10 to the power 11, coulombs per kilogram"
  uncertainty="Uncertainty of e over m: random" cell="plus or minus 0.013, times 10 to the power 11"
  close=Close help="Help contents..." helpTitle=Help contents=Contents link="link Aim of the work"
  heading="heading level 2" cutoff="Cut-off characteristic..." cutoffTitle="Cut-off characteristic"
  ended="Computation finished. Bcr: Steepest fall: " curve="The current stays on its plateau up to B about "
  emCell="times 10 to the power 11, coulombs per kilogram" table="e over m by reading method"
fi

step() { echo "== $*"; }

# Opens the menu bar's first menu, then moves RIGHT menus on and down to ITEM, and presses it.
# Alt alone opens the menu bar when its release reaches the window: tried again if it did not.
menu_item() {
  local right=$1 item=$2 attempt i
  for attempt in 1 2 3; do
    mark; xdotool keydown alt; sleep 0.3; xdotool keyup alt; sleep 0.5; press Down
    hear_quietly "$file" 3 && break
    [ "$attempt" = 3 ] && { echo "the menu did not open"; said; return 1; }
  done
  for i in $(seq "$right"); do press Right; done
  press_until Down "$item" 12 || return 1
  mark; press Return
}

orca_begin "$lang"
# Work with three right series, so that the results have a mean with its uncertainty.
python3 - "$HOME/lab.magnetron" <<'PY'
import json, math, sys
ra, em, main = 9.9e-3, 1.75882e11, {}
for n, rc in enumerate([0.5e-3, 1e-3, 2e-3], start=1):
    d = ra * ra - rc * rc
    for k, ua in enumerate([4, 6, 9], start=1):
        main[str(7 * k + 2 * n - 1)] = "%.2f" % (math.sqrt(8 * ra * ra * ua / (em * d * d)) * 1e3)
        main[str(7 * k + 2 * n)] = str(ua)
json.dump({"format": "magnetron-work", "version": 2, "student": {"name": "", "group": ""},
           "table": {"main": main, "rc": {"1": "0.5", "2": "1", "3": "2"}, "ra": {"1": "9.9"}},
           "positions": {}, "switches": {}, "chartBuilt": True}, open(sys.argv[1], "w"))
PY

export MAGNETRON_HELP_BUILTIN=1
program_start --no-splash --lang "$language" "$HOME/lab.magnetron" || exit 1
hear "$title" 20 || exit 1

step "The lighting page: a bar says the value its field shows, a position bar its coordinate"
press_until Tab "$params" 4 || exit 1
press_until Right "$light" 2 || exit 1
press_until Tab "$ambient" 3 || exit 1
mark; press Right; hear "$ambientUp" || exit 1
press_until Tab "$positionHint" 12 || exit 1

step "The assignment: the variant as typing pauses, and again after OK"
menu_item 0 "$assignment" || exit 1
sleep 1
xdotool type --delay 60 "Ivanov"; press Tab
xdotool type --delay 60 "F-1"; press Tab
mark; xdotool type --delay 60 "autumn"
hear "$variant" 10 || exit 1
# The key's letters are never said, only its mask.
if said | grep -qxE "[autmn] *"; then echo "the key was said aloud:"; said; exit 1; fi
mark; press Return
hear "$accepted" 10 || exit 1
focus_window "$title" || exit 1

step "The results: the result first, its powers in words, one label each"
menu_item 0 "$results" || exit 1
focus_window "$resultsTitle" || exit 1
hear "$mean" 10 || exit 1
hear "$power" 10 || exit 1
press_until Tab "$uncertainty" 2 || exit 1
count=$(said | grep -F -- "$uncertainty" | head -n1 | grep -o -F -- "${uncertainty%%:*}" | wc -l)
[ "$count" = 1 ] || { echo "the uncertainty's heading said $count times"; exit 1; }
press Tab
mark; press Down Right Right Right; hear "$cell" || exit 1
press_until Tab "$close" 8 || exit 1
mark; press space
focus_window "$title" || exit 1

step "The cut-off window: the read-offs and the curve told when the sweep ends"
menu_item 2 "$cutoff" || exit 1
focus_window "$cutoffTitle" || exit 1
hear "$cutoffTitle" 20 || exit 1
mark; press Return
hear "$ended" 180 || exit 1
hear "$curve" 5 || exit 1
press_until Tab "$table" 30 || exit 1
mark; press Down Right; hear "$emCell" || exit 1

focus_window "$title" || exit 1

step "The help: lines by caret, a link by Tab, a heading by Enter"
menu_item 3 "$help" || exit 1
focus_window "$helpTitle" || exit 1
mark; press Down Down Down Down; hear "$contents" || exit 1
mark; press Tab; hear "$link" || exit 1
mark; press Return; hear "$heading" || exit 1
press Escape


echo "== all that was said"
orca_mark=0
said
