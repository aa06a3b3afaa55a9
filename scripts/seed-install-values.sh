#!/usr/bin/env bash
# Enters the drivers' install information of an installed prefix in the settings store; run by
# `cmake --install` (the install step of settings/CMakeLists.txt) with the build's values.
#   scripts/seed-install-values.sh [options] prefix
# "Drivers Directory" (the prefix, through which the programs find each other and their catalogues)
# and "Documentation" (the legal documents the about page opens) are entered only when none is there.
# The values of the release, each named by an option, are written while the install information
# belongs to this prefix (no settings file names another drivers directory): a non-empty value
# replaces the one there, an empty one removes it; an option not given leaves its value as it is.
#   --drivers-version TEXT     "Drivers Version"
#   --support-web ADDRESS      "Support Web Address" (the support site)
#   --support-email ADDRESS    "Support E-mail Address"
#   --support-telephone TEXT   "Support Telephone"
#   --support-postal TEXT      "Support Postal Address" (lines apart by line feeds)
#   --education ADDRESS        "Education Address"
# Everything goes to the file the store's machine scope reads: the organisation's file in the
# machine folder when that folder can be made and written, else the user's. With DESTDIR set (a
# packager's staged install) the machine folder is "$DESTDIR/etc/xdg", and nothing else is used.
set -euo pipefail

declare -A release=()
while (($#)); do
  case $1 in
    --drivers-version) release["Drivers Version"]=$2 ;;
    --support-web) release["Support Web Address"]=$2 ;;
    --support-email) release["Support E-mail Address"]=$2 ;;
    --support-telephone) release["Support Telephone"]=$2 ;;
    --support-postal) release["Support Postal Address"]=$2 ;;
    --education) release["Education Address"]=$2 ;;
    --) shift; break ;;
    -*) echo "seed-install-values.sh: unknown option '$1'" >&2; exit 2 ;;
    *) break ;;
  esac
  (($# >= 2)) || { echo "seed-install-values.sh: '$1' needs a value" >&2; exit 2; }
  shift 2
done
(($# == 1)) || { echo "usage: seed-install-values.sh [options] prefix" >&2; exit 2; }
# A prefix the install was given relative to its folder is entered as the absolute folder.
prefix=$(realpath -m -s -- "$1")

folder=${ZENTA_SETTINGS_ROOT:+$ZENTA_SETTINGS_ROOT/xdg}
folder=${folder:-${DESTDIR:-}/etc/xdg}
if ! { mkdir -p "$folder" && [[ -w $folder ]]; } 2>/dev/null; then
  if [[ -n ${DESTDIR:-} && -z ${ZENTA_SETTINGS_ROOT:-} ]]; then
    echo "seed-install-values.sh: cannot write $folder" >&2
    exit 1
  fi
  folder=${ZENTA_SETTINGS_ROOT:+$ZENTA_SETTINGS_ROOT/config}
  folder=${folder:-${XDG_CONFIG_HOME:-$HOME/.config}}
  mkdir -p "$folder"
fi
file="$folder/ZENTA Technologies.conf"
shopt -s nullglob
# The organisation's file and the programs' own files of the folder, those that exist.
existing_files() {
  local each
  for each in "$file" "$folder/ZENTA Technologies/"*.conf; do
    [[ -f $each ]] && printf '%s\0' "$each"
  done
  return 0
}

key_of() {
  echo "ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\${1// /%20}"
}

# The text as the settings files hold it: backslash, quote and control characters escaped, what
# is not ASCII as \x and its UTF-16 code units, the whole in quotes where a comma, semicolon,
# equals sign or an outer blank would otherwise change how it reads; a leading "@" doubled.
ini_text() {
  local LC_ALL=C.UTF-8 text=$1 out="" c code hex=0 quote=0 i
  [[ $text == @* ]] && text="@$text"
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    printf -v code '%d' "'$c"
    if ((hex)) && [[ $c == [0-9a-fA-F] ]]; then
      printf -v c '\\x%x' "$code"
    else
      hex=0
      case $c in
        '\' | '"') c="\\$c" ;;
        $'\n') c='\n' ;;
        $'\r') c='\r' ;;
        $'\t') c='\t' ;;
        ';' | ',' | '=') quote=1 ;;
        *)
          if ((code > 0xFFFF)); then
            printf -v c '\\x%x\\x%x' $((0xD800 + ((code - 0x10000) >> 10))) $((0xDC00 + ((code - 0x10000) & 0x3FF)))
            hex=1
          elif ((code < 0x20 || code >= 0x7F)); then
            printf -v c '\\x%x' "$code"
            hex=1
          fi ;;
      esac
    fi
    out+=$c
  done
  [[ $out == ' '* || $out == *' ' ]] && quote=1
  ((quote)) && out="\"$out\""
  printf '%s' "$out"
}

# The texts of the key in the settings files of the folder, one a line, as they stand there.
stored() {
  local files
  mapfile -d '' files < <(existing_files)
  ((${#files[@]})) || return 0
  ZB_KEY="$(key_of "$1")=" awk '
    FNR == 1 { section = 0 }
    /^\[/ { section = ($0 == "[Software]"); next }
    section && index($0, ENVIRON["ZB_KEY"]) == 1 { print substr($0, length(ENVIRON["ZB_KEY"]) + 1) }
  ' "${files[@]}"
}

# Sets the key in the organisation's file to the text (ini_text), or removes it when no text is
# given; the file is replaced whole.
write_value() {
  local temporary
  temporary=$(mktemp "$file.XXXXXX")
  if [[ -f $file ]]; then
    chmod --reference="$file" "$temporary"
  else
    chmod "$(printf '%o' $((0666 & ~$(umask))))" "$temporary"
  fi
  ZB_KEY="$(key_of "$1")=" ZB_LINE="$(key_of "$1")=${2:-}" ZB_SET=$(($# > 1)) awk '
    BEGIN { set = ENVIRON["ZB_SET"] == 1 }
    /^\[/ {
      section = ($0 == "[Software]")
      print
      if (section && set && !done) { print ENVIRON["ZB_LINE"]; done = 1 }
      next
    }
    section && index($0, ENVIRON["ZB_KEY"]) == 1 { next }
    { print }
    END { if (set && !done) { print ""; print "[Software]"; print ENVIRON["ZB_LINE"] } }
  ' "$([[ -f $file ]] && echo "$file" || echo /dev/null)" >"$temporary"
  mv "$temporary" "$file"
}

present() {
  stored "$1" | grep -q '^'
}

seed_install_value() {
  present "$1" || write_value "$1" "$(ini_text "$2")"
}
seed_install_value "Drivers Directory" "$prefix"
seed_install_value Documentation "$prefix/Documentation"

((${#release[@]})) || exit 0
owner=$(ini_text "$prefix")
others=$(stored "Drivers Directory" | grep -vxF -- "$owner" || true)
if [[ -n $others ]]; then
  echo "seed-install-values.sh: the install information names another drivers directory;" \
    "its release values are left as they are" >&2
  exit 0
fi
for name in "${!release[@]}"; do
  if [[ -n ${release[$name]} ]]; then
    write_value "$name" "$(ini_text "${release[$name]}")"
  elif present "$name"; then
    write_value "$name"
  fi
done
