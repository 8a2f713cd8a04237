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
    # Corners and the empty bubble strip, inside the panel's 120 × 160.
    for spot in "1 1" "118 1" "60 20" "1 158" "118 158" "5 80" "115 80"; do
        set -- $spot
        e2e_wait 30 bash -c "[[ \$(\"$WHISKORA_X11PROBE\" pixel $((x + $1)) $((y + $2))) == '$desktop' ]]" ||
            e2e_fail "$what: panel pixel $1,$2 is $(e2e_pixel $((x + $1)) $((y + $2))), not the desktop"
    done
    e2e_expect_not_pixel $((x + 60)) $((y + 100)) "$desktop" "$what: no cat"
}

if [[ ${2:-} == --compositor ]]; then
    expect_see_through "with a compositor"
    e2e_stop_compositor
    expect_see_through "after the compositor stopped"
else
    expect_see_through "without a compositor"
fi
echo "PASS"
