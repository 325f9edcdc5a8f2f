#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those dpkg does not
# already report as installed. Quiet and quick when everything is present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  lld  # the faster linker; the build falls back to the default one without it
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libsqlite3-dev
  libcpp-httplib-dev libssl-dev
  nlohmann-json3-dev
  libfmt-dev
  libbullet-dev
  libgtest-dev libbenchmark-dev
)

# The fuzzers (./zd fuzz) build with clang and its fuzzer runtime; nothing else needs them.
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
