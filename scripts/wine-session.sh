# Sourced by the scripts that run Windows programs: one Xvfb display and one
# persistent wineserver for the whole run, both stopped at exit (after a
# failure too).  Needs $MORVANE_WINEPREFIX set by the caller.
wine_session_start() {
  export WINEPREFIX="$MORVANE_WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # MORVANE_XVFB_DISPLAY picks the first display number tried, so that
  # several runs on one machine keep out of each other's way.
  local display="${MORVANE_XVFB_DISPLAY:-99}"
  while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
  done
  Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  MORVANE_XVFB_PID=$!
  export DISPLAY=":${display}"
  trap wine_session_stop EXIT
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display}" ] && break
    sleep 0.1
  done
  mkdir -p "$WINEPREFIX"
  # The prefix is made (or brought up to date) and its first server left to
  # end before the persistent one starts.  Started the other way round, a new
  # prefix runs two service managers side by side, and from about a second
  # on every program that needs the RPC service waits ten seconds for it and
  # goes on without it.
  wineboot -i >/dev/null 2>&1 </dev/null || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1 || true
  # A crashing test must fail, not wait for a debugger.
  local aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
  wine reg add "$aedebug" /v Debugger /t REG_SZ /d false /f >/dev/null 2>&1 </dev/null || true
  wine reg add "$aedebug" /v Auto /t REG_SZ /d 1 /f >/dev/null 2>&1 </dev/null || true
  # There is no window manager: windows Wine thinks managed wait two seconds
  # for it each time they are hidden (every dialog that closes).
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 </dev/null || true
  echo "Wine session: prefix $WINEPREFIX, display $DISPLAY"
}

wine_session_stop() {
  local status=$?
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${MORVANE_XVFB_PID:-}" ]; then
    kill "$MORVANE_XVFB_PID" 2>/dev/null || true
    wait "$MORVANE_XVFB_PID" 2>/dev/null || true
    MORVANE_XVFB_PID=
  fi
  return $status
}

# For the scripts that show something: the caller's display when
# MORVANE_USE_CURRENT_DISPLAY=1, else a session of their own with the prefix
# $MORVANE_WINEPREFIX (default BUILD_DIR/wineprefix).
#   wine_session_for_script BUILD_DIR
wine_session_for_script() {
  if [ "${MORVANE_USE_CURRENT_DISPLAY:-0}" != 1 ]; then
    MORVANE_WINEPREFIX="${MORVANE_WINEPREFIX:-$1/wineprefix}"
    wine_session_start >/dev/null
  fi
  export WINEDEBUG=-all
}
