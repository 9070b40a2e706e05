#!/bin/bash
# Installs the Debian 12 packages that are missing (run as root):
#   install-deps.sh          everything: native, Windows and test packages
#   install-deps.sh native   only the native build's (the main job)
# The lists are scripts/packages-<need>.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if (($#)); then needs=("$@"); else needs=(native windows test); fi
wanted=()
for need in "${needs[@]}"; do
    list="$here/packages-$need.txt"
    [[ -f "$list" ]] || { echo "install-deps.sh: no package list $list" >&2; exit 2; }
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -v '^\s*#' "$list" | grep -v '^\s*$')
done
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    # The native build needs no recommended extras; Wine needs its fonts.
    extra=()
    [[ "${needs[*]}" == "native" ]] && extra=(--no-install-recommends)
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${extra[@]}" "${missing[@]}" >/dev/null
fi
