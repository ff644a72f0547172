#!/usr/bin/env bash
# Builds a throw-away SoftHSM2 token holding the test PKI's token certificate and its key (test use only).
#
#   make-test-token.sh OUTPUT_FOLDER PKI_FOLDER [USER_PIN] [SO_PIN]
#
# PKI_FOLDER is a folder made by make-test-pki.sh. Files written into OUTPUT_FOLDER:
#   softhsm2.conf    SoftHSM2 configuration whose token folder is OUTPUT_FOLDER/tokens; point the
#                    SOFTHSM2_CONF environment variable at it before loading the module
#   module.txt       path of the SoftHSM2 PKCS#11 module
# The token is labelled "QZ TESTE A3"; key and certificate share the id 01 and the label "token".
# USER_PIN defaults to 123456, SO_PIN to 12345678.
set -euo pipefail

out="${1:?usage: make-test-token.sh OUTPUT_FOLDER PKI_FOLDER [USER_PIN] [SO_PIN]}"
pki="${2:?usage: make-test-token.sh OUTPUT_FOLDER PKI_FOLDER [USER_PIN] [SO_PIN]}"
pin="${3:-123456}"
sopin="${4:-12345678}"
umask 077
mkdir -p "$out/tokens"
out="$(cd "$out" && pwd)"
pki="$(cd "$pki" && pwd)"

module=""
for m in /usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so /usr/lib/softhsm/libsofthsm2.so \
         /usr/lib/aarch64-linux-gnu/softhsm/libsofthsm2.so /usr/local/lib/softhsm/libsofthsm2.so; do
    if [ -f "$m" ]; then module="$m"; break; fi
done
[ -n "$module" ] || { echo "make-test-token.sh: SoftHSM2 module not found (package softhsm2)" >&2; exit 1; }

cat > "$out/softhsm2.conf" <<CONF
directories.tokendir = $out/tokens
objectstore.backend = file
log.level = ERROR
slots.removable = false
CONF
printf '%s\n' "$module" > "$out/module.txt"
export SOFTHSM2_CONF="$out/softhsm2.conf"

softhsm2-util --init-token --free --label "QZ TESTE A3" --pin "$pin" --so-pin "$sopin" >/dev/null
# The key goes in as PKCS#8 (non-extractable, sensitive: it never leaves the token).
openssl pkcs8 -topk8 -nocrypt -in "$pki/token.key" -out "$out/token.pk8"
softhsm2-util --import "$out/token.pk8" --token "QZ TESTE A3" --label token --id 01 --pin "$pin" >/dev/null
rm -f "$out/token.pk8"
openssl x509 -in "$pki/token.pem" -outform DER -out "$out/token.der"
pkcs11-tool --module "$module" --token-label "QZ TESTE A3" --login --pin "$pin" \
    --write-object "$out/token.der" --type cert --id 01 --label token >/dev/null
rm -f "$out/token.der"
