# Without a compositor the window's shape changes together with its picture: bursts of screenshots
# while the tail wags (a stretch reminder) or while the cat blips away to the screen's edge (left
# alone, it hides) show no black pixel but the cat's own black cells.
# Usage: shape_follows_picture.sh WHISKORA wag|blip
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_background 200 40 160
[[ -x ${WHISKORA_BLACKWATCH:-} ]] || e2e_fail "WHISKORA_BLACKWATCH does not name the blackwatch tool"

# cells X Y W H: a rectangle of sprite cells as panel pixels, for blackwatch.
cells() {
    echo "$(($1 * E2E_CELL_SIZE)),$((E2E_CAT_TOP + $2 * E2E_CELL_SIZE)),$(($3 * E2E_CELL_SIZE)),$(($4 * E2E_CELL_SIZE))"
}

watch() {
    "$WHISKORA_BLACKWATCH" "$E2E_APP_WINDOW" "$@" >"$E2E_TMP/watch.log" 2>&1 || e2e_fail "$(cat "$E2E_TMP/watch.log")"
    e2e_log "$(cat "$E2E_TMP/watch.log")"
}

# Fails unless the watch saw at least $1 different pictures, so that it did see the animation.
expect_pictures() {
    local seen
    seen=$(sed -n 's/.*different pictures \([0-9]*\).*/\1/p' "$E2E_TMP/watch.log")
    ((seen >= $1)) || e2e_fail "the watch saw $seen different pictures, expected $1 at least"
}

mkdir -p "$(dirname "$E2E_SETTINGS")"
case $2 in
wag)
    printf '[General]\nstretchInterval=2\nwaterInterval=0\n' >"$E2E_SETTINGS"
    e2e_start_app "$1"
    e2e_geometry "$E2E_APP_WINDOW"
    x=$GEOMETRY_X
    y=$GEOMETRY_Y
    # The reminder tints the fur yellow (cell 10, 12).
    e2e_cell 10 12
    tinted() {
        local rgb
        read -r -a rgb <<<"$(e2e_pixel $((x + CELL_X)) $((y + CELL_Y)))"
        ((rgb[0] > 200 && rgb[1] > 150 && rgb[2] < 60))
    }
    e2e_wait 20 tinted || e2e_fail "no stretch reminder"
    # The cat area below the bubble, whose border's lower edge lies on its top row; black only in
    # the six caret cells of the closed eyes.
    watch 3 "0,$((E2E_CAT_TOP + 1)),$E2E_PANEL_WIDTH,$((E2E_PANEL_HEIGHT - E2E_CAT_TOP - 1))" "$(cells 7 8 1 1)" "$(cells 8 7 1 1)" "$(cells 9 8 1 1)" \
        "$(cells 16 8 1 1)" "$(cells 17 7 1 1)" "$(cells 18 8 1 1)"
    expect_pictures 2
    ;;
blip)
    printf '[General]\nstretchInterval=0\nwaterInterval=0\n' >"$E2E_SETTINGS"
    e2e_start_app "$1"
    # The whole panel until 1 s after it jumped; black only where the eyes can be, seated (pupils
    # in any direction, or the carets of a stretch) or peeking, squashed towards the middle row.
    watch --after-move 1 "0,0,$E2E_PANEL_WIDTH,$E2E_PANEL_HEIGHT" "$(cells 7 7 4 8)" "$(cells 16 7 4 8)" "$(cells 13 8 4 11)"
    expect_pictures 5
    ;;
*)
    e2e_fail "usage: shape_follows_picture.sh WHISKORA wag|blip"
    ;;
esac
echo "PASS"
