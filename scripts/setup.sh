#!/usr/bin/env bash
# Installs what the build needs, builds, lays out the program folder, then
# either starts the program (run) or runs every test (test).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
shift || true

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3
          libxlsxwriter-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk
          xvfb xauth unzip poppler-utils qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "$mode" in
  run)
    # The program and its folder only; one core is left free for the desktop.
    jobs=$(nproc)
    [ "$jobs" -gt 2 ] && jobs=$((jobs - 1))
    cmake --build build --target Orlinsoft program_folder -j"$jobs"
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
      exec build/Orlinsoft/Orlinsoft "$@"
    fi
    echo "Built build/Orlinsoft/Orlinsoft; a desktop (DISPLAY or WAYLAND_DISPLAY) is needed to show its window."
    exit 0
    ;;
  test)
    cmake --build build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # Then every test program whole, shuffled, with three fixed seeds.
    exec bash scripts/run-shuffled.sh build 1 2 3
    ;;
  *)
    echo "usage: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac
