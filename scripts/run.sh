#!/usr/bin/env bash
# Installs what is missing (as root, or through sudo: the only step that needs
# root), builds the program and the database builder (no test, no benchmark),
# creates the demo database when it is missing and starts the program on it, as
# the user who runs it.
#
# The demo is an installation of its own in demo/: its base folder (key file,
# documents, logs) and its system-scope settings (demo/sistema, first in
# XDG_CONFIG_DIRS). When ../shared/schemas/eSocial exists, its schema folders
# point there, so the program validates against the official schemas.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" esocial esocial-dbbuilder
# shellcheck source=/dev/null
source "$root/scripts/runtime-dir.sh"
build="${ESOCIAL_BUILD_DIR:-$root/build}"
demo="${ESOCIAL_DEMO_DIR:-$root/demo}"
mkdir -p "$demo"
if [ ! -f "$demo/PALUM.GDB" ]; then
    echo "Criando o banco de demonstração em $demo/PALUM.GDB"
    # Built under a temporary name and renamed when complete.
    "$build/tools/dbbuilder/esocial-dbbuilder" --demo "$demo/PALUM.GDB"
fi
export ESOCIAL_BASE_DIR="$demo"

sistema="$demo/sistema"
mkdir -p "$sistema/QzTech"
ini="$sistema/QzTech/eSocial.ini"
touch "$ini"
python3 - "$ini" "$root/../shared/schemas/eSocial" <<'PY'
import configparser, os, sys
ini, shared = sys.argv[1], sys.argv[2]
cfg = configparser.RawConfigParser()
cfg.optionxform = str
cfg.read(ini)
section = "Instalacao"
if os.path.isdir(shared):
    folder = os.path.realpath(shared)
    if not cfg.has_section(section):
        cfg.add_section(section)
    cfg.set(section, "SchemasOficial", folder)
    cfg.set(section, "SchemasRestrita", folder)
elif cfg.has_section(section):
    cfg.remove_option(section, "SchemasOficial")
    cfg.remove_option(section, "SchemasRestrita")
with open(ini, "w") as f:
    cfg.write(f, space_around_delimiters=False)
PY
export XDG_CONFIG_DIRS="$sistema:${XDG_CONFIG_DIRS:-/etc/xdg}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Não há tela disponível (DISPLAY vazio). Para executar sem tela use:"
    echo "  xvfb-run -a $0"
    exit 1
fi
echo "O programa abre na tela ${DISPLAY:-$WAYLAND_DISPLAY} e espera pelo login."
exec "$build/app/esocial" --database "$demo/PALUM.GDB"
