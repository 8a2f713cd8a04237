# Around the cat the desktop shows through: without a compositor (the window is shaped), with one
# (per-pixel alpha), and when the compositor goes away while the cat is up.
# Usage: transparency.sh WHISKORA [--compositor]
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop "${2:-}"
desktop="200 40 160"
e2e_background 200 40 160
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
x=$GEOMETRY_X
y=$GEOMETRY_Y

expect_see_through() {
    local what=$1
    # Corners, the empty bubble strip, and the cells either side of the cat's head, between its
    # whiskers (cells 1 and 28 of row 10).
    local w=$E2E_PANEL_WIDTH h=$E2E_PANEL_HEIGHT
    e2e_cell 1 10
    local left="$CELL_X $CELL_Y"
    e2e_cell 28 10
    local right="$CELL_X $CELL_Y"
    for spot in "1 1" "$((w - 2)) 1" "$((w / 2)) $((E2E_STRIP_HEIGHT / 2))" "1 $((h - 2))" "$((w - 2)) $((h - 2))" \
        "$left" "$right"; do
        set -- $spot
        e2e_wait_pixel 30 $((x + $1)) $((y + $2)) "$desktop" "$what: panel pixel $1,$2 is not the desktop"
    done
    e2e_expect_not_pixel $((x + E2E_CAT_X)) $((y + E2E_CAT_Y)) "$desktop" "$what: no cat"
}

if [[ ${2:-} == --compositor ]]; then
    expect_see_through "with a compositor"
    e2e_stop_compositor
    expect_see_through "after the compositor stopped"
else
    expect_see_through "without a compositor"
fi
echo "PASS"
