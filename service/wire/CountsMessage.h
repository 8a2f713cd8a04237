#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace whiskora {

// What the input service and its clients say to each other over the service's socket. Every
// message has the same fixed size, so that a socket of packets hands over exactly one whole message
// per read and anything of another size is plainly wrong. Nothing in a message can hold a key code
// or the time of one key press: the service sends counts, batched on a fixed schedule.
//
// A client sends `hello` with the version it speaks; the service answers `welcome` and from then on
// `counts`, or `refused` with a reason and closes the connection. A refusal is laid out alike in
// every version, and one for a version the service does not speak goes out in the client's own,
// so that an older or newer program can still tell its user why.
namespace countswire {

// Where the system's service listens.
inline constexpr const char* socketPath = "/run/whiskora-input.socket";
// Version 1 also carried where a touch screen or tablet was touched, which gave away the keys
// tapped on a screen keyboard; no version since carries any position.
inline constexpr std::uint16_t version = 2;
inline constexpr std::size_t messageSize = 32;
using Bytes = std::array<std::uint8_t, messageSize>;

enum class Kind : std::uint8_t { hello = 1, welcome = 2, refused = 3, counts = 4 };

enum class RefusalReason : std::uint8_t {
    // The client's user does not own the active session on the seat.
    notActiveUser = 1,
    // The client speaks a version the service does not.
    unsupportedVersion = 2,
    // The service already serves as many connections as it takes.
    tooManyClients = 3,
};

// What happened on the input devices since the last counts message.
struct Counts {
    std::uint32_t keyPresses = 0;
    std::uint32_t leftReleases = 0;
    // Summed relative motion, in the devices' (accelerated) pixels, 1/256 pixel steps.
    double dx = 0;
    double dy = 0;
    // Whether the pointer moved with no button held; motion with a button held is a drag. A touch
    // or a pen moves it too, at most once as it comes down: where is never sent.
    bool moved = false;
    bool operator==(const Counts&) const = default;
};

struct Message {
    Kind kind = Kind::hello;
    // The sender's version; a message of another version is still decoded far enough to say so.
    std::uint16_t version = countswire::version;
    RefusalReason reason = RefusalReason::notActiveUser;
    Counts counts;
    bool operator==(const Message&) const = default;
};

Bytes encode(const Message& message);
// Nothing unless the bytes are exactly one well-formed message: the right size and tag, a known
// kind, every unused byte zero. A message of another version decodes with that version and no
// content but a refusal's reason, so that either side can tell a version it does not speak from
// noise.
std::optional<Message> decode(const std::uint8_t* bytes, std::size_t size);

Message hello();
Message welcome();
// In `version`, the one of the client refused.
Message refused(RefusalReason reason, std::uint16_t version = countswire::version);
Message counts(const Counts& counts);

// One line for the user on why the service refused.
const char* describe(RefusalReason reason);

}  // namespace countswire
}  // namespace whiskora
