#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmira on its default home
# (extra arguments go to velmira, e.g. --home DIR).
# With a display the window opens there. Without one, the window is served
# over VNC on a loopback port (VELMIRA_VNC_PORT, default 5900).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Starting needs only the program, not the tests and benchmarks.
BUILD_TARGETS="velmira velmira-admin" bash scripts/build.sh
BIN="${BUILD_DIR:-build}/velmira"

# A platform chosen by the caller, or a display to open the window on.
if [ -n "${QT_QPA_PLATFORM:-}" ] || [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BIN" "$@"
fi

PLUGINS=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo "/usr/lib/$(gcc -dumpmachine)/qt6/plugins")
if [ ! -e "$PLUGINS/platforms/libqvnc.so" ]; then
  echo "화면이 없고 Qt VNC 플러그인($PLUGINS/platforms/libqvnc.so)도 없습니다: qt6-qpa-plugins 패키지를 설치하십시오." >&2
  exit 1
fi
PORT=${VELMIRA_VNC_PORT:-5900}
echo "화면이 없어 VNC로 창을 띄웁니다. VNC 뷰어로 127.0.0.1:${PORT} 에 접속하십시오"
echo "(다른 컴퓨터에서는: ssh -L ${PORT}:127.0.0.1:${PORT} 이 컴퓨터 후 127.0.0.1:${PORT} 로 접속)."
exec "$BIN" -platform "vnc:addr=127.0.0.1:port=${PORT}" "$@"
