#!/usr/bin/env bash
# Installs the Debian packages the build, the application and the tests need, when missing.
set -eu
pkgs=(g++ cmake ninja-build pkg-config qt6-base-dev libqt6svg6-dev libsqlcipher-dev sqlcipher
      libcurl4-openssl-dev libplist-dev libgtest-dev libgmock-dev libbenchmark-dev sqlite3
      poppler-utils xvfb xauth python3-pyftpdlib python3-openssl fonts-dejavu-core chromium
      qtkeychain-qt6-dev gnome-keyring dbus dbus-daemon openssl curl)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
