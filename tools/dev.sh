#!/usr/bin/env bash
# dev.sh run  : set up, build and start Pinwright on its bundled chip database
# dev.sh test : set up, build and run the whole test suite
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PINWRIGHT_BUILD_DIR:-$here/build}
jobs=${PINWRIGHT_JOBS:-$(nproc)}

bash "$here/tools/setup.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"

case "${1:-}" in
run)
    shift
    exec "$build/bin/pinwright" "$@"
    ;;
test)
    shift
    cd "$build"
    export QT_QPA_PLATFORM=offscreen
    exec ctest --output-on-failure -j "$jobs" "$@"
    ;;
*)
    echo "usage: dev.sh run|test" >&2
    exit 2
    ;;
esac
