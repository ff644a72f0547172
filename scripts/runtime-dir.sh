# Sourced by the scripts: without a session (a container, ssh, su, CI) there is
# no XDG_RUNTIME_DIR, and Qt would print a warning for every program and tool
# it starts. The same private folder Qt would fall back to is set instead: the
# user's own, readable by him only (the embedded database engine keeps its
# lock files there).
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -un)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
