#!/usr/bin/env bash
# Installs what building and running need, builds the game and starts it from the
# project root, where it finds its pictures in pozadi/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build --target Project1 -j "$(nproc)"
exec build/Project1
