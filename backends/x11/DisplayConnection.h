#pragma once

struct _XDisplay;

namespace whiskora {

// A connection to an X server, closed when the guard goes.
class DisplayConnection {
public:
    // Connects to the named display (the environment's DISPLAY when null); the guard is empty when
    // no server answers there.
    static DisplayConnection open(const char* name = nullptr);

    // Empty.
    DisplayConnection() = default;
    ~DisplayConnection();
    DisplayConnection(DisplayConnection&& other) noexcept;
    DisplayConnection& operator=(DisplayConnection&& other) noexcept;
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    explicit operator bool() const { return display_ != nullptr; }
    _XDisplay* get() const { return display_; }
    // Readable whenever the server has sent something.
    int fd() const;

private:
    explicit DisplayConnection(_XDisplay* display) : display_(display) {}

    _XDisplay* display_ = nullptr;
};

// The name another connection to the same server would use, as this one (Qt's, say) was opened.
const char* displayNameOf(_XDisplay* display);

}  // namespace whiskora
