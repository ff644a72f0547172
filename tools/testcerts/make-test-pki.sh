#!/usr/bin/env bash
# Builds a throw-away test PKI into a folder (test use only; nothing here is ever a real certificate).
#
#   make-test-pki.sh OUTPUT_FOLDER [PFX_PASSWORD]
#
# Files written (PEM unless said):
#   ca.pem ca.key                     test certification authority ("AC TESTE QZ RFB v5")
#   server.pem server.key             TLS server certificate for 127.0.0.1 (SAN IP:127.0.0.1, DNS:localhost)
#   misnamed-server.pem .key          TLS server certificate of the test authority for another name
#                                     (SAN DNS:outro.servidor.teste only): a client on 127.0.0.1 refuses it
#   other-ca.pem                      a second authority nobody trusts
#   other-server.pem other-server.key TLS server certificate for 127.0.0.1 issued by other-ca
#   client.pem client.key client.p12  ICP-Brasil-like e-CNPJ certificate, PKCS#12 with AES-256 (modern)
#   client-legacy.p12                 the same certificate and key, PKCS#12 with RC2-40 / 3DES (legacy)
#   cpf.pem cpf.p12                   ICP-Brasil-like e-CPF certificate (otherName 2.16.76.1.3.1)
#   utf8.pem utf8.p12                 e-CNPJ with a non-ASCII name and no number in it, whose otherName
#                                     values are UTF8String instead of OCTET STRING
#   expired.pem expired.p12           e-CNPJ certificate that expired in 2021
#   stranger.pem stranger.p12         e-CNPJ certificate issued by other-ca (a server trusting ca.pem refuses it)
#   token.pem token.key               e-CNPJ A3 certificate whose key make-test-token.sh puts on a test token; its
#                                     serial starts with a set high bit (a zero byte leads its DER encoding)
#   serials.txt                       "name=SERIALHEX" per certificate (upper-case hexadecimal)
# Every PKCS#12 file is protected by PFX_PASSWORD (default "1234").
set -euo pipefail

out="${1:?usage: make-test-pki.sh OUTPUT_FOLDER [PFX_PASSWORD]}"
pass="${2:-1234}"
mkdir -p "$out"
cd "$out"
umask 077

cnpj="11222333000181"
cpf="12345678909"
# Responsible person of an e-CNPJ: birth date (ddmmyyyy), CPF, NIS, RG, issuer of the RG.
responsavel="01011980${cpf}000000000000000000000000000SSPSP"

cat > openssl.cnf <<'EOF'
[ ca ]
default_ca = testca

[ testca ]
dir = .
database = ./index.txt
serial = ./serial
new_certs_dir = ./issued
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = none
email_in_dn = no

[ anything ]
countryName = optional
stateOrProvinceName = optional
localityName = optional
organizationName = optional
organizationalUnitName = optional
commonName = supplied

[ req ]
distinguished_name = dn
prompt = no
[ dn ]
CN = unused

[ v3_ca ]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash

[ server ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost

[ misnamed_server ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = DNS:outro.servidor.teste

[ ecnpj ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectAltName = @ecnpj_san

[ ecpf ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth, emailProtection
subjectAltName = @ecpf_san

[ ecnpj_utf8 ]
basicConstraints = CA:false
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment
extendedKeyUsage = clientAuth
subjectAltName = @ecnpj_utf8_san
EOF
cat >> openssl.cnf <<EOF

[ ecnpj_san ]
otherName.0 = 2.16.76.1.3.4;OCTETSTRING:${responsavel}
otherName.1 = 2.16.76.1.3.2;OCTETSTRING:RESPONSAVEL TESTE
otherName.2 = 2.16.76.1.3.3;OCTETSTRING:${cnpj}
otherName.3 = 2.16.76.1.3.7;OCTETSTRING:000000000000
email.0 = teste@example.com

[ ecpf_san ]
otherName.0 = 2.16.76.1.3.1;OCTETSTRING:01011980${cpf}000000000000000000000000000SSPSP
otherName.1 = 2.16.76.1.3.6;OCTETSTRING:000000000000
otherName.2 = 2.16.76.1.3.5;OCTETSTRING:0000000000000000000
email.0 = pessoa@example.com

[ ecnpj_utf8_san ]
otherName.0 = 2.16.76.1.3.4;UTF8:${responsavel}
otherName.1 = 2.16.76.1.3.3;UTF8:${cnpj}
EOF

rm -rf issued index.txt index.txt.attr
mkdir -p issued
: > index.txt
: > serials.txt

newkey() { openssl genrsa -out "$1" 2048 2>/dev/null; }

# issue NAME SUBJECT EXTENSION SERIALHEX CA_CERT CA_KEY [START END]
issue() {
    local name="$1" subj="$2" ext="$3" serial="$4" cacert="$5" cakey="$6"
    local start="${7:-}" end="${8:-}"
    [ -f "$name.key" ] || newkey "$name.key"
    openssl req -new -config openssl.cnf -key "$name.key" -subj "$subj" -utf8 -out "$name.csr"
    printf '%s\n' "$serial" > serial
    local dates=(-days 3650)
    if [ -n "$start" ]; then dates=(-startdate "$start" -enddate "$end"); fi
    openssl ca -batch -config openssl.cnf -cert "$cacert" -keyfile "$cakey" -extfile openssl.cnf \
        -extensions "$ext" -in "$name.csr" -out "$name.pem" -notext -utf8 -preserveDN "${dates[@]}" 2>/dev/null
    rm -f "$name.csr"
    printf '%s=%s\n' "$name" "$(openssl x509 -in "$name.pem" -noout -serial | cut -d= -f2)" >> serials.txt
}

selfsign() {
    local name="$1" subj="$2"
    newkey "$name.key"
    openssl req -new -x509 -config openssl.cnf -key "$name.key" -subj "$subj" -utf8 -days 3650 \
        -extensions v3_ca -out "$name.pem" -set_serial 0x01
}

selfsign ca "/C=BR/O=ICP-Brasil/OU=Autoridade Certificadora de Teste/CN=AC TESTE QZ RFB v5"
selfsign other-ca "/C=BR/O=Outra AC/CN=AC DESCONHECIDA"

issue server "/C=BR/O=Teste/CN=127.0.0.1" server 5E4701 ca.pem ca.key
issue other-server "/C=BR/O=Outra/CN=127.0.0.1" server 5E4702 other-ca.pem other-ca.key
issue misnamed-server "/C=BR/O=Teste/CN=outro.servidor.teste" misnamed_server 5E4703 ca.pem ca.key
base_ou="/C=BR/O=ICP-Brasil/ST=SP/L=Sao Paulo/OU=Secretaria da Receita Federal do Brasil - RFB"
issue client "${base_ou}/OU=RFB e-CNPJ A1/CN=EMPRESA TESTE LTDA:${cnpj}" ecnpj 0A1B2C3D4E5F6071 ca.pem ca.key
issue cpf "${base_ou}/OU=RFB e-CPF A1/CN=PESSOA TESTE:${cpf}" ecpf 0B00C0FFEE ca.pem ca.key
issue utf8 "${base_ou}/OU=RFB e-CNPJ A1/CN=AÇÚCAR UTF8 LTDA" ecnpj_utf8 0C0D0E0F ca.pem ca.key
issue expired "${base_ou}/OU=RFB e-CNPJ A1/CN=EMPRESA VENCIDA LTDA:${cnpj}" ecnpj 0E0E0E01 ca.pem ca.key \
    20200101000000Z 20210101000000Z
issue stranger "${base_ou}/OU=RFB e-CNPJ A1/CN=EMPRESA ESTRANHA LTDA:${cnpj}" ecnpj 0F0F0F01 other-ca.pem other-ca.key
issue token "${base_ou}/OU=RFB e-CNPJ A3/CN=EMPRESA TESTE LTDA:${cnpj}" ecnpj 8A3A3A01 ca.pem ca.key

export_pfx() {
    local name="$1" file="$2"; shift 2
    openssl pkcs12 -export -in "$name.pem" -inkey "$name.key" -certfile ca.pem -name "$name" \
        -passout "pass:$pass" "$@" -out "$file"
}
export_pfx client client.p12
export_pfx client client-legacy.p12 -legacy
export_pfx cpf cpf.p12
export_pfx utf8 utf8.p12
export_pfx expired expired.p12
openssl pkcs12 -export -in stranger.pem -inkey stranger.key -certfile other-ca.pem -name stranger \
    -passout "pass:$pass" -out stranger.p12

rm -rf issued index.txt* serial serial.old openssl.cnf other-ca.key
chmod 600 ./*.key ./*.p12
