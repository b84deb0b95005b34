# Sourced by the scripts that change this Debian system: installing packages, adding an
# architecture to dpkg, updating apt's package lists. Run by root they do it as they are and say
# nothing more. Anyone else gets it done through sudo, told first what and why; where sudo cannot
# be had, the script names the command to run as root and stops. Nothing else on the way to the
# program and its tests needs root: apt-get download writes into the folder it runs in, and the
# builds and the cache folder are the repository's.

# needRoot WHAT COMMAND: readies the asRoot calls that do WHAT, which tells a person what they
# do; COMMAND is what root would type to do the same. For root it does nothing. For anyone else
# it says WHAT and that sudo does it, and sudo asks for the password now if it must; where sudo
# is not installed, refuses, or must ask and there is no terminal to ask on, it says COMMAND
# instead and exits with 1.
needRoot() {
  local what=$1 command=$2 refusal
  [ "$EUID" != 0 ] || return 0
  if ! command -v sudo >/dev/null; then
    refusal="sudo is not installed"
  elif sudo -n true 2>/dev/null; then
    echo "${0##*/}: $what. That needs root: it runs through sudo." >&2
    return 0
  elif ! { : </dev/tty; } 2>/dev/null; then
    refusal="sudo wants a password and there is no terminal to ask it on"
  else
    echo "${0##*/}: $what. That needs root: it runs through sudo, which asks for your password." >&2
    sudo -v && return 0
    refusal="sudo refused"
  fi
  printf '%s: %s. That needs root, and %s. As root, run\n\n    %s\n\nand then try again.\n' \
    "${0##*/}" "$what" "$refusal" "$command" >&2
  exit 1
}

# asRoot COMMAND...: runs COMMAND as root, through sudo for anyone else (after needRoot).
asRoot() {
  if [ "$EUID" = 0 ]; then "$@"; else sudo "$@"; fi
}

# updatePackageLists WHY: apt-get update, which WHY calls for.
updatePackageLists() {
  needRoot "updating apt's package lists, $1" "apt-get update"
  asRoot apt-get update -qq
}
