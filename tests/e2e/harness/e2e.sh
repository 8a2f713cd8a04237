# End-to-end harness: a private X server with a window manager, the real program, and helpers to
# drive and read them. Source it from a test script, then call e2e_start_desktop and e2e_start_app.
# Everything started here is stopped when the script exits.
#
# Every helper waits for a condition (a window, a pixel, a line, a file, a property), never for a
# fixed time: a loaded machine only makes the tests slower. The time limits are generous on purpose.
#
# Needs: WHISKORA_X11PROBE and WHISKORA_TRAYHOST (paths of the helper tools; set by CTest), Xvfb, openbox, xdotool, xprop;
# picom for e2e_start_desktop --compositor; weston, XWayland and ImageMagick for e2e_start_wayland_desktop.
#
# Exported for the test: DISPLAY, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, E2E_TMP (a scratch folder),
# E2E_SETTINGS (the program's settings file), E2E_APP_PID, E2E_APP_WINDOW (X id of the panel),
# E2E_APP_LOG (its stdout and stderr).

set -euo pipefail

E2E_SCREEN_WIDTH=1280
E2E_SCREEN_HEIGHT=1024
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/whiskora-e2e.XXXXXX")
export E2E_TMP
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
export XDG_CONFIG_HOME=$E2E_TMP/config
export E2E_SETTINGS=$XDG_CONFIG_HOME/whiskora/whiskora.ini
export E2E_APP_LOG=$E2E_TMP/app.log
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME"
# Nothing from the surrounding session may leak in.
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

_e2e_pids=()
E2E_APP_PID=

e2e_fail() {
    echo "FAIL: $*" >&2
    # With WHISKORA_E2E_ARTIFACTS set, the screen at the failure is kept there for a look.
    if [[ -n ${WHISKORA_E2E_ARTIFACTS:-} && -n ${DISPLAY:-} ]]; then
        mkdir -p "$WHISKORA_E2E_ARTIFACTS"
        local shot
        shot=$WHISKORA_E2E_ARTIFACTS/$(basename "$0" .sh)-$$.png
        "$WHISKORA_X11PROBE" shot 0 0 "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT" "$shot" && echo "screen: $shot" >&2
    fi
    if [[ -s $E2E_APP_LOG ]]; then
        echo "--- program output:" >&2
        cat "$E2E_APP_LOG" >&2
    fi
    exit 1
}

e2e_log() {
    echo "-- $*" >&2
}

_e2e_cleanup() {
    local status=$?
    local pid
    if [[ -n $E2E_APP_PID ]] && kill -0 "$E2E_APP_PID" 2>/dev/null; then kill "$E2E_APP_PID" 2>/dev/null || true; fi
    for ((i = ${#_e2e_pids[@]} - 1; i >= 0; i--)); do
        pid=${_e2e_pids[i]}
        kill "$pid" 2>/dev/null || true
    done
    for pid in $E2E_APP_PID "${_e2e_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
    exit "$status"
}
trap _e2e_cleanup EXIT
trap 'exit 130' INT TERM

# e2e_wait SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds; fails after SECONDS.
# COMMAND runs in this shell, so a function may set variables for the caller.
e2e_wait() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

_e2e_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# e2e_start_desktop [--compositor] [--monitors SPEC,SPEC...]: Xvfb on a free display, openbox, and
# optionally picom. An empty argument is allowed and means nothing.
# --monitors splits the screen into monitors, each SPEC being WxH+X+Y, the primary one marked with a
# leading "*" (for example 1280x1024+0+0,*1024x768+1280+0: the primary on the right); the screen is
# as large as they are together (E2E_SCREEN_WIDTH, E2E_SCREEN_HEIGHT), and the desktop is up once
# Qt sees each monitor as a screen of its own.
e2e_start_desktop() {
    local compositor= monitors=
    while (($# > 0)); do
        case $1 in
        --compositor) compositor=yes ;;
        --monitors)
            monitors=${2:-}
            shift
            ;;
        '') ;;
        *) e2e_fail "e2e_start_desktop: unknown option $1" ;;
        esac
        shift
    done
    if [[ -n $monitors ]]; then _e2e_size_screen_for "$monitors"; fi
    [[ -x ${WHISKORA_X11PROBE:-} ]] || e2e_fail "WHISKORA_X11PROBE does not name the x11probe tool"
    local fifo=$E2E_TMP/displayfd
    mkfifo "$fifo"
    # -noreset: what a short-lived helper left on the server (the monitors) survives until the window
    # manager is connected.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24" -nolisten tcp -ac -noreset \
        3>"$fifo" >"$E2E_TMP/xvfb.log" 2>&1 &
    _e2e_pids+=($!)
    local number
    read -r -t 60 number <"$fifo" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=:$number
    if [[ -n $monitors ]]; then _e2e_split_into_monitors "$monitors"; fi

    openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
    _e2e_pids+=($!)
    e2e_wait 60 _e2e_wm_ready || e2e_fail "openbox did not start: $(cat "$E2E_TMP/openbox.log")"

    if [[ -n $compositor ]]; then e2e_start_compositor; fi
}

# e2e_start_wayland_desktop [--no-xwayland]: a Wayland session instead: weston headless (drawn by
# the CPU, so that screenshots have pixels), its desktop painted in E2E_DESKTOP_COLOUR, with no panel
# of its own, and XWayland, which it starts on the first X client. Sets WAYLAND_DISPLAY and (but
# with --no-xwayland) DISPLAY. The program under test picks its own Qt platform.
e2e_start_wayland_desktop() {
    local xwayland=--xwayland
    case ${1:-} in
    --no-xwayland) xwayland= ;;
    '') ;;
    *) e2e_fail "e2e_start_wayland_desktop: unknown option $1" ;;
    esac
    E2E_DESKTOP_COLOUR="40 120 200"
    cat >"$E2E_TMP/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff2878c8
panel-position=none
INI
    unset DISPLAY QT_QPA_PLATFORM
    export WAYLAND_DISPLAY=whiskora-e2e
    # The machine's own keyboards stay out of the tests: the program reads an empty device folder.
    export WHISKORA_INPUT_DEVICES=$E2E_TMP/devices
    mkdir -p "$WHISKORA_INPUT_DEVICES"
    # --debug offers the screenshooter.
    weston --config="$E2E_TMP/weston.ini" --backend=headless-backend.so --use-pixman --debug \
        --width="$E2E_SCREEN_WIDTH" --height="$E2E_SCREEN_HEIGHT" --socket="$WAYLAND_DISPLAY" $xwayland \
        >"$E2E_TMP/weston.log" 2>&1 &
    _e2e_pids+=($!)
    e2e_wait 60 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || e2e_fail "weston did not start: $(cat "$E2E_TMP/weston.log")"
    [[ -n $xwayland ]] || return 0
    e2e_wait 60 grep -q 'xserver listening on display' "$E2E_TMP/weston.log" ||
        e2e_fail "XWayland did not start: $(cat "$E2E_TMP/weston.log")"
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_TMP/weston.log" | head -n 1)
    export DISPLAY
}

# e2e_wayland_pixel X Y: "r g b" of that pixel of the compositor's output, from a fresh screenshot.
e2e_wayland_pixel() {
    local shots=$E2E_TMP/shots
    rm -rf "$shots"
    mkdir "$shots"
    (cd "$shots" && weston-screenshooter) || return 1
    convert "$shots"/*.png -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
}

# _e2e_size_screen_for SPECS: the screen that holds all these monitors.
_e2e_size_screen_for() {
    local spec width height x y
    E2E_SCREEN_WIDTH=0
    E2E_SCREEN_HEIGHT=0
    for spec in ${1//,/ }; do
        [[ $spec =~ ^\*?([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || e2e_fail "not a monitor: $spec"
        width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
        if ((x + width > E2E_SCREEN_WIDTH)); then E2E_SCREEN_WIDTH=$((x + width)); fi
        if ((y + height > E2E_SCREEN_HEIGHT)); then E2E_SCREEN_HEIGHT=$((y + height)); fi
    done
}

# _e2e_split_into_monitors SPECS: sets the monitors and waits until Qt sees them as its screens, in
# x11probe's "x y w h[ primary]" lines, in any order.
_e2e_split_into_monitors() {
    local specs=(${1//,/ }) spec expected=()
    "$WHISKORA_X11PROBE" monitors "${specs[@]}" || e2e_fail "could not set the monitors $1"
    for spec in "${specs[@]}"; do
        [[ $spec =~ ^(\*?)([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]
        expected+=("${BASH_REMATCH[4]} ${BASH_REMATCH[5]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]}${BASH_REMATCH[1]:+ primary}")
    done
    E2E_EXPECTED_SCREENS=$(printf '%s\n' "${expected[@]}" | sort)
    e2e_wait 60 _e2e_qt_sees_the_monitors ||
        e2e_fail "Qt sees the screens $("$WHISKORA_X11PROBE" screens | tr '\n' ';'), not the monitors $1"
}

_e2e_qt_sees_the_monitors() {
    [[ $("$WHISKORA_X11PROBE" screens 2>/dev/null | sort) == "$E2E_EXPECTED_SCREENS" ]]
}

# e2e_start_compositor [PICOM OPTIONS...]: picom with the plain X renderer (no GL under Xvfb) and
# no effects but those asked for (--shadow, say).
e2e_start_compositor() {
    picom --backend xrender "$@" >"$E2E_TMP/picom.log" 2>&1 &
    _e2e_pids+=($!)
    E2E_COMPOSITOR_PID=$!
    e2e_wait 60 "$WHISKORA_X11PROBE" compositor || e2e_fail "picom did not start: $(cat "$E2E_TMP/picom.log")"
}

e2e_stop_compositor() {
    kill "$E2E_COMPOSITOR_PID"
    wait "$E2E_COMPOSITOR_PID" 2>/dev/null || true
    e2e_wait 60 bash -c "! '$WHISKORA_X11PROBE' compositor" || e2e_fail "picom did not stop"
}

_e2e_find_panel() {
    E2E_APP_WINDOW=$(xdotool search --onlyvisible --name '^Whiskora$' 2>/dev/null | head -n 1)
    [[ -n $E2E_APP_WINDOW ]]
}

# e2e_start_app BINARY: starts the program and waits until its panel is mapped and it watches the
# keyboard and pointer (its line "Starting bulletproof keyboard counter...").
e2e_start_app() {
    "$1" >"$E2E_APP_LOG" 2>&1 &
    E2E_APP_PID=$!
    e2e_wait 60 _e2e_find_panel || e2e_fail "the panel did not appear"
    export E2E_APP_PID E2E_APP_WINDOW
    e2e_wait 60 grep -qF "Starting bulletproof keyboard counter..." "$E2E_APP_LOG" || e2e_fail "tracking did not start"
}

# e2e_wait_app_exit SECONDS: waits for the program to end; sets E2E_APP_STATUS to its exit status.
e2e_wait_app_exit() {
    local tries=$(($1 * 10))
    while ((tries-- > 0)) && kill -0 "$E2E_APP_PID" 2>/dev/null; do sleep 0.1; done
    kill -0 "$E2E_APP_PID" 2>/dev/null && e2e_fail "the program did not end"
    E2E_APP_STATUS=0
    wait "$E2E_APP_PID" || E2E_APP_STATUS=$?
    E2E_APP_PID=
}

# e2e_pixel X Y: "r g b" of the screen pixel at X, Y (X coordinates: top-left origin, y down).
e2e_pixel() {
    "$WHISKORA_X11PROBE" pixel "$1" "$2"
}

# e2e_pixels X Y W H: "x y r g b" for every screen pixel of that area, one line each, read at once.
e2e_pixels() {
    "$WHISKORA_X11PROBE" pixels "$@"
}

# e2e_shot X Y W H FILE: saves that area of the screen as a PNG.
e2e_shot() {
    "$WHISKORA_X11PROBE" shot "$@"
}

# e2e_geometry WINDOW: sets GEOMETRY_X, GEOMETRY_Y, GEOMETRY_WIDTH, GEOMETRY_HEIGHT (X coordinates).
e2e_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1" | sed -e 's/^X=/GEOMETRY_X=/' -e 's/^Y=/GEOMETRY_Y=/' \
        -e 's/^WIDTH=/GEOMETRY_WIDTH=/' -e 's/^HEIGHT=/GEOMETRY_HEIGHT=/' -e '/^SCREEN=/d' -e '/^WINDOW=/d')"
}

# e2e_other_window: opens an ordinary window of another client (xmessage), gives it the focus,
# and sets E2E_OTHER_WINDOW to its X id.
e2e_other_window() {
    xmessage -geometry 300x100+100+100 -name other-client "another client" >/dev/null 2>&1 &
    _e2e_pids+=($!)
    e2e_wait 60 _e2e_find_other || e2e_fail "the other window did not appear"
    xdotool windowactivate --sync "$E2E_OTHER_WINDOW" >/dev/null 2>&1 || xdotool windowfocus --sync "$E2E_OTHER_WINDOW"
}

_e2e_find_other() {
    E2E_OTHER_WINDOW=$(xdotool search --onlyvisible --classname '^other-client$' 2>/dev/null | head -n 1)
    [[ -n $E2E_OTHER_WINDOW ]]
}

# e2e_background R G B: paints the desktop behind every window in one colour; E2E_DESKTOP_COLOUR
# keeps it as "R G B".
e2e_background() {
    "$WHISKORA_X11PROBE" background "$@"
    E2E_DESKTOP_COLOUR="$1 $2 $3"
}

# e2e_expect_pixel X Y "R G B" WHAT: fails unless the screen pixel at X, Y has that colour.
e2e_expect_pixel() {
    local actual
    actual=$(e2e_pixel "$1" "$2")
    [[ $actual == "$3" ]] || e2e_fail "$4: pixel at $1,$2 is $actual, expected $3"
}

# e2e_expect_not_pixel X Y "R G B" WHAT: fails if the screen pixel at X, Y has that colour.
e2e_expect_not_pixel() {
    local actual
    actual=$(e2e_pixel "$1" "$2")
    [[ $actual != "$3" ]] || e2e_fail "$4: pixel at $1,$2 is $actual"
}

# e2e_start_tray: a bare system tray at the screen's top-right corner (40 × 40, icons at 32 × 32
# in its middle); start it before the program. Its output goes to $E2E_TMP/tray.log.
e2e_start_tray() {
    "$WHISKORA_TRAYHOST" >"$E2E_TMP/tray.log" 2>&1 &
    _e2e_pids+=($!)
    E2E_TRAY_X=$((E2E_SCREEN_WIDTH - 40))
    E2E_TRAY_Y=0
    # The tray is up once its grey square shows.
    e2e_wait 30 bash -c "[[ \$(\"$WHISKORA_X11PROBE\" pixel $E2E_TRAY_X 0) == '128 128 128' ]]" ||
        e2e_fail "the tray did not start: $(cat "$E2E_TMP/tray.log")"
}

# e2e_wait_docked: waits until an icon has docked in the tray.
e2e_wait_docked() {
    e2e_wait 60 grep -q docked "$E2E_TMP/tray.log" || e2e_fail "no icon docked in the tray"
}

# e2e_wm_sync: returns once the window manager has handled everything that reached it before (a
# click on a window, a request to focus or raise one).
e2e_wm_sync() {
    "$WHISKORA_X11PROBE" wm-sync || e2e_fail "the window manager did not answer"
}

_e2e_app_windows() {
    xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | sort
}

_e2e_new_app_window() {
    E2E_MENU_WINDOW=$(comm -13 <(echo "$1") <(_e2e_app_windows) | head -n 1)
    [[ -n $E2E_MENU_WINDOW ]]
}

# e2e_open_menu X Y: moves the pointer to X, Y and right-clicks there, then waits until the program
# has mapped a new window (the cat's menu, or the tray's); sets E2E_MENU_WINDOW to it.
e2e_open_menu() {
    local before
    before=$(_e2e_app_windows)
    xdotool mousemove "$1" "$2" click 3
    e2e_wait 30 _e2e_new_app_window "$before" || e2e_fail "no menu opened at $1,$2"
}

# e2e_menu_keys KEYS...: presses these keys (xdotool names) in the open menu, the last one closing
# it. They go to the menu window itself, so that none is lost before the menu has taken the keyboard.
e2e_menu_keys() {
    local last=${*: -1}
    if (($# > 1)); then xdotool key --window "$E2E_MENU_WINDOW" --delay 50 "${@:1:$#-1}"; fi
    # Only the press: the menu is gone before a release could reach it.
    xdotool keydown --window "$E2E_MENU_WINDOW" "$last"
}

# e2e_wait_menu_closed: waits until the menu of e2e_open_menu is no longer shown.
e2e_wait_menu_closed() {
    e2e_wait 30 bash -c "! xdotool search --onlyvisible --pid $E2E_APP_PID 2>/dev/null | grep -qx '$E2E_MENU_WINDOW'" ||
        e2e_fail "the menu did not close"
}

# e2e_wait_panel_at X Y: waits until the panel's top-left corner is at X, Y (X coordinates); sets
# GEOMETRY_* as e2e_geometry does.
e2e_wait_panel_at() {
    e2e_wait 30 _e2e_panel_at "$1" "$2" || e2e_fail "the panel is at $GEOMETRY_X,$GEOMETRY_Y, not at $1,$2"
}

_e2e_panel_at() {
    e2e_geometry "$E2E_APP_WINDOW"
    [[ "$GEOMETRY_X,$GEOMETRY_Y" == "$1,$2" ]]
}

# e2e_cat_held: succeeds while the cat shows its held pose, the only one that fills the leftmost
# column of cells (cell row 14 of the cat area, 98 points below the panel's top). Needs e2e_background.
e2e_cat_held() {
    [[ -n ${E2E_DESKTOP_COLOUR:-} ]] || e2e_fail "e2e_cat_held needs the desktop painted with e2e_background"
    e2e_geometry "$E2E_APP_WINDOW"
    [[ $(e2e_pixel $((GEOMETRY_X + 2)) $((GEOMETRY_Y + 98))) != "$E2E_DESKTOP_COLOUR" ]]
}

# e2e_press_cat: presses the left button on the middle of the cat and waits until it is held.
e2e_press_cat() {
    e2e_geometry "$E2E_APP_WINDOW"
    xdotool mousemove $((GEOMETRY_X + 60)) $((GEOMETRY_Y + 100)) mousedown 1
    e2e_wait 30 e2e_cat_held || e2e_fail "the cat was not picked up"
}

# e2e_release_cat: releases the left button and waits until the cat is put down.
e2e_release_cat() {
    xdotool mouseup 1
    e2e_wait 30 _e2e_cat_not_held || e2e_fail "the cat was not put down"
}

_e2e_cat_not_held() {
    ! e2e_cat_held
}

# e2e_drag_cat DX DY STEPS: picks the cat up, moves the pointer by DX, DY in STEPS equal steps
# (each a whole number of pixels), waiting each time until the panel has followed, and puts the cat
# down. The panel ends DX, DY from where it was.
e2e_drag_cat() {
    local dx=$(($1 / $3)) dy=$(($2 / $3)) step
    ((dx * $3 == $1 && dy * $3 == $2)) || e2e_fail "e2e_drag_cat: $1,$2 is not $3 equal steps"
    e2e_press_cat
    local x=$GEOMETRY_X y=$GEOMETRY_Y
    for ((step = 1; step <= $3; step++)); do
        xdotool mousemove_relative -- "$dx" "$dy"
        e2e_wait_panel_at $((x + step * dx)) $((y + step * dy))
    done
    e2e_release_cat
}
