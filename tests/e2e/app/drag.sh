# Pressing on the cat and moving the pointer moves the panel by the pointer's movement; releasing
# ends the drag.
# Usage: drag.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
start_x=$GEOMETRY_X
start_y=$GEOMETRY_Y

xdotool mousemove $((start_x + 60)) $((start_y + 100))
sleep 0.3
xdotool mousedown 1
sleep 0.2
for _ in $(seq 10); do
    xdotool mousemove_relative -- 13 -7
    sleep 0.03
done
sleep 0.3
xdotool mouseup 1
sleep 0.3

e2e_geometry "$E2E_APP_WINDOW"
[[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((start_x + 130)),$((start_y - 70))" ]] ||
    e2e_fail "panel at $GEOMETRY_X,$GEOMETRY_Y after a drag by 130,-70 from $start_x,$start_y"

# Released: moving the pointer on no longer moves the panel.
xdotool mousemove_relative -- 40 40
sleep 0.3
e2e_geometry "$E2E_APP_WINDOW"
[[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((start_x + 130)),$((start_y - 70))" ]] ||
    e2e_fail "panel followed the pointer after the release: $GEOMETRY_X,$GEOMETRY_Y"
echo "PASS"
