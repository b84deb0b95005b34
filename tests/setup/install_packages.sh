#!/usr/bin/env bash
# Runs tools/install-packages.sh a b c d without a terminal, as a user who is not root (nobody,
# when this runs as root), on a PATH that holds bash, dirname, env, grep and stand-ins for
# dpkg-query, apt-get and sudo that record their calls: what it installs, through what, and what
# it says.
#
#   install_packages.sh SOURCE
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/tools" "$work/bin" "$work/sudo" "$work/state"
cp "$source/tools/install-packages.sh" "$source/tools/as-root.sh" "$work/tools/"
for tool in bash dirname env grep; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# The stand-ins keep their state in STATE: installed names the installed packages, lists is
# "stale" until an update, sudo is "password" when sudo asks for one.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE
grep -qx -- "$3" "$STATE/installed" && printf 'install ok installed'
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STATE/calls"
case $1 in
  update) echo fresh >"$STATE/lists" ;;
  install) [ "$(<"$STATE/lists")" = fresh ] || { echo "E: lists too old" >&2; exit 100; } ;;
esac
STUB
cat >"$work/sudo/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo $*" >>"$STATE/calls"
case $1 in
  -n) [ "$(<"$STATE/sudo")" != password ]; exit ;;
  -v) exit 0 ;;
esac
exec "$@"
STUB
chmod 755 "$work/bin/dpkg-query" "$work/bin/apt-get" "$work/sudo/sudo"

failures=0
# check NAME USER INSTALLED SUDO LISTS STATUS CALLS MESSAGE: runs the script as USER (root, or
# anyone else) with the packages INSTALLED, SUDO "none", "nopassword" or "password" and apt's
# LISTS "fresh" or "stale"; it must exit with STATUS after the CALLS (one a line), having written
# MESSAGE on standard error and nothing on standard output.
check() {
  local name=$1 user=$2 installed=$3 sudo=$4 lists=$5 status=$6 calls=$7 message=$8
  local path=$work/bin:$work/sudo as=() got=0
  if [ "$user" = root ]; then
    [ "$EUID" = 0 ] || { echo "skipped, not root: $name"; return; }
  elif [ "$EUID" = 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  [ "$sudo" != none ] || path=$work/bin
  tr ' ' '\n' <<<"$installed" >"$work/state/installed"
  echo "$lists" >"$work/state/lists"
  echo "$sudo" >"$work/state/sudo"
  : >"$work/state/calls"
  chmod -R a+rwX "$work/state"
  (cd "$work" && setsid -w "${as[@]}" env -i PATH="$path" STATE="$work/state" "$work/bin/bash" \
    "$work/tools/install-packages.sh" a b c d) >"$work/out" 2>"$work/err" || got=$?
  local problems=()
  [ "$got" = "$status" ] || problems+=("exit code $got, not $status")
  [ "$(<"$work/state/calls")" = "$calls" ] ||
    problems+=("calls:" "$(<"$work/state/calls")" "instead of:" "$calls")
  [ "$(<"$work/err")" = "$message" ] ||
    problems+=("standard error:" "$(<"$work/err")" "instead of:" "$message")
  [ ! -s "$work/out" ] || problems+=("standard output:" "$(<"$work/out")")
  if [ ${#problems[@]} = 0 ]; then
    echo "ok: $name"
  else
    printf 'FAILED: %s\n' "$name"
    printf '  %s\n' "${problems[@]}"
    failures=$((failures + 1))
  fi
}

install='apt-get install -y -qq --no-install-recommends'
sudoInstall="sudo env DEBIAN_FRONTEND=noninteractive $install"
asRoot="apt-get update && apt-get install --no-install-recommends"

check "nothing missing: no sudo, no word" user "a b c d" nopassword fresh 0 "" ""

check "missing, sudo without a password" user "a c" nopassword fresh 0 "\
sudo -n true
$sudoInstall b d
$install b d" "\
install-packages.sh: installing the missing Debian packages b d. That needs root: it runs \
through sudo."

check "missing, lists too old: the update through sudo too" user "a b c" nopassword stale 0 "\
sudo -n true
$sudoInstall d
$install d
sudo apt-get update -qq
apt-get update -qq
$sudoInstall d
$install d" "\
install-packages.sh: installing the missing Debian packages d. That needs root: it runs \
through sudo."

check "missing, sudo wants a password and there is no terminal" user "a" password fresh 1 "\
sudo -n true" "\
install-packages.sh: installing the missing Debian packages b c d. That needs root, and sudo wants \
a password and there is no terminal to ask it on. As root, run

    $asRoot b c d

and then try again."

check "missing, no sudo" user "" none fresh 1 "" "\
install-packages.sh: installing the missing Debian packages a b c d. That needs root, and sudo \
is not installed. As root, run

    $asRoot a b c d

and then try again."

check "missing, as root: apt-get itself, no word" root "b" nopassword stale 0 "\
$install a c d
apt-get update -qq
$install a c d" ""

[ $failures = 0 ]
