#!/usr/bin/env bash
# Enters the drivers' install information of an installed prefix in the settings store, each value
# only when none is there: "Drivers Directory" (the prefix, through which the programs find each
# other and their catalogues) and "Documentation" (the legal documents the about page opens).
# Both go to the file the store's machine scope reads: the organisation's file in the machine
# folder when that folder can be made and written, else the user's.
#   scripts/seed-install-values.sh prefix
set -euo pipefail
prefix=$1

folder=${ZENTA_SETTINGS_ROOT:+$ZENTA_SETTINGS_ROOT/xdg}
folder=${folder:-/etc/xdg}
if ! { mkdir -p "$folder" && [[ -w $folder ]]; } 2>/dev/null; then
  folder=${ZENTA_SETTINGS_ROOT:+$ZENTA_SETTINGS_ROOT/config}
  folder=${folder:-${XDG_CONFIG_HOME:-$HOME/.config}}
  mkdir -p "$folder"
fi
file="$folder/ZENTA Technologies.conf"

seed_install_value() {
  local key="ZENTA%20Technologies\\ZENTA%20Board%20Drivers\\Install%20Information\\${1// /%20}"
  grep -qsF "$key=" "$file" "$folder/ZENTA Technologies/"*.conf && return 0
  if [[ -f $file ]] && grep -qx '\[Software\]' "$file"; then
    local line="$key=$2"
    sed -i "/^\[Software\]\$/a ${line//\\/\\\\}" "$file"
  else
    printf '\n[Software]\n%s=%s\n' "$key" "$2" >>"$file"
  fi
}
seed_install_value "Drivers Directory" "$prefix"
seed_install_value Documentation "$prefix/Documentation"
