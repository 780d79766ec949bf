#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# Line tables are all the sanitizers' reports need (functions, files and lines); full debug
# information made every object a fifth slower to compile.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DBVM_SANITIZE=ON -DBVM_WERROR="${BVM_WERROR:-OFF}" >/dev/null
start=$SECONDS
cmake --build build-test --parallel "$(nproc)"
echo "build: $((SECONDS - start)) s"
cd build-test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
