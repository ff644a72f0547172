#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
# Works as root (a minimal Debian 12 has no sudo) or through sudo; does nothing
# when everything is there.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/install-group.sh"
mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Faltam pacotes (${missing[*]}) e o sudo não está instalado." >&2
        echo "Rode uma vez como root: su -c '$here/install-deps.sh'" >&2
        exit 1
    fi
    sudo_cmd=(sudo)
fi
echo "Instalando pacotes: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
