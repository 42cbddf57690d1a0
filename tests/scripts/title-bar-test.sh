#!/usr/bin/env bash
# Runs the title-bar test of the shell's tests under a real window manager (openbox) on an X
# server of 1024 x 768 and one of 1366 x 768. Usage: title-bar-test.sh path/to/test_app
set -uo pipefail
app=$1
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
fail=0
for size in 1024x768 1366x768; do
  # The server writes its display number once it takes clients; the window manager signals
  # through a pipe once it has started. Both waits end with what they wait for, or fail.
  mkfifo "$tmp/display-$size" "$tmp/wm-$size"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$tmp/display-$size" 2>"$tmp/xvfb-$size.log" &
  pids+=($!)
  if ! read -r -t 120 number <"$tmp/display-$size"; then
    echo "FAILED: the X server of $size did not start"; cat "$tmp/xvfb-$size.log"; fail=1; continue
  fi
  export DISPLAY=":$number"
  XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
    openbox --sm-disable --startup "sh -c 'echo up > $tmp/wm-$size'" >"$tmp/wm-$size.log" 2>&1 &
  pids+=($!)
  if ! read -r -t 120 _ <"$tmp/wm-$size"; then
    echo "FAILED: the window manager on $size did not start"; cat "$tmp/wm-$size.log"; fail=1; continue
  fi
  echo "screen $size, display $DISPLAY, openbox"
  ZELVORA_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$app" --gtest_filter='TitleBarUnderWindowManager.*' || fail=1
done
exit $fail
