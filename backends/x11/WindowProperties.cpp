/*
 * Reads and writes window properties through two helpers. The readers share one request and one
 * set of checks, and differ only in the format they demand and in how they copy the items out
 * before Xlib's buffer is freed. Errors are not trapped here, so that is up to the caller.
 */
#include "backends/x11/WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>


namespace whiskora {

namespace {

void setCardinal(Display* display, Window window, const char* property, unsigned long value) {
    // For format 32 Xlib expects a long per item, even where a long has 64 bits, so the value's
    // own address can be passed.
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(display);
}

// Calls `use` with the property's items when it is of `type` (any, for AnyPropertyType) and
// `format`; 32-bit items come as longs, as Xlib hands them.
template <class Use>
void readProperty(Display* display, Window window, Atom property, Atom type, int format, Use&& use) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Far more than any property read here holds: window states, titles, process ids.
    constexpr long longest = 4096;
    // The length counts 32-bit units: up to 4096 items of format 32, or 16384 bytes of text; what
    // lies beyond is not returned. A missing property still gives Success, but with format 0, so
    // the format check turns it down even for AnyPropertyType.
    if (XGetWindowProperty(display, window, property, 0, longest, False, type, &actualType, &actualFormat, &count,
                           &after, &data) == Success &&
        data && (type == AnyPropertyType || actualType == type) && actualFormat == format) {
        use(data, count);
    }
    // Freed also when the type or format did not match, as Xlib may allocate a buffer then too.
    if (data) XFree(data);
}

}  // namespace

std::vector<unsigned long> propertyItems(Display* display, unsigned long window, unsigned long property,
                                         unsigned long type) {
    std::vector<unsigned long> items;
    readProperty(display, window, property, type, 32, [&](const unsigned char* data, unsigned long count) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        // The count is in items, not bytes: three atoms fill 24 bytes where a long has 64 bits.
        items.assign(values, values + count);
    });
    return items;
}

std::string propertyText(Display* display, unsigned long window, unsigned long property, unsigned long type) {
    std::string text;
    readProperty(display, window, property, type, 8, [&](const unsigned char* data, unsigned long count) {
        // Copied by count, so null bytes that separate strings inside the text are kept.
        text.assign(reinterpret_cast<const char*>(data), count);
    });
    return text;
}

void askForNoShadow(Display* display, unsigned long window) { setCardinal(display, window, "_COMPTON_SHADOW", 0); }

void markLaunched(Display* display, unsigned long window) { setCardinal(display, window, launchedProperty, 1); }

}  // namespace whiskora
