#!/usr/bin/env bash
# Installs what is missing, builds, and starts Velmira on its default home.
# Without a display the window is served over VNC on a loopback port.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BIN="${BUILD_DIR:-build}"
if [ -x "$BIN/velmira" ] && "$BIN/velmira" --has-window >/dev/null 2>&1; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$BIN/velmira" "$@"
  fi
  PORT=${VELMIRA_VNC_PORT:-5900}
  echo "화면이 없어 VNC로 창을 띄웁니다: VNC 뷰어로 127.0.0.1:${PORT} 에 접속하십시오."
  exec "$BIN/velmira" -platform "vnc:addr=127.0.0.1:port=${PORT}" "$@"
fi
"$BIN/velmira-admin" "$@" init
