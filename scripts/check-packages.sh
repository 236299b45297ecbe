#!/usr/bin/env bash
# Checks what the installation and each package hold, and where it lands:
#   - cmake --install --strip into a scratch prefix: the exact list of files,
#     nothing at the top of the prefix, and the installed tool runs;
#   - the Linux archive: no folder around its tree, which unpacked under a
#     prefix is the installed one;
#   - the Debian package: its contents and fields, lintian (an error fails),
#     then an install with apt as a user would do it, after which an
#     ordinary user must find and read `man quombel-extract`, in English
#     and with `man -L ja` in Japanese, and run the tool; the package is
#     removed again at the end;
#   - the Windows zip, when the MinGW-w64 cross compiler is there: the
#     program and the READMEs and licence for Windows, with CR LF.
# All but the zip hold README.md, README.ja.md, doc/report.md and the man
# pages in English and Japanese.
# Installing the Debian package needs root; as another user that part is
# skipped. Missing tools are installed with apt-get when run as root.
# Usage: scripts/check-packages.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
export LC_ALL=C # listings sort the same everywhere

fail() {
  echo "check-packages: $*" >&2
  exit 1
}
say() { echo "-- $*"; }

is_root=false
[ "$(id -u)" -eq 0 ] && is_root=true
# Another install on this machine holds dpkg's lock for a while: wait for it
# rather than fail, or leave the package installed.
apt_wait=(-o DPkg::Lock::Timeout=600)

packages=()
need() { command -v "$1" >/dev/null 2>&1 || packages+=("$2"); }
need cmake cmake
need lintian lintian
need groff groff
need dpkg-shlibdeps dpkg-dev
need man man-db
need readelf binutils
if [ "${#packages[@]}" -gt 0 ]; then
  $is_root || fail "missing: ${packages[*]} (apt-get install them)"
  say "installing: ${packages[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get "${apt_wait[@]}" update -qq
  apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
fi

scratch=$(mktemp -d)
chmod 755 "$scratch"
installed_here=false
cleanup() {
  if $installed_here; then
    say "removing the package again"
    apt-get "${apt_wait[@]}" purge -y -qq quombel-extract >/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Runs a command with its output kept aside, shown only when it fails.
quietly() {
  if ! "$@" >"$scratch/log" 2>&1; then
    cat "$scratch/log" >&2
    fail "failed: $*"
  fi
}

# Compares a listing with what it should be, showing the difference.
expect_listing() {
  local what=$1 expected=$2 actual=$3
  if [ "$expected" != "$actual" ]; then
    diff -u --label expected <(echo "$expected") --label actual <(echo "$actual") >&2 || true
    fail "$what is not as it should be"
  fi
}

say "building with the package workflow"
quietly cmake --workflow --preset package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
[ -n "$version" ] || fail "no project version in build/CMakeCache.txt"
# The version is written once, in CMakeLists.txt; the build fills it in
# everywhere else.
for file in README.md README.ja.md doc/*.md doc/quombel-extract.1 doc/ja/quombel-extract.1 \
  packaging/debian/* packaging/windows/* web/package.json; do
  ! grep -nF "$version" "$file" >&2 || fail "$file names version $version itself"
done
man_page=build/doc/quombel-extract.1
[ -f "$man_page" ] || fail "no $man_page"
! grep -n '@[A-Z_]*@' "$man_page" >&2 || fail "$man_page keeps a placeholder"
grep -q "^\.TH QUOMBEL-EXTRACT 1 .* \"quombel-extract $version\" " "$man_page" ||
  fail "the man page's .TH line does not name version $version"
grep -qF "quombel-extract $version" <(sed -n '/^\.B \\-\\-version/,/^\.PP/p' "$man_page") ||
  fail "the man page's --version entry does not print version $version"
# The Japanese page is written in UTF-8 and built into ASCII, every other
# character a groff escape, but for its NAME section, which whatis indexes
# as it is; the page says so on its first line.
man_page_ja=build/doc/ja/quombel-extract.1
[ -f "$man_page_ja" ] || fail "no $man_page_ja"
! grep -n '@[A-Z_]*@' "$man_page_ja" >&2 || fail "$man_page_ja keeps a placeholder"
head -n 1 "$man_page_ja" | grep -qF 'coding: UTF-8' || fail "$man_page_ja does not say it is UTF-8"
! sed '/^\.SH 名前$/,+1d' "$man_page_ja" | grep -nP '[^\t -~]' >&2 ||
  fail "$man_page_ja holds more than printable ASCII outside its NAME section"
grep -q "^\.TH QUOMBEL-EXTRACT 1 .* \"quombel-extract $version\" " "$man_page_ja" ||
  fail "the Japanese man page's .TH line does not name version $version"
grep -qF "\fBquombel-extract $version\fR" "$man_page_ja" ||
  fail "the Japanese man page's --version entry does not print version $version"

# What the tool prints and writes on the made-up image, to compare every
# installed copy of it with. A plain build leaves the image's maker out.
cmake --build build --target make-demo-image >/dev/null
mkdir "$scratch/reference"
(cd "$scratch/reference" && "$source_dir"/build/bin/make-demo-image demo.d88 &&
  "$source_dir"/build/bin/quombel-extract demo.d88 >../reference.out 2>../reference.err)
[ "$(find "$scratch/reference" -type f | wc -l)" -eq 25 ] || fail "the demonstration run wrote no 24 files"

# The usage line the build tree's tool prints when started by the name $1;
# an installed copy started by that name must print the same.
usage_as() {
  (exec -a "$1" "$source_dir"/build/bin/quombel-extract) 2>&1 || true
}

# Runs an installed tool on the made-up image in a folder of its own and
# compares what it prints and writes with the build tree's tool.
check_demo_run() {
  local what=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  cp "$scratch/reference/demo.d88" "$dir/"
  chmod 777 "$dir"
  local status=0
  (cd "$dir" && "$@" demo.d88 >"$dir.out" 2>"$dir.err") || status=$?
  [ "$status" -eq 0 ] || fail "$what: status $status on the demonstration image"
  cmp -s "$dir.out" "$scratch/reference.out" || fail "$what: standard output differs"
  cmp -s "$dir.err" "$scratch/reference.err" || fail "$what: standard error differs"
  diff -r "$dir" "$scratch/reference" >/dev/null || fail "$what: files differ"
}

# ---------------------------------------------------------------------------
say "cmake --install --strip into a scratch prefix"
prefix=$scratch/prefix
quietly cmake --install build --prefix "$prefix" --strip
# What lies under a prefix: every folder and file, and each file's mode.
tree_listing() {
  (cd "$1" && find . -mindepth 1 \( -type d -printf '%P/\n' \) -o -printf '%P %m\n' | sort)
}
installed_tree="\
bin/
bin/quombel-extract 755
share/
share/doc/
share/doc/quombel-extract/
share/doc/quombel-extract/LICENSE 644
share/doc/quombel-extract/README.ja.md 644
share/doc/quombel-extract/README.md 644
share/doc/quombel-extract/report.md 644
share/man/
share/man/ja/
share/man/ja/man1/
share/man/ja/man1/quombel-extract.1 644
share/man/man1/
share/man/man1/quombel-extract.1 644"
expect_listing "the installed tree" "$installed_tree" "$(tree_listing "$prefix")"
cmp -s "$prefix/share/doc/quombel-extract/README.md" README.md || fail "installed README differs"
cmp -s "$prefix/share/doc/quombel-extract/README.ja.md" README.ja.md || fail "installed README.ja.md differs"
cmp -s "$prefix/share/doc/quombel-extract/report.md" doc/report.md || fail "installed report.md differs"
cmp -s "$prefix/share/doc/quombel-extract/LICENSE" LICENSE || fail "installed LICENSE differs"
cmp -s "$prefix/share/man/man1/quombel-extract.1" "$man_page" || fail "installed man page differs"
cmp -s "$prefix/share/man/ja/man1/quombel-extract.1" "$man_page_ja" ||
  fail "installed Japanese man page differs"
sections=$(readelf -SW "$prefix/bin/quombel-extract")
! grep -Eq '\.symtab|\.debug_' <<<"$sections" || fail "the installed tool is not stripped"
status=0
"$prefix/bin/quombel-extract" >"$scratch/usage.out" 2>"$scratch/usage.err" || status=$?
[ "$status" -eq 1 ] || fail "installed tool without an argument: status $status, not 1"
[ ! -s "$scratch/usage.out" ] || fail "installed tool without an argument wrote to standard output"
[ "$(cat "$scratch/usage.err")" = "$(usage_as "$prefix/bin/quombel-extract")" ] ||
  fail "installed tool without an argument: $(cat "$scratch/usage.err")"
[ "$("$prefix/bin/quombel-extract" --version)" = "quombel-extract $version" ] ||
  fail "installed tool --version: $("$prefix/bin/quombel-extract" --version)"
check_demo_run "installed tool" "$scratch/run-prefix" "$prefix/bin/quombel-extract"
MANWIDTH=80 man --warnings=w -l "$prefix/share/man/man1/quombel-extract.1" >/dev/null 2>"$scratch/man.err"
[ ! -s "$scratch/man.err" ] || fail "man warns on the installed page: $(cat "$scratch/man.err")"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$prefix/share/man/ja/man1/quombel-extract.1" \
  >/dev/null 2>"$scratch/man.err"
[ ! -s "$scratch/man.err" ] || fail "man warns on the installed Japanese page: $(cat "$scratch/man.err")"

# ---------------------------------------------------------------------------
system=$(uname -s | tr '[:upper:]' '[:lower:]')-$(uname -m)
tgz=build/quombel-extract-$version-$system.tar.gz
say "archive $tgz"
[ -f "$tgz" ] || fail "no $tgz"
# No folder around it: unpacked under a prefix, it is the installed tree.
expect_listing "the archive" "$(sed 's/ [0-7]*$//' <<<"$installed_tree")" "$(tar -tzf "$tgz" | sort)"
mkdir "$scratch/tgz-prefix"
tar -C "$scratch/tgz-prefix" --no-same-owner -xzf "$tgz"
expect_listing "the archive unpacked under a prefix" "$installed_tree" "$(tree_listing "$scratch/tgz-prefix")"
diff -r "$scratch/tgz-prefix" "$prefix" >/dev/null || fail "the archive's files differ from the installed ones"

# ---------------------------------------------------------------------------
arch=$(dpkg --print-architecture)
deb=build/quombel-extract_${version}_$arch.deb
say "Debian package $deb"
[ -f "$deb" ] || fail "no $deb"
expect_listing "the Debian package" "\
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/quombel-extract
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/quombel-extract/
-rw-r--r-- root/root ./usr/share/doc/quombel-extract/README.ja.md.gz
-rw-r--r-- root/root ./usr/share/doc/quombel-extract/README.md.gz
-rw-r--r-- root/root ./usr/share/doc/quombel-extract/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quombel-extract/copyright
-rw-r--r-- root/root ./usr/share/doc/quombel-extract/report.md.gz
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/ja/
drwxr-xr-x root/root ./usr/share/man/ja/man1/
-rw-r--r-- root/root ./usr/share/man/ja/man1/quombel-extract.1.gz
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/quombel-extract.1.gz" \
  "$(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' | sort -k3)"
for field in Package:quombel-extract Version:"$version" Architecture:"$arch"; do
  [ "$(dpkg-deb -f "$deb" "${field%%:*}")" = "${field#*:}" ] ||
    fail "field ${field%%:*} is $(dpkg-deb -f "$deb" "${field%%:*}"), not ${field#*:}"
done
depends=$(dpkg-deb -f "$deb" Depends)
# The checksum and XML libraries are opened only when an option needs them,
# so the binary does not name them: the package does.
[[ $depends == "libgcrypt20 (>= 1.10), libxml2 (>= 2.9), libc6 "* ]] || fail "Depends: $depends"

unpacked=$scratch/deb
dpkg-deb -x "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/quombel-extract
for gz in "$unpacked"/usr/share/man/man1/quombel-extract.1.gz \
  "$unpacked"/usr/share/man/ja/man1/quombel-extract.1.gz "$doc"/README.md.gz "$doc"/README.ja.md.gz \
  "$doc"/report.md.gz "$doc"/changelog.gz; do
  # gzip -n: no file name and no time stamp in the header.
  [ "$(od -An -tx1 -N8 "$gz" | tr -d ' \n')" = 1f8b080000000000 ] ||
    fail "${gz#"$unpacked"} carries a name or a time stamp"
done
zcat "$unpacked"/usr/share/man/man1/quombel-extract.1.gz | cmp -s - "$man_page" ||
  fail "the packaged man page differs from $man_page"
zcat "$unpacked"/usr/share/man/ja/man1/quombel-extract.1.gz | cmp -s - "$man_page_ja" ||
  fail "the packaged Japanese man page differs from $man_page_ja"
zcat "$doc"/README.md.gz | cmp -s - README.md || fail "the packaged README differs"
zcat "$doc"/README.ja.md.gz | cmp -s - README.ja.md || fail "the packaged README.ja.md differs"
zcat "$doc"/report.md.gz | cmp -s - doc/report.md || fail "the packaged report.md differs"
changelog=$(zcat "$doc"/changelog.gz)
[[ $changelog == "quombel-extract ($version) "* ]] || fail "the changelog's latest entry is not version $version"
if ! grep -q '^License: Expat$' "$doc"/copyright ||
  ! grep -qF "$(sed -n '/^Permission/p' LICENSE)" "$doc"/copyright; then
  fail "the copyright file does not hold the licence"
fi

# lintian as an ordinary user where it can; it needs only to read the file.
cp "$deb" "$scratch/"
chmod 644 "$scratch/${deb##*/}"
lintian_as=()
$is_root && command -v runuser >/dev/null && lintian_as=(runuser -u nobody --)
if ! "${lintian_as[@]}" env HOME="$scratch" lintian --display-info --fail-on error "$scratch/${deb##*/}" >"$scratch/lintian" 2>&1; then
  cat "$scratch/lintian" >&2
  fail "lintian reports errors"
fi
if [ -s "$scratch/lintian" ]; then
  echo "lintian (no errors):"
  grep -E '^[EWIP]:' "$scratch/lintian" | sed 's/^/  /' || true
fi

# ---------------------------------------------------------------------------
if ! $is_root; then
  say "not root: the Debian package is not installed"
else
  state=$(dpkg-query -W -f='${db:Status-Status}' quombel-extract 2>/dev/null || true)
  if [ -n "$state" ] && [ "$state" != not-installed ]; then
    fail "quombel-extract is already installed here ($state); remove it first"
  fi

  # Minimal container images often tell dpkg to leave out manual pages or
  # documentation. Then a user of this machine would not get the man page;
  # say so, and let this one install keep the files without touching the
  # system's configuration.
  filters=()
  shopt -s nullglob
  for cfg in /etc/dpkg/dpkg.cfg.d/* /etc/dpkg/dpkg.cfg; do
    [ -f "$cfg" ] || continue
    while read -r line; do
      case $line in
        path-exclude* | path-include*) ;;
        *) continue ;;
      esac
      kind=${line%%[= ]*}
      pattern=${line#"$kind"}
      pattern=${pattern#[= ]}
      filters+=("${kind#path-} $pattern $cfg")
    done <"$cfg"
  done
  shopt -u nullglob
  apt_options=()
  while read -r path; do
    verdict=include
    source=
    for filter in "${filters[@]}"; do
      read -r kind pattern cfg <<<"$filter"
      # shellcheck disable=SC2053  # a dpkg filter is a glob
      if [[ $path == $pattern ]]; then
        verdict=$kind
        source="$pattern in $cfg"
      fi
    done
    if [ "$verdict" = exclude ]; then
      echo "note: this machine's dpkg leaves out $path ($source);" \
        "installing it for this check only, the configuration is unchanged"
      apt_options+=(-o "DPkg::Options::=--path-include=$path")
    fi
  done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')

  truename=$(dpkg-divert --truename /usr/bin/man)
  [ "$truename" = /usr/bin/man ] ||
    fail "man is replaced on this machine (diverted to $truename, a minimised system)"

  say "apt-get install ./${deb##*/}"
  installed_here=true
  DEBIAN_FRONTEND=noninteractive quietly apt-get "${apt_wait[@]}" install -y --no-install-recommends \
    "${apt_options[@]}" "$scratch/${deb##*/}"
  while read -r path; do
    [ -f "$path" ] || fail "$path is not on the disk after the install"
  done < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
  [ "$(command -v quombel-extract)" = /usr/bin/quombel-extract ] || fail "quombel-extract is not on the PATH"

  # As an ordinary user, with a clean environment and a UTF-8 or plain locale.
  as_user() {
    local locale=$1
    shift
    runuser -u nobody -- env -i PATH=/usr/bin:/bin HOME=/nonexistent LANG="$locale" MANWIDTH=80 "$@"
  }
  where=$(as_user C.UTF-8 man -w quombel-extract)
  [ "$where" = /usr/share/man/man1/quombel-extract.1.gz ] || fail "man -w quombel-extract: $where"
  for locale in C.UTF-8 C; do
    as_user "$locale" man --warnings=w quombel-extract >"$scratch/man.out" 2>"$scratch/man.err" ||
      fail "man quombel-extract fails for an ordinary user ($locale)"
    [ ! -s "$scratch/man.err" ] || fail "man quombel-extract warns ($locale): $(cat "$scratch/man.err")"
    grep -q '^NAME' "$scratch/man.out" || fail "man quombel-extract shows no page ($locale)"
  done
  grep -qF 'DISK 1 (MASTER DISK) を認識しました.' <(as_user C.UTF-8 man quombel-extract) ||
    fail "the man page shows no Japanese on a UTF-8 locale"

  # The Japanese page: for man -L ja, and under a Japanese locale where one
  # is installed here.
  where=$(as_user C.UTF-8 man -L ja -w quombel-extract)
  [ "$where" = /usr/share/man/ja/man1/quombel-extract.1.gz ] || fail "man -L ja -w quombel-extract: $where"
  japanese=(C.UTF-8)
  if locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    japanese+=(ja_JP.UTF-8)
  else
    echo "note: no ja_JP.UTF-8 locale here; the Japanese page is read with man -L ja only"
  fi
  for locale in "${japanese[@]}"; do
    language=()
    [ "$locale" = ja_JP.UTF-8 ] || language=(-L ja)
    as_user "$locale" man --warnings=w "${language[@]}" quombel-extract >"$scratch/man.out" \
      2>"$scratch/man.err" || fail "man ${language[*]} quombel-extract fails for an ordinary user ($locale)"
    [ ! -s "$scratch/man.err" ] ||
      fail "man ${language[*]} quombel-extract warns ($locale): $(cat "$scratch/man.err")"
    for text in '名前' '終了ステータス' 'DISK 1 (MASTER DISK) を認識しました.'; do
      grep -qF "$text" "$scratch/man.out" ||
        fail "man ${language[*]} quombel-extract ($locale) shows no Japanese page: no $text"
    done
  done

  status=0
  as_user C.UTF-8 quombel-extract >"$scratch/usage.out" 2>"$scratch/usage.err" || status=$?
  if [ "$status" -ne 1 ] || [ "$(cat "$scratch/usage.err")" != "$(usage_as quombel-extract)" ]; then
    fail "packaged tool without an argument: status $status, $(cat "$scratch/usage.err")"
  fi
  [ "$(as_user C.UTF-8 quombel-extract --version)" = "quombel-extract $version" ] ||
    fail "packaged tool --version: $(as_user C.UTF-8 quombel-extract --version)"
  check_demo_run "packaged tool, ordinary user" "$scratch/run-deb" \
    runuser -u nobody -- env -i PATH=/usr/bin:/bin quombel-extract
  # The libraries the package depends on are there for the options that
  # load them: a DAT written, then the run checked against it.
  mkdir -p "$scratch/run-dat"
  cp "$scratch/reference/demo.d88" "$scratch/run-dat/"
  chmod 777 "$scratch/run-dat"
  # (Into a file, not a pipe that grep -q may close before the tool is done.)
  (cd "$scratch/run-dat" && as_user C.UTF-8 quombel-extract --write-dat run.dat demo.d88 >/dev/null 2>&1 &&
    as_user C.UTF-8 quombel-extract --verify run.dat demo.d88 >/dev/null 2>"$scratch/run-dat.err") ||
    fail "packaged tool: --write-dat or --verify fails: $(cat "$scratch/run-dat.err" 2>/dev/null)"
  grep -qF 'All 24 files match the known-good set demo of run.dat.' "$scratch/run-dat.err" ||
    fail "packaged tool: --verify does not match its own DAT: $(cat "$scratch/run-dat.err")"

  say "apt-get purge quombel-extract"
  DEBIAN_FRONTEND=noninteractive quietly apt-get "${apt_wait[@]}" purge -y quombel-extract
  installed_here=false
  for path in /usr/bin/quombel-extract /usr/share/doc/quombel-extract /usr/share/man/man1/quombel-extract.1.gz \
    /usr/share/man/ja/man1/quombel-extract.1.gz; do
    [ ! -e "$path" ] || fail "$path is left after the package is removed"
  done
fi

# ---------------------------------------------------------------------------
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  zip=build-windows/quombel-extract-$version-windows-x86_64.zip
  say "Windows zip $zip"
  quietly cmake --workflow --preset windows-package
  top=quombel-extract-$version-windows-x86_64
  expect_listing "the Windows zip" "\
$top/LICENSE.txt
$top/README.ja.txt
$top/README.txt
$top/quombel-extract.exe
$top/report.md" "$(cmake -E tar tf "$zip" | sort)"
  mkdir "$scratch/zip"
  (cd "$scratch/zip" && cmake -E tar xf "$source_dir/$zip")
  # Text files for Notepad: CR LF line ends, and the READMEs, which hold
  # Japanese, in UTF-8 with a byte order mark; the version filled in.
  for_windows() {
    local bom=$1 source=$2
    $bom && printf '\xef\xbb\xbf'
    sed -e "s/@PROJECT_VERSION@/$version/g" -e 's/$/\r/' "$source"
  }
  for readme in README.txt README.ja.txt; do
    cmp -s "$scratch/zip/$top/$readme" <(for_windows true "packaging/windows/$readme") ||
      fail "the zip's $readme is not packaging/windows/$readme with CR LF line ends"
  done
  lines=$(wc -l <"$scratch/zip/$top/README.txt")
  if [ "$lines" -eq 0 ] || [ "$(grep -c $'\r$' "$scratch/zip/$top/README.txt")" -ne "$lines" ]; then
    fail "the zip's README.txt has lines that do not end in CR LF"
  fi
  grep -qF "Version $version." "$scratch/zip/$top/README.txt" || fail "the zip's README.txt names no version"
  cmp -s "$scratch/zip/$top/LICENSE.txt" <(for_windows false LICENSE) ||
    fail "the zip's LICENSE.txt is not LICENSE with CR LF line ends"
  cmp -s "$scratch/zip/$top/report.md" doc/report.md || fail "the zip's report.md differs"
  [ "$(head -c 2 "$scratch/zip/$top/quombel-extract.exe")" = MZ ] ||
    fail "the zip's quombel-extract.exe is no Windows program"
else
  say "no MinGW-w64 cross compiler: the Windows zip is not checked"
fi

say "packages are as they should be"
