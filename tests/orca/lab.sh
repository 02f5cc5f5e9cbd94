#!/usr/bin/env bash
# A whole lab by keyboard alone, checked by what Orca says: set Ra, Rc, Ua and B, start, hear the
# outcome, stop, change B, hear the other outcome, fill the table, plot, open the results and
# leave them, save the work. Usage: lab.sh ru|en, with MAGNETRON naming the program.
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
  start=Старт ra="Радиус анода Ra, миллиметры 6" rc="Радиус катода Rc, миллиметры 3"
  ua="Анодное напряжение Ua, вольты 1,13" b="Магнитная индукция B, миллитесла 1,6"
  back="электроны возвращаются к катоду" reach="электроны достигают анода" stopped="Остановлено"
  pages="3D Модель" graphs="Графики и  Таблица" fill="Заполнить ряд 1, измерение 1" filled="ряд 1, измерение 1: Bкр 0,6, Ua 1,23"
  plot="Построить график" plotted="график построен" file=Файл results="Результаты измерений"
  resultsTitle="Результаты измерений"
  mean="Среднее e на m" close=Закрыть saveas="Сохранить работу" decimal=,
else
  lang=en_US.UTF-8 title="by the magnetron method"
  start=Start ra="Anode radius Ra, millimetres 6" rc="Cathode radius Rc, millimetres 3"
  ua="Anode voltage Ua, volts 1.13" b="Magnetic induction B, millitesla 1.6"
  back="the electrons return to the cathode" reach="the electrons reach the anode" stopped="Stopped"
  pages="3D Model" graphs="Charts and  Table" fill="Fill series 1, measurement 1" filled="series 1, measurement 1: Bcr 0.6, Ua 1.23"
  plot="Plot chart" plotted="chart plotted" file=File results="Measurement results"
  resultsTitle="Results of the measurements"
  mean="Mean e over m" close=Close saveas="Save work" decimal=.
fi

orca_begin "$lang"
program_start --no-splash --lang "$language" || exit 1
hear "$title" 20 || exit 1

step() { echo "== $*"; }
step "Ra to its largest"
press_until Tab "$ra" 8 || exit 1
mark; press End; hear "9${decimal}9" || exit 1
step "Rc one page down"
press_until shift+Tab "$rc" 2 || exit 1
mark; press Next; hear 2 || exit 1
step "Ua one page up"
press_until Tab "$ua" 3 || exit 1
mark; press Prior; hear "1${decimal}23" || exit 1
step "B as it is, above the critical one"
press_until Tab "$b" 2 || exit 1
step "Start: the electrons come back"
press_until Tab "$start" 3 || exit 1
mark; press space; hear "$back" 30 || exit 1
step "Stop"
mark; press space; hear "$stopped" 10 || exit 1
step "B ten pages down, below the critical one"
press_until shift+Tab "$b" 3 || exit 1
mark; press Next Next Next Next Next Next Next Next Next Next; hear "0${decimal}6" || exit 1
press_until Tab "$start" 3 || exit 1
mark; press space; hear "$reach" 30 || exit 1
mark; press space; hear "$stopped: $reach" 10 || exit 1

step "The graphs page, the first fill button"
press_until Tab "$pages" 3 || exit 1
press_until Right "$graphs" 1 || exit 1
# Tab goes through the cells of the three grids on its way.
press_until Tab "$fill" 50 || exit 1
mark; press space; hear "$filled" || exit 1
step "Plot"
press_until shift+Tab "$plot" 6 || exit 1
mark; press space; hear "$plotted" || exit 1

step "Results, and back"
# Alt alone opens the menu bar when its release reaches the window: tried again if it did not.
opened=""
for attempt in 1 2 3; do
  mark; press alt; press Down
  if hear_quietly "$file" 3; then opened=yes; break; fi
  press Escape Escape
done
[ -n "$opened" ] || { echo "the menu did not open"; said; exit 1; }
press_until Down "$results" 6 || exit 1
mark; press Return; focus_window "$resultsTitle" || exit 1
press_until Tab "$mean" 6 || exit 1
press_until Tab "$close" 12 || exit 1
mark; press space
focus_window "$title" || exit 1

step "Save the work"
mark; press ctrl+shift+s; hear "$saveas" 10 || exit 1
xdotool type --delay 50 "lab"
mark; press Return
for i in $(seq 50); do [ -f "$HOME/lab.magnetron" ] && break; sleep 0.1; done
[ -f "$HOME/lab.magnetron" ] || { echo "no lab.magnetron in $HOME"; ls "$HOME"; said; exit 1; }
echo "saved: $HOME/lab.magnetron"
echo "== all that was said"
mark_all() { orca_mark=0; }
mark_all; said
