#!/usr/bin/env bash
# Creates the installation's OS group "esocial" when it is missing (as root or
# through sudo). The accounts of the group share the installation's key file
# and read its logs, lots and receipts; an administrator adds an account with
#   usermod -aG esocial <account>
set -euo pipefail
group=esocial
if getent group "$group" >/dev/null; then
    exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
echo "Criando o grupo do sistema $group"
"${sudo_cmd[@]}" groupadd --system "$group"
