#pragma once

struct _XDisplay;

namespace whiskora {

// Qt's own connection to the X server; null when the program is not on X11.
_XDisplay* qtX11Display();

}  // namespace whiskora
