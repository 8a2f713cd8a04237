#pragma once

#include "harness/Screenshot.h"

namespace whiskora::testing {

// Fills the desktop behind every window with one colour, also for compositors, which draw the root
// pixmap named by _XROOTPMAP_ID. The pixmap outlives the connection.
void paintDesktop(_XDisplay* display, const Rgb& colour);

}  // namespace whiskora::testing
