#!/bin/sh
# Stands in for the touch-frame driver daemon. $1: the device-tree root, $2: "/instanceid<N>".
# Makes the two FIFOs, greets with 20 bytes once the service reads, then echoes what it is sent.
root=$1
node=fpdervel${2#/instanceid}
in="$root/tmp/$node-tl-in"
out="$root/tmp/$node-tl-out"
mkfifo -m 600 "$in" "$out" || exit 1
exec 3>"$out" 4<"$in"
printf '01234567890123456789' >&3
cat <&4 >&3
