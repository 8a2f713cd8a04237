# End-to-end harness: a desktop of the test's own, the real program, and helpers to drive and read
# them. Source it from a test script, then call e2e_start_desktop and e2e_start_app. Everything
# started here is stopped when the script exits.
#
# Every helper waits for a condition (a window, a pixel, a line, a file, a property), never for a
# fixed time: a loaded machine only makes the tests slower. The time limits are generous on purpose.
#
# Needs: WHISKORA_VIRTUAL_DESKTOP, WHISKORA_X11PROBE and WHISKORA_TRAYHOST (paths of the harness's
# tools; set by CTest), Xvfb, openbox, xdotool, xprop; picom for a compositor; weston, XWayland,
# weston-screenshooter and ImageMagick for a Wayland desktop.
#
# Exported for the test: DISPLAY, XDG_RUNTIME_DIR, XDG_CONFIG_HOME, E2E_TMP (a scratch folder),
# E2E_SETTINGS (the program's settings file), E2E_APP_PID, E2E_APP_WINDOW (X id of the panel),
# E2E_APP_LOG (its stdout and stderr). Set for the test: E2E_SCREEN_WIDTH and E2E_SCREEN_HEIGHT once
# the desktop is up, and the panel's layout as the program draws it, in points from the panel's
# top-left corner: E2E_PANEL_WIDTH, E2E_PANEL_HEIGHT, E2E_STRIP_HEIGHT (the bubble's strip at the
# top), E2E_CAT_TOP (where the cat's cells begin), E2E_CELL_SIZE, and E2E_CAT_X, E2E_CAT_Y (the
# middle of the cat).

set -euo pipefail

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/whiskora-e2e.XXXXXX")
export E2E_TMP
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
export XDG_CONFIG_HOME=$E2E_TMP/config
export E2E_SETTINGS=$XDG_CONFIG_HOME/whiskora/whiskora.ini
export E2E_APP_LOG=$E2E_TMP/app.log
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME"
# Nothing from the surrounding session may leak in.
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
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
        e2e_shot 0 0 "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT" "$shot" && echo "screen: $shot" >&2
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

for tool in "${WHISKORA_VIRTUAL_DESKTOP:-}" "${WHISKORA_X11PROBE:-}"; do
    [[ -x $tool ]] || e2e_fail "WHISKORA_VIRTUAL_DESKTOP and WHISKORA_X11PROBE must name the harness's tools"
done
eval "$("$WHISKORA_X11PROBE" layout)"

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

# _e2e_start_tool OUTPUT WHAT ARGUMENTS...: starts the desktop tool with these arguments, writing
# to OUTPUT, and waits until it says it is ready; sets _E2E_TOOL_PID.
_e2e_start_tool() {
    local output=$1 what=$2
    shift 2
    "$WHISKORA_VIRTUAL_DESKTOP" "$@" >"$output" 2>&1 &
    _E2E_TOOL_PID=$!
    _e2e_pids+=("$_E2E_TOOL_PID")
    e2e_wait 120 _e2e_tool_answered "$_E2E_TOOL_PID" "$output" || true
    grep -qx ready "$output" || e2e_fail "$what did not start: $(cat "$output")"
}

_e2e_tool_answered() {
    grep -qx ready "$2" || ! kill -0 "$1"
}

# e2e_start_desktop [--compositor] [--monitors SPEC,SPEC...] [--wayland | --wayland-without-xwayland]:
# an X server of the test's own with a window manager, and optionally a compositor. An empty
# argument is allowed and means nothing.
# --monitors splits the screen into monitors, each SPEC being WxH+X+Y, the primary one marked with a
# leading "*" (for example 1280x1024+0+0,*1024x768+1280+0: the primary on the right); the screen is
# as large as they are together. Sets E2E_SCREEN_WIDTH and E2E_SCREEN_HEIGHT.
# --wayland: a Wayland session instead, a compositor painted in E2E_DESKTOP_COLOUR with XWayland
# serving DISPLAY; sets WAYLAND_DISPLAY and E2E_WAYLAND. The program picks its Qt platform itself,
# and reads the input devices of a seat no device is on (XDG_SEAT), so that the machine's keyboards
# stay out. --wayland-without-xwayland: the same with no X server and no DISPLAY.
e2e_start_desktop() {
    local compositor= options=()
    while (($# > 0)); do
        case $1 in
        --compositor) compositor=yes ;;
        --wayland) options+=(--session wayland) ;;
        --wayland-without-xwayland) options+=(--session wayland-without-xwayland) ;;
        --monitors)
            options+=(--monitors "${2:-}")
            shift
            ;;
        '') ;;
        *) e2e_fail "e2e_start_desktop: unknown option $1" ;;
        esac
        shift
    done
    local output=$E2E_TMP/desktop.out _
    _e2e_start_tool "$output" "the desktop" desktop --logs "$E2E_TMP" "${options[@]}"
    read -r _ E2E_SCREEN_WIDTH E2E_SCREEN_HEIGHT < <(grep '^screen ' "$output")
    DISPLAY=$(_e2e_display_of "$output")
    if [[ -n $DISPLAY ]]; then export DISPLAY; else unset DISPLAY; fi
    if grep -q '^wayland ' "$output"; then _e2e_enter_wayland "$output"; fi
    if [[ -n $compositor ]]; then e2e_start_compositor; fi
}

_e2e_enter_wayland() {
    local _
    read -r _ WAYLAND_DISPLAY < <(grep '^wayland ' "$1")
    read -r _ E2E_DESKTOP_COLOUR < <(grep '^background ' "$1")
    export WAYLAND_DISPLAY E2E_WAYLAND=yes XDG_SEAT=whiskora-e2e-no-devices
    unset QT_QPA_PLATFORM
}

# _e2e_compositor_shot FILE: what the Wayland compositor shows, saved as a PNG.
_e2e_compositor_shot() {
    local shots=$E2E_TMP/shots
    rm -rf "$shots"
    mkdir "$shots"
    (cd "$shots" && weston-screenshooter) >/dev/null 2>&1 && mv "$shots"/*.png "$1"
}

# e2e_start_other_desktop: a second desktop beside the test's own, as the first one is but without
# monitors or compositor; sets E2E_OTHER_DISPLAY. DISPLAY stays the first desktop's.
e2e_start_other_desktop() {
    local logs=$E2E_TMP/other-desktop
    mkdir -p "$logs"
    _e2e_start_tool "$logs/desktop.out" "the other desktop" desktop --logs "$logs"
    E2E_OTHER_DISPLAY=$(_e2e_display_of "$logs/desktop.out")
}

_e2e_display_of() {
    local _ number
    read -r _ number < <(grep '^display ' "$1")
    echo "$number"
}

# e2e_start_compositor [PICOM OPTIONS...]: a compositor with no effects but those asked for
# (--shadow, say); returns once it composites.
e2e_start_compositor() {
    _e2e_start_tool "$E2E_TMP/compositor.out" "the compositor" compositor --logs "$E2E_TMP" "$@"
    E2E_COMPOSITOR_PID=$_E2E_TOOL_PID
}

# e2e_stop_compositor: returns once nothing composites any more.
e2e_stop_compositor() {
    kill "$E2E_COMPOSITOR_PID"
    wait "$E2E_COMPOSITOR_PID" || e2e_fail "the compositor did not stop: $(cat "$E2E_TMP/compositor.out")"
}

# e2e_start_app BINARY: starts the program and waits until it has finished launching: its panel is
# shown and it watches the keyboard and pointer. Sets E2E_APP_PID and E2E_APP_WINDOW.
e2e_start_app() {
    "$1" >"$E2E_APP_LOG" 2>&1 &
    E2E_APP_PID=$!
    e2e_wait_launched "$E2E_APP_PID"
    E2E_APP_WINDOW=$("$WHISKORA_X11PROBE" launched "$E2E_APP_PID")
    export E2E_APP_PID E2E_APP_WINDOW
}

# e2e_wait_launched PID: waits until the program with that process id has finished launching on
# the desktop in DISPLAY; fails if it ends first.
e2e_wait_launched() {
    e2e_wait 60 _e2e_launched_or_gone "$1" || true
    kill -0 "$1" 2>/dev/null || e2e_fail "the program ended while launching"
    "$WHISKORA_X11PROBE" launched "$1" >/dev/null || e2e_fail "the program did not finish launching"
}

_e2e_launched_or_gone() {
    "$WHISKORA_X11PROBE" launched "$1" || ! kill -0 "$1"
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
    if [[ -z ${E2E_WAYLAND:-} ]]; then
        "$WHISKORA_X11PROBE" pixel "$1" "$2"
        return
    fi
    _e2e_compositor_shot "$E2E_TMP/screen.png" &&
        convert "$E2E_TMP/screen.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]' info:
}

# e2e_pixels X Y W H: "x y r g b" for every screen pixel of that area, one line each, read at once
# (X11 desktops).
e2e_pixels() {
    "$WHISKORA_X11PROBE" pixels "$@"
}

# e2e_shot X Y W H FILE: saves that area of the screen as a PNG.
e2e_shot() {
    if [[ -z ${E2E_WAYLAND:-} ]]; then
        "$WHISKORA_X11PROBE" shot "$@"
        return
    fi
    _e2e_compositor_shot "$E2E_TMP/screen.png" && convert "$E2E_TMP/screen.png" -crop "${3}x$4+$1+$2" +repage "$5"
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
# keeps it as "R G B" (X11 desktops: a Wayland one has its colour from the start).
e2e_background() {
    "$WHISKORA_X11PROBE" background "$@"
    E2E_DESKTOP_COLOUR="$1 $2 $3"
}

_e2e_pixel_is() {
    [[ $(e2e_pixel "$1" "$2") == "$3" ]]
}

_e2e_pixel_is_not() {
    [[ $(e2e_pixel "$1" "$2") != "$3" ]]
}

# e2e_wait_pixel SECONDS X Y "R G B" WHAT: waits until the screen pixel at X, Y has that colour.
e2e_wait_pixel() {
    e2e_wait "$1" _e2e_pixel_is "$2" "$3" "$4" || e2e_fail "$5: pixel at $2,$3 is $(e2e_pixel "$2" "$3"), expected $4"
}

# e2e_wait_not_pixel SECONDS X Y "R G B" WHAT: waits until the screen pixel at X, Y has another colour.
e2e_wait_not_pixel() {
    e2e_wait "$1" _e2e_pixel_is_not "$2" "$3" "$4" || e2e_fail "$5: pixel at $2,$3 stays $4"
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
    [[ -x ${WHISKORA_TRAYHOST:-} ]] || e2e_fail "WHISKORA_TRAYHOST does not name the tray tool"
    "$WHISKORA_TRAYHOST" >"$E2E_TMP/tray.log" 2>&1 &
    _e2e_pids+=($!)
    E2E_TRAY_X=$((E2E_SCREEN_WIDTH - 40))
    E2E_TRAY_Y=0
    # The tray is up once its grey square shows.
    e2e_wait 30 _e2e_pixel_is "$E2E_TRAY_X" 0 "128 128 128" || e2e_fail "the tray did not start: $(cat "$E2E_TMP/tray.log")"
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

# e2e_cell COLUMN ROW: sets CELL_X and CELL_Y to the middle of that cell of the cat, in points from
# the panel's top-left corner.
e2e_cell() {
    CELL_X=$(($1 * E2E_CELL_SIZE + E2E_CELL_SIZE / 2))
    CELL_Y=$((E2E_CAT_TOP + $2 * E2E_CELL_SIZE + E2E_CELL_SIZE / 2))
}

# e2e_cat_held: succeeds while the cat shows its held pose, the only one that fills the leftmost
# column of cells (in cell row 14). Needs e2e_background.
e2e_cat_held() {
    [[ -n ${E2E_DESKTOP_COLOUR:-} ]] || e2e_fail "e2e_cat_held needs the desktop painted with e2e_background"
    e2e_geometry "$E2E_APP_WINDOW"
    e2e_cell 0 14
    [[ $(e2e_pixel $((GEOMETRY_X + CELL_X)) $((GEOMETRY_Y + CELL_Y))) != "$E2E_DESKTOP_COLOUR" ]]
}

# e2e_press_cat: presses the left button on the middle of the cat and waits until it is held.
e2e_press_cat() {
    e2e_geometry "$E2E_APP_WINDOW"
    xdotool mousemove $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y)) mousedown 1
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

# e2e_move_held_cat DX DY STEPS: moves the pointer that holds the cat by DX, DY in STEPS equal
# steps (each a whole number of pixels), waiting each time until the panel has followed. The panel
# ends DX, DY from where it was.
e2e_move_held_cat() {
    local dx=$(($1 / $3)) dy=$(($2 / $3)) step
    ((dx * $3 == $1 && dy * $3 == $2)) || e2e_fail "e2e_move_held_cat: $1,$2 is not $3 equal steps"
    e2e_geometry "$E2E_APP_WINDOW"
    local x=$GEOMETRY_X y=$GEOMETRY_Y
    for ((step = 1; step <= $3; step++)); do
        xdotool mousemove_relative -- "$dx" "$dy"
        e2e_wait_panel_at $((x + step * dx)) $((y + step * dy))
    done
}

# e2e_drag_cat DX DY STEPS: picks the cat up, moves it as e2e_move_held_cat does, and puts it down.
e2e_drag_cat() {
    e2e_press_cat
    e2e_move_held_cat "$@"
    e2e_release_cat
}

# e2e_shot_settled X Y W H FILE: succeeds once two shots of that area in a row are the same, and
# keeps that picture as FILE; made to be retried with e2e_wait.
e2e_shot_settled() {
    local next=$E2E_TMP/settled-next.png last=$E2E_TMP/settled-last.png
    e2e_shot "$1" "$2" "$3" "$4" "$next" || return 1
    if cmp -s "$next" "$last"; then
        mv "$next" "$5"
        rm -f "$last"
        return 0
    fi
    mv "$next" "$last"
    return 1
}
