#pragma once

struct _XDisplay;

namespace whiskora::testing {

// Returns once the window manager has handled everything that reached it before (a click on a
// frame, a request to focus or raise a window); false when it did not answer within a minute.
bool syncWithWindowManager(_XDisplay* display);

}  // namespace whiskora::testing
