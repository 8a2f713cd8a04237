# On a Wayland desktop with no input service and where /dev/input gives no keyboard, the cat does
# not claim to see typing everywhere: it says access is not granted, what is missing and how to
# grant it, then keeps running.
# Usage: permission.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop --wayland
e2e_start_app "$1"

expected="Accessibility access not granted. Global event tracking (mouse + keyboard) requires permission.
On Wayland, typing in other programs is seen through Whiskora's input service, which did not answer, or by reading /dev/input, where no keyboard was found. The service tells Whiskora how many keys were pressed, never which: install the whiskora package, or enable it with \"sudo systemctl enable --now whiskora-input.socket\".
Starting bulletproof keyboard counter..."
actual=$(head -n 3 "$E2E_APP_LOG")
[[ $actual == "$expected" ]] || e2e_fail "the program said: $actual"
kill -0 "$E2E_APP_PID" || e2e_fail "the program did not keep running"
echo "PASS"
