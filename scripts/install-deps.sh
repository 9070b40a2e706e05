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
    # Only what the lists name and what it depends on: a recommended extra
    # that a build or a test needs (Wine's fonts) is named in a list.
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
