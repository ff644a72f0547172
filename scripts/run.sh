#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database when it is
# missing and starts the program on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
demo="${ESOCIAL_DEMO_DIR:-$root/demo}"
mkdir -p "$demo"
if [ ! -f "$demo/PALUM.GDB" ]; then
    echo "Criando o banco de demonstração em $demo/PALUM.GDB"
    "$build/tools/dbbuilder/esocial-dbbuilder" --demo "$demo/PALUM.GDB"
fi
export ESOCIAL_BASE_DIR="$demo"
if [ -d "$root/../shared/schemas/eSocial" ]; then
    export ESOCIAL_SCHEMAS_DIR="$(cd "$root/../shared/schemas/eSocial" && pwd)"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Não há tela disponível (DISPLAY vazio). Para executar sem tela use:"
    echo "  xvfb-run -a $0"
    exit 1
fi
exec "$build/app/esocial" --database "$demo/PALUM.GDB"
