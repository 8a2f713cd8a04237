# Under a compositor that draws shadows the panel casts none: just outside it, and through its
# transparent parts, the desktop shows as it is.
# Usage: shadow.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_compositor --shadow
desktop="200 40 160"
e2e_background 200 40 160
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
x=$GEOMETRY_X
y=$GEOMETRY_Y

# Once the cat shows, the compositor has drawn the panel, and any shadow of it with it.
e2e_wait_not_pixel 10 $((x + E2E_CAT_X)) $((y + E2E_CAT_Y)) "$desktop" "no cat drawn"
# Beside each edge and corner, a few pixels out (a shadow spreads over some twenty), and inside
# the panel where nothing is drawn: its corners and the empty strip.
w=$E2E_PANEL_WIDTH
h=$E2E_PANEL_HEIGHT
for spot in "-3 $((h / 2))" "-12 $((h / 2))" "$((w + 3)) $((h / 2))" "$((w + 10)) $((h / 2))" \
    "$((w / 2)) -3" "$((w / 2)) -12" "$((w / 2)) $((h + 3))" "$((w / 2)) $((h + 10))" \
    "-5 -5" "$((w + 5)) -5" "-5 $((h + 5))" "$((w + 5)) $((h + 5))" \
    "1 1" "$((w - 2)) 1" "$((w / 2)) $((E2E_STRIP_HEIGHT / 2))" "1 $((h - 2))" "$((w - 2)) $((h - 2))"; do
    set -- $spot
    e2e_expect_pixel $((x + $1)) $((y + $2)) "$desktop" "at $1,$2 from the panel's corner"
done
echo "PASS"
