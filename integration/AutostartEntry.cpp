/*
 * Writes the text of an autostart desktop entry, and reads such text just far enough to learn
 * whether it is switched off. The executable's path takes two layers of escaping, the Exec quoting
 * and then the escapes of any entry value; the order matters because a reader undoes them in
 * reverse.
 */
#include "integration/AutostartEntry.h"

#include "integration/AppIdentity.h"

namespace whiskora {

namespace {

// Characters that the Exec key reserves outside double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside double quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// Strips a carriage return too, so lines that end in CR LF still match. Text of blanks alone gives
// an empty view.
std::string_view withoutBlankEnds(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The string-level escapes every desktop entry value takes, applied after the Exec quoting.
std::string escapedValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
            case '\\': value += "\\\\"; break;
            case '\n': value += "\\n"; break;
            case '\t': value += "\\t"; break;
            case '\r': value += "\\r"; break;
            default: value += c;
        }
    }
    return value;
}

}  // namespace

// An empty path is quoted as well, so that it remains an argument. For a$b the quoting gives
// "a\$b", and escapedValue() then doubles the backslash: "a\\$b".
std::string execArgument(std::string_view path) {
    const bool quoted = path.empty() || path.find_first_of(kReserved) != std::string_view::npos;
    std::string argument;
    if (quoted) argument += '"';
    for (const char c : path) {
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) argument += '\\';
        argument += c;
        // A single % would start a field code, so it is doubled with or without quotes.
        if (c == '%') argument += '%';
    }
    if (quoted) argument += '"';
    return escapedValue(argument);
}

std::string autostartEntryText(std::string_view executable) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Whiskora\n";
    // The summary and the id are written unescaped, so neither may hold a line break or a
    // backslash.
    text += "Comment=" + std::string(appSummary) + "\n";
    text += "Exec=" + execArgument(executable) + "\n";
    text += "Icon=" + std::string(appId) + "\n";
    text += "Terminal=false\n";
    return text;
}

// The first Hidden key inside the group decides, and only the exact lower-case "true" counts.
bool isHiddenEntry(std::string_view text) {
    bool inEntryGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = withoutBlankEnds(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.starts_with('[')) {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntryGroup || line.starts_with('#') || equals == std::string_view::npos) continue;
        if (withoutBlankEnds(line.substr(0, equals)) == "Hidden") return withoutBlankEnds(line.substr(equals + 1)) == "true";
    }
    return false;
}

}  // namespace whiskora
