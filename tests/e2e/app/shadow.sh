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
e2e_wait 10 bash -c "[[ \$(\"$WHISKORA_X11PROBE\" pixel $((x + 60)) $((y + 100))) != '$desktop' ]]" ||
    e2e_fail "no cat drawn"
# Beside each edge and corner, a few pixels out (a shadow spreads over some twenty), and inside
# the panel where nothing is drawn.
for spot in "-3 80" "-12 80" "123 80" "130 80" "60 -3" "60 -12" "60 163" "60 170" \
    "-5 -5" "125 -5" "-5 165" "125 165" "1 1" "118 1" "60 20" "1 158" "118 158"; do
    set -- $spot
    e2e_expect_pixel $((x + $1)) $((y + $2)) "$desktop" "at $1,$2 from the panel's corner"
done
echo "PASS"
