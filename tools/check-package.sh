#!/usr/bin/env bash
# tools/check-package.sh <magnetron_VERSION_amd64.deb>
# Checks what an administrator gets from the Debian package: its files in their places, its
# dependencies computed, one version everywhere, the man pages in step with --help, the desktop
# entry and AppStream data valid, lintian without errors or warnings beyond those kept in
# packaging/lintian-kept. Then, as root where dpkg and apt are and MAGNETRON_INSTALL_TEST is not
# 0, installs it with apt, runs the programs from /usr/bin, asks the desktop which program opens
# a work file, purges it and checks nothing of it is left.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: tools/check-package.sh <magnetron_VERSION_amd64.deb>" >&2
  exit 2
fi
deb="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"

for tool in dpkg-deb dpkg-parsechangelog lintian appstreamcli desktop-file-validate gzip od; do
  if ! command -v "$tool" >/dev/null; then
    echo "check-package: $tool is not installed (tools/install-deps.sh installs it)" >&2
    exit 1
  fi
done

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

work="$(mktemp -d)"
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

version="$(sed -n 's/^project(magnetron VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")"
[ -n "$version" ] || { echo "check-package: no project version in CMakeLists.txt" >&2; exit 1; }

echo "Package $(basename "$deb"): contents"
[ "$(basename "$deb")" = "magnetron_${version}_amd64.deb" ] ||
  fail "the file is $(basename "$deb"), not magnetron_${version}_amd64.deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = magnetron ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the project $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
# Computed from the binaries: the libraries they link, with versions.
depends="$(field Depends)"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6charts6 libglu1-mesa; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
grep -q 'libqt6core6 (>= [0-9.]*)' <<<"$depends" ||
  fail "Depends gives no version of the Qt it was built against: $depends"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | grep -v '^$' \
  >"$work/files"
expected=(
  /usr/bin/magnetron /usr/bin/magnetron-cli
  /usr/share/magnetron/0.bmp /usr/share/magnetron/1.bmp /usr/share/magnetron/splash.jpg
  /usr/share/magnetron/tube.jpg /usr/share/magnetron/help/index.html
  /usr/share/magnetron/help/index_en.html /usr/share/magnetron/help/teacher.html
  /usr/share/applications/magnetron.desktop /usr/share/mime/packages/magnetron.xml
  /usr/share/metainfo/local.magnetron.magnetron.metainfo.xml
  /usr/share/icons/hicolor/scalable/apps/magnetron.svg
  /usr/share/man/man1/magnetron.1.gz /usr/share/man/man1/magnetron-cli.1.gz
  /usr/share/doc/magnetron/changelog.gz /usr/share/doc/magnetron/copyright)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/magnetron.png")
done
for path in "${expected[@]}"; do
  grep -qx "$path" "$work/files" || fail "$path is not in the package"
done
# Nothing outside /usr, and no developer's tool on the PATH.
if grep -v '^/usr\(/\|$\)' "$work/files" | grep -q .; then
  fail "files outside /usr: $(grep -v '^/usr\(/\|$\)' "$work/files" | tr '\n' ' ')"
fi
bins="$(grep '^/usr/bin/.' "$work/files" | sort | tr '\n' ' ')"
[ "$bins" = "/usr/bin/magnetron /usr/bin/magnetron-cli " ] || fail "programs: $bins"

# Each icon is a PNG of the size its folder names.
png_size() { od -An -j16 -N8 -tu1 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/magnetron.png"
  [ -f "$icon" ] && [ "$(png_size "$icon")" = "${size}x${size}" ] ||
    fail "the ${size}x${size} icon is $( [ -f "$icon" ] && png_size "$icon" || echo missing)"
done

echo "Package: one version, man pages in step with --help"
run_packaged() { QT_QPA_PLATFORM=offscreen "$root/usr/bin/$1" "${@:2}"; }
[ "$(run_packaged magnetron --version)" = "magnetron $version" ] ||
  fail "magnetron --version says \"$(run_packaged magnetron --version)\""
[ "$(run_packaged magnetron-cli --version)" = "magnetron-cli $version" ] ||
  fail "magnetron-cli --version says \"$(run_packaged magnetron-cli --version)\""
gzip -dc "$root/usr/share/doc/magnetron/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's newest entry is not $version"
metainfo="$root/usr/share/metainfo/local.magnetron.magnetron.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
  fail "the metainfo has no release $version"
for program in magnetron magnetron-cli; do
  page="$root/usr/share/man/man1/$program.1.gz"
  gzip -t "$page" || { fail "$page is not gzip"; continue; }
  gzip -dc "$page" >"$work/$program.1"
  grep -q "^\.TH \"\?${program^^}\"\? \"1\" \"[^\"]*\" \"$program $version\"" "$work/$program.1" ||
    fail "the $program man page is not of version $version"
  # Every long option the program lists is in its page.
  for option in $(run_packaged "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$work/$program.1" ||
      fail "the $program man page lacks $option"
  done
done
for command in $(run_packaged magnetron-cli --help | sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
  grep -qx "\.SS $command" "$work/magnetron-cli.1" || fail "the magnetron-cli page lacks $command"
done

echo "Package: desktop entry, AppStream, lintian"
desktop-file-validate "$root/usr/share/applications/magnetron.desktop" ||
  fail "desktop-file-validate rejects the entry"
appstreamcli validate-tree --no-color "$root" >"$work/appstream" 2>&1 ||
  fail "appstreamcli validate-tree: $(tr '\n' ' ' <"$work/appstream")"
grep -q '<launchable type="desktop-id">magnetron.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch magnetron.desktop"
lintian_code=0
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>"$work/lintian.err" || lintian_code=$?
# 1 is its verdict on errors, reported below; anything else is lintian failing to look.
if [ "$lintian_code" -ne 0 ] && [ "$lintian_code" -ne 1 ]; then
  fail "lintian could not check the package: $(tr '\n' ' ' <"$work/lintian.err")"
fi
kept="$(awk '!/^#/ && NF {print $1}' "$here/packaging/lintian-kept")"
while read -r severity _ tag _; do
  case "$severity" in
    E:) fail "lintian error: $tag" ;;
    W:) grep -qx "$tag" <<<"$kept" || fail "lintian warning not in packaging/lintian-kept: $tag" ;;
  esac
done <"$work/lintian"
grep '^[EW]:' "$work/lintian" || true

apt=(apt-get -y -q -o DPkg::Lock::Timeout=300 --no-install-recommends)
install_test() {
  if [ "$(id -u)" -ne 0 ] || [ "${MAGNETRON_INSTALL_TEST:-1}" = 0 ] ||
    ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
    echo "Package: install test left out (needs root, apt and MAGNETRON_INSTALL_TEST not 0)"
    return 0
  fi
  # One install test at a time on the machine; an installation of someone else's is left alone.
  local lockdir=/run/lock
  [ -d "$lockdir" ] || lockdir=/tmp
  exec {lock}>"$lockdir/magnetron-install-test.lock"
  flock "$lock"
  if dpkg-query -W -f='${Status}' magnetron 2>/dev/null | grep -q 'ok installed'; then
    echo "Package: install test left out: a magnetron package is installed here already"
    return 0
  fi
  echo "Package: install test (apt install, run from /usr/bin, apt remove --purge)"
  trap 'DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove --purge magnetron >/dev/null 2>&1; cleanup' EXIT
  if ! DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb" >"$work/apt" 2>&1; then
    fail "apt install: $(tail -5 "$work/apt" | tr '\n' ' ')"
    return 0
  fi

  local out
  out="$(/usr/bin/magnetron-cli bcrit --ua 1.13 --ra 6 --rc 3 2>&1)" ||
    fail "/usr/bin/magnetron-cli bcrit failed: $out"
  grep -q '[0-9]' <<<"$out" || fail "/usr/bin/magnetron-cli bcrit printed no number: $out"
  echo "  magnetron-cli bcrit --ua 1.13 --ra 6 --rc 3: $(tr '\n' ' ' <<<"$out")"
  out="$(QT_QPA_PLATFORM=offscreen /usr/bin/magnetron --version 2>&1)"
  [ "$out" = "magnetron $version" ] || fail "/usr/bin/magnetron --version: $out"
  echo "  magnetron --version: $out"
  [ "$(command -v magnetron-cli)" = /usr/bin/magnetron-cli ] || fail "magnetron-cli is not on the PATH"

  # The desktop's view, in a home of its own so that nobody's choices answer instead.
  local home="$work/home"
  mkdir -p "$home"
  local desktop=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share")
  out="$("${desktop[@]}" xdg-mime query default application/x-magnetron-work 2>&1)"
  [ "$out" = magnetron.desktop ] || fail "xdg-mime query default says \"$out\""
  echo "  xdg-mime query default application/x-magnetron-work: $out"
  printf '{"format":"magnetron-work","version":2}' >"$work/лабораторная.magnetron"
  # By name, as a file manager does (xdg-mime without a desktop running sniffs the content).
  out="$("${desktop[@]}" gio info -a standard::content-type "$work/лабораторная.magnetron" |
    sed -n 's/^ *standard::content-type: //p')"
  [ "$out" = application/x-magnetron-work ] || fail "a .magnetron file's type is \"$out\""
  # Started as the entry says, until its first frame is on screen (the benchmark's start-up
  # run), reading its textures from /usr/share/magnetron where strace can watch it.
  local exec
  # The entry's own command, the first Exec: the actions' (the check desk) come after it.
  exec="$(grep -m1 '^Exec=' /usr/share/applications/magnetron.desktop | sed 's/^Exec=//; s/ *%[fFuU]//g')"
  [ "$(command -v "${exec%% *}")" = /usr/bin/magnetron ] ||
    fail "the entry's Exec=$exec is not /usr/bin/magnetron"
  local trace=()
  if command -v strace >/dev/null && strace -f -qq -o /dev/null true 2>/dev/null; then
    trace=(strace -f -qq -e trace=openat -o "$work/opened")
  fi
  local code=0
  out="$("${desktop[@]}" LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "${trace[@]}" timeout 60 $exec --benchmark-startup 2>"$work/started")" || code=$?
  if [ "$code" != 0 ] || [ "$out" != first_frame ]; then
    fail "magnetron from its entry ended with $code before a frame: $(tr '\n' ' ' <"$work/started")"
  elif [ ${#trace[@]} -eq 0 ]; then
    echo "  magnetron from its entry drew its first frame (strace cannot watch its data here)"
  else
    local read_all=1
    for texture in 0.bmp 1.bmp; do
      if ! grep -q "\"/usr/share/magnetron/$texture\", O_RDONLY[^)]*) = [0-9]" "$work/opened"; then
        fail "magnetron from its entry did not read /usr/share/magnetron/$texture"
        read_all=0
      fi
    done
    [ "$read_all" = 0 ] ||
      echo "  magnetron from its entry drew its first frame with its textures from /usr/share/magnetron"
  fi

  if ! DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove --purge magnetron >"$work/apt" 2>&1; then
    fail "apt remove --purge: $(tail -5 "$work/apt" | tr '\n' ' ')"
  fi
  trap cleanup EXIT
  # Nothing of it left: its files, the type the desktop registered, the entry in the caches.
  while read -r path; do
    if [ -e "$path" ] && ! [ -d "$path" ]; then fail "$path is left after purge"; fi
  done <"$work/files"
  for dir in /usr/share/magnetron /usr/share/doc/magnetron; do
    [ ! -e "$dir" ] || fail "$dir is left after purge"
  done
  local left
  left="$(find /usr -path /usr/local -prune -o -name '*magnetron*' -print)"
  [ -z "$left" ] || fail "left under /usr after purge: $(tr '\n' ' ' <<<"$left")"
  left="$(grep -l 'magnetron' /usr/share/applications/mimeinfo.cache /usr/share/mime/globs2 \
    /usr/share/icons/hicolor/icon-theme.cache 2>/dev/null || true)"
  [ -z "$left" ] || fail "the desktop's caches still name it: $left"
  echo "  removed with apt-get remove --purge; nothing of it left under /usr"
}
install_test

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures problem(s) with $(basename "$deb")" >&2
  exit 1
fi
echo "Package $(basename "$deb") checked"
