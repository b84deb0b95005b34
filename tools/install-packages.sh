#!/usr/bin/env bash
# Installs those of the Debian packages named that are not installed yet, without their
# recommendations:
#
#   tools/install-packages.sh PACKAGE...
#
# apt's package lists are brought up to date (apt-get update) only when apt cannot install the
# packages from the lists at hand: none yet, or lists so old that the files they name are gone.
# Someone who is not root installs through sudo (as-root.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/as-root.sh"
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
needRoot "installing the missing Debian packages ${missing[*]}" \
  "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
install() {
  asRoot env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}
install 2>/dev/null || { asRoot apt-get update -qq && install; }
