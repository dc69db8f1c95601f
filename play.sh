#!/usr/bin/env bash
# Builds the game and plays it in a window. Options go to the game: ./play.sh --help
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
setup/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target munyari -j"$(nproc)"
exec build/src/munyari "$@"
