#pragma once

#include <functional>
#include <memory>

#include "input/GlobalInputSource.h"
#include "input/InputPlatform.h"
#include "input/KeyboardAccess.h"
#include "input/SessionKind.h"

namespace whiskora {

// The source the tracker reads, and whether it sees the typing of every program.
struct ChosenInput {
    // Null where nothing system-wide can be read; the program's own windows are still seen.
    std::unique_ptr<GlobalInputSource> source;
    AccessPermission permission;
};

// The X server's raw events as opened, and whether the server offers all the program needs.
struct XInputOpening {
    std::unique_ptr<GlobalInputSource> source;
    bool complete = false;
};

// The kernel's input devices as opened, and what they give for typing.
struct DeviceOpening {
    std::unique_ptr<GlobalInputSource> source;
    KeyboardAccess access = KeyboardAccess::absent;
};

// An X server with XInput 2.2 sees every program's input. Under Wayland, where XWayland sees X11
// programs only, the input service's counts come first (nothing when it does not answer), then
// the keyboards under /dev/input, which also stand in on an X server without XInput 2.2. Where
// none of these can be had, the X server's events are kept for what they show, and the answer says
// what is missing and the ways to grant it. Only the sources needed are opened.
ChosenInput chooseInputSource(SessionKind session, const std::function<XInputOpening()>& openXInput,
                              const std::function<std::unique_ptr<GlobalInputSource>()>& openService,
                              const std::function<DeviceOpening()>& openDevices);

}  // namespace whiskora
