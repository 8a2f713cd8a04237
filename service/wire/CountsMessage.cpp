/*
 * Translates between messages and their fixed 32 bytes. A tag, a version and a kind come first,
 * and the kind decides how the rest is read. Encoding starts from zeroed bytes and fills in what
 * the kind uses; decoding checks the size, tag and kind first, then the version, then the content,
 * and demands zero in what is unused. The two sides therefore have to change together: a field
 * written but not allowed for in decode makes the whole message invalid.
 */
#include "service/wire/CountsMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace whiskora::countswire {
namespace {

constexpr std::array<std::uint8_t, 4> tag = {'W', 'K', 'I', 'N'};
// The reason and the key count both start at byte 8; they never meet, since a message is either a
// refusal or counts.
constexpr std::size_t versionAt = 4, kindAt = 6, flagsAt = 7, reasonAt = 8;
constexpr std::size_t keysAt = 8, releasesAt = 12, dxAt = 16, dyAt = 20, endOfCounts = 24;
constexpr std::uint8_t movedFlag = 1;
constexpr double motionSteps = 256;

// Low byte first whatever the host's own order: 0x0102 is stored as 02 01.
void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t get16(const std::uint8_t* bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t get32(const std::uint8_t* bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Widened before the shift, because a byte promoted to int could be shifted into the sign bit
    // by 24.
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

// Motion goes out in whole steps: 1.5 pixels become 384, and -0.25 becomes -64, sent as
// 0xFFFFFFC0. The clamp keeps the cast within 32 bits, at just under 8388608 pixels either way,
// and a value that is not finite is sent as 0.
std::uint32_t motionOnWire(double pixels) {
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    const double steps = std::isfinite(pixels) ? std::clamp(std::round(pixels * motionSteps), -limit, limit) : 0;
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(steps));
}

// The sign has to be restored before dividing: 0xFFFFFFC0 is -64 again, and so -0.25.
double motionOffWire(std::uint32_t value) { return static_cast<std::int32_t>(value) / motionSteps; }

bool zeroFrom(const std::uint8_t* bytes, std::size_t from) {
    return std::all_of(bytes + from, bytes + messageSize, [](std::uint8_t byte) { return byte == 0; });
}

// Relies on the kinds being numbered without gaps from 1, with counts the last.
bool isKnownKind(std::uint8_t kind) { return kind >= 1 && kind <= static_cast<std::uint8_t>(Kind::counts); }

bool isKnownReason(std::uint8_t reason) {
    return reason >= 1 && reason <= static_cast<std::uint8_t>(RefusalReason::tooManyClients);
}

std::optional<Counts> decodeCounts(const std::uint8_t* bytes) {
    const std::uint8_t flags = bytes[flagsAt];
    // Flag bits other than the moved one are refused, so 3 is no valid value here.
    if ((flags & ~movedFlag) != 0 || !zeroFrom(bytes, endOfCounts)) return std::nullopt;
    Counts counts;
    counts.keyPresses = get32(bytes, keysAt);
    counts.leftReleases = get32(bytes, releasesAt);
    counts.dx = motionOffWire(get32(bytes, dxAt));
    counts.dy = motionOffWire(get32(bytes, dyAt));
    counts.moved = (flags & movedFlag) != 0;
    return counts;
}

Message ofKind(Kind kind) {
    Message message;
    message.kind = kind;
    return message;
}

}  // namespace

Bytes encode(const Message& message) {
    Bytes bytes{};
    std::copy(tag.begin(), tag.end(), bytes.begin());
    put16(bytes, versionAt, message.version);
    bytes[kindAt] = static_cast<std::uint8_t>(message.kind);
    // Written for refusals alone, as in other kinds this byte is a key count or must stay zero.
    if (message.kind == Kind::refused) bytes[reasonAt] = static_cast<std::uint8_t>(message.reason);
    if (message.kind != Kind::counts) return bytes;

    const Counts& counts = message.counts;
    put32(bytes, keysAt, counts.keyPresses);
    put32(bytes, releasesAt, counts.leftReleases);
    put32(bytes, dxAt, motionOnWire(counts.dx));
    put32(bytes, dyAt, motionOnWire(counts.dy));
    bytes[flagsAt] = counts.moved ? movedFlag : 0;
    return bytes;
}

std::optional<Message> decode(const std::uint8_t* bytes, std::size_t size) {
    // The size is compared first, so that no byte is read from a buffer that is too short.
    if (size != messageSize || !std::equal(tag.begin(), tag.end(), bytes) || !isKnownKind(bytes[kindAt])) {
        return std::nullopt;
    }
    Message message;
    message.kind = static_cast<Kind>(bytes[kindAt]);
    // A hello of version 1 is returned with just its kind and version, its other bytes unchecked.
    message.version = get16(bytes, versionAt);
    // Of another version only a refusal, laid out alike in all of them, is read further.
    if (message.version != version && message.kind != Kind::refused) return message;

    switch (message.kind) {
    case Kind::hello:
    case Kind::welcome:
        if (!zeroFrom(bytes, flagsAt)) return std::nullopt;
        return message;
    case Kind::refused:
        // Byte 7 must be zero, byte 8 a reason from 1 to 3, and bytes 9 to 31 zero.
        if (bytes[flagsAt] != 0 || !isKnownReason(bytes[reasonAt]) || !zeroFrom(bytes, reasonAt + 1)) {
            return std::nullopt;
        }
        message.reason = static_cast<RefusalReason>(bytes[reasonAt]);
        return message;
    case Kind::counts:
        if (const std::optional<Counts> counts = decodeCounts(bytes)) {
            message.counts = *counts;
            return message;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

Message hello() { return ofKind(Kind::hello); }
Message welcome() { return ofKind(Kind::welcome); }

Message refused(RefusalReason reason, std::uint16_t version) {
    Message message = ofKind(Kind::refused);
    message.version = version;
    message.reason = reason;
    return message;
}

Message counts(const Counts& counts) {
    Message message = ofKind(Kind::counts);
    message.counts = counts;
    return message;
}

const char* describe(RefusalReason reason) {
    switch (reason) {
    case RefusalReason::notActiveUser:
        return "it serves only the user of the active session on the seat";
    case RefusalReason::unsupportedVersion:
        return "it speaks another version of its protocol: install matching versions of whiskora";
    case RefusalReason::tooManyClients:
        return "it already serves as many programs as it takes";
    }
    // Reached only by a value outside the enumeration, which decode does not let through.
    return "for a reason this version does not know";
}

}  // namespace whiskora::countswire
