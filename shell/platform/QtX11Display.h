#pragma once

struct _XDisplay;
struct xcb_connection_t;

namespace whiskora {

// Qt's own connection to the X server; null when the program is not on X11.
_XDisplay* qtX11Display();
// The same connection as xcb sees it.
xcb_connection_t* qtXcbConnection();

}  // namespace whiskora
