# Sourced by scripts/test.sh: starts a Firebird 3 server from Debian's binaries
# on 127.0.0.1 as the current user (root or not), with every file of its own in
# a temporary folder that user owns, and no system service. Exports
# ESOCIAL_FB_SERVER ("127.0.0.1/<port>") and ESOCIAL_FB_PASSWORD.
fbserver_start() {
    local fbroot=/usr/lib/x86_64-linux-gnu/firebird/3.0
    if [ ! -x /usr/sbin/firebird ] || [ ! -d "$fbroot" ]; then
        echo "Firebird server binaries not found; remote database tests will be skipped" >&2
        return 0
    fi
    FB_TMP="$(mktemp -d "${TMPDIR:-/tmp}/esocial-fbserver.XXXXXX")"
    local port
    port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
    mkdir -p "$FB_TMP/root" "$FB_TMP/lock" "$FB_TMP/tmp" "$FB_TMP/data"
    # intl and plugins are copied: through links the server loads the modules
    # but then finds no character set of fbintl ("CHARACTER SET WIN1252 is not installed").
    for item in intl plugins; do
        cp -rL "$fbroot/$item" "$FB_TMP/root/$item"
    done
    for item in lib UDF firebird.msg; do
        [ -e "$fbroot/$item" ] && ln -s "$fbroot/$item" "$FB_TMP/root/$item"
    done
    [ -e "$FB_TMP/root/firebird.msg" ] || { [ -e /usr/share/firebird/3.0/firebird.msg ] && ln -s /usr/share/firebird/3.0/firebird.msg "$FB_TMP/root/firebird.msg"; }
    ESOCIAL_FB_PASSWORD="${ESOCIAL_FB_PASSWORD:-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')}"
    cat > "$FB_TMP/root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_TMP/security3.fdb
ServerMode = Super
AuthServer = Srp, Legacy_Auth
AuthClient = Srp, Legacy_Auth
UserManager = Srp
WireCrypt = Enabled
CONF
    cat > "$FB_TMP/root/databases.conf" <<CONF
security.db = $FB_TMP/security3.fdb
CONF
    if [ -e "$fbroot/plugins.conf" ]; then cp "$fbroot/plugins.conf" "$FB_TMP/root/plugins.conf"; else : > "$FB_TMP/root/plugins.conf"; fi
    export FIREBIRD="$FB_TMP/root" FIREBIRD_LOCK="$FB_TMP/lock" FIREBIRD_TMP="$FB_TMP/tmp"
    # A security database of its own (the system's is readable by the firebird
    # group only), created through the embedded engine with its SYSDBA password.
    printf "create database '%s' user SYSDBA;\ncreate user SYSDBA password '%s';\ncommit;\n" \
        "$FB_TMP/security3.fdb" "$ESOCIAL_FB_PASSWORD" | isql-fb -q >/dev/null
    chmod 600 "$FB_TMP/security3.fdb"
    /usr/sbin/firebird >"$FB_TMP/server.log" 2>&1 &
    FB_PID=$!
    unset FIREBIRD FIREBIRD_LOCK FIREBIRD_TMP
    local i
    for i in $(seq 1 50); do
        if python3 -c "import socket,sys; s=socket.socket(); sys.exit(0 if s.connect_ex(('127.0.0.1',$port))==0 else 1)"; then
            break
        fi
        sleep 0.2
    done
    export ESOCIAL_FB_SERVER="127.0.0.1/$port" ESOCIAL_FB_PASSWORD ESOCIAL_FB_DATA="$FB_TMP/data"
    echo "Firebird server for tests on 127.0.0.1:$port (pid $FB_PID)"
}

fbserver_stop() {
    if [ -n "${FB_PID:-}" ]; then
        kill "$FB_PID" 2>/dev/null || true
        # Now and then the server takes the signal and stays: its databases
        # are the tests' throwaway copies, so after ten seconds it is killed.
        local i
        for i in $(seq 50); do
            kill -0 "$FB_PID" 2>/dev/null || break
            sleep 0.2
        done
        kill -KILL "$FB_PID" 2>/dev/null || true
        wait "$FB_PID" 2>/dev/null || true
        FB_PID=
    fi
    [ -n "${FB_TMP:-}" ] && rm -rf "$FB_TMP"
    return 0
}
