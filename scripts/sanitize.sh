#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the whole suite there. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The build runs sanitized programs too (the asset generator), so the options come first.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# With no session bus, libdbus (under SDL) forks to start one; a child forked while another thread
# holds the sanitizer's allocator lock never wakes, and the window waits for it for ever. A bus
# address that cannot connect makes it give up at once instead.
export DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/skorrath-sanitize-bus"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKORRATH_SANITIZE=ON \
  >/dev/null
jobs=${SANITIZE_JOBS:-$(nproc)}
cmake --build build-sanitize --parallel "$jobs"
# The clean-clone install test compiles the game once more, unsanitized, and the browser tests run
# the same unsanitized WebAssembly build with the browser's real clock: the normal suite has them.
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 900 \
  --label-exclude 'golden|clean_clone|browser'
