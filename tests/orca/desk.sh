#!/usr/bin/env bash
# The teacher's desk by keyboard alone, checked by what Orca says: three hand-ins made in the
# program (one saved in Russian, one in C, one with a wrong cell), the class list and the key
# typed, the check told, the rows read one by one, the failed one opened in its own window.
# Usage: desk.sh ru|en, with MAGNETRON naming the program and HANDINS a folder holding the three
# hand-ins and class.csv, or CHECKDESK_TEST naming tst_ui_checkdesk, which makes them in the
# program's classes as students do and leaves them there (MAGNETRON_DESK_KEEP).
set -uo pipefail
here=$(dirname "$0")
source "$here/session.sh"

if missing=$(orca_missing); then
  echo "SKIP: $missing is not installed (tools/install-deps.sh brings Orca and its tools)"
  exit 77
fi

if [ -z "${HANDINS:-}" ]; then
  HANDINS=$(mktemp -d)
  made=$HANDINS
  trap 'rm -rf "$made"' EXIT
  MAGNETRON_DESK_KEEP=$HANDINS QT_QPA_PLATFORM=offscreen "$CHECKDESK_TEST" classChecked >/dev/null 2>&1
  [ -f "$HANDINS/ivanov.magnetron" ] || { echo "no hand-ins made in $HANDINS"; exit 1; }
fi

language=${1:-ru}
if [ "$language" = ru ]; then
  lang=ru_RU.UTF-8 title="Проверка работ" roster="Список группы" key="Ключ курса"
  check=Проверить told="Проверено работ: 3; зачтено: 2, не зачтено: 1."
  first="Смирнова Алёна, ФФ-102: зачтено" second="Петров Олег, ФФ-101: зачтено"
  failed="Иванов Иван, ФФ-101: не зачтено, 1 из 9 ячеек не сходятся с моделью"
  opened="Работа: Иванов Иван" cells="ряд 1, измерение 1" off="мТл, не сходится" offPlace="ряд 2, измерение 3: Bкр"
else
  lang=en_US.UTF-8 title="Checking hand-ins" roster="Class list" key="Course key"
  check=Check told="Checked: 3; passed: 2, failed: 1."
  first="Смирнова Алёна, ФФ-102: passed" second="Петров Олег, ФФ-101: passed"
  failed="Иванов Иван, ФФ-101: failed, 1 of 9 cells off"
  opened="Hand-in: Иванов Иван" cells="series 1, measurement 1" off="mT, off" offPlace="series 2, measurement 3: Bcr"
fi

orca_begin "$lang"
program_start --check-desk --lang "$language" "$HANDINS/smirnova.magnetron" \
  "$HANDINS/petrov.magnetron" "$HANDINS/ivanov.magnetron" || exit 1
hear "$title" 20 || exit 1
trap 'echo "== all that was said"; orca_mark=0; said; orca_end; rm -rf "${made:-}"' EXIT

step() { echo "== $*"; }
step "The key typed where the keyboard starts"
hear "$key" 10 || exit 1
xdotool type --delay 150 "осень 2026"
step "The class list typed"
press_until shift+Tab "$roster" 4 || exit 1
xdotool type --delay 30 "$HANDINS/class.csv"
step "Checked"
press_until Tab "$check" 4 || exit 1
mark; press space; hear "$told" 20 || exit 1
hear "$first" 10 || exit 1
step "The rows"
mark; press Down; hear "$second" || exit 1
mark; press Down; hear "$failed" || exit 1
step "The failed one opened"
mark; press Return; focus_window "$opened" || exit 1
hear "$opened" 10 || exit 1
step "Its cells, the wrong one among them"
press_until Tab "$cells" 8 || exit 1
# The model's Bкр is its own; the wrong cell is the one said to be off, in its place.
press_until Down "$off" 9 || exit 1
hear "$offPlace" 1 || exit 1
