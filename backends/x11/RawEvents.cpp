#include "backends/x11/RawEvents.h"

namespace whiskora {
namespace {

constexpr int wantedMajor = 2;
constexpr int wantedMinor = 2;

}  // namespace

std::optional<int> rawEventsOpcode(Display* display) {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) return std::nullopt;
    // Also tells the server which version we speak, which decides what it delivers to us.
    int major = wantedMajor;
    int minor = wantedMinor;
    if (XIQueryVersion(display, &major, &minor) != Success) return std::nullopt;
    if (major < wantedMajor || (major == wantedMajor && minor < wantedMinor)) return std::nullopt;
    return opcode;
}

bool isPointerMotion(const XIRawEvent& raw) {
    // Valuators 0 and 1 of a master pointer are x and y.
    const XIValuatorState& valuators = raw.valuators;
    return (valuators.mask_len > 0) && (XIMaskIsSet(valuators.mask, 0) || XIMaskIsSet(valuators.mask, 1));
}

}  // namespace whiskora
