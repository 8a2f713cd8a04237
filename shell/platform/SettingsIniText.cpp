#include "shell/platform/SettingsIniText.h"

#include <algorithm>
#include <cstdio>

namespace whiskora {

namespace {

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Unquoted, the reader splits at commas, ends the value at a semicolon, trims blank ends and takes
// backslashes and double quotes as escapes.
bool needsQuotes(const std::string& value) {
    if (value.empty()) return false;
    if (isBlank(value.front()) || isBlank(value.back())) return true;
    return std::any_of(value.begin(), value.end(), [](char c) {
        return c == ',' || c == ';' || c == '"' || c == '\\' || c == '#' || isControl(c);
    });
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string hexEscape(char c) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
    return escape;
}

std::string quoted(const std::string& value) {
    std::string text = "\"";
    // The reader takes every hex digit after "\x" as part of the code: one that follows such an
    // escape is escaped too.
    bool afterHex = false;
    for (const char c : value) {
        const bool hexEscaped = isControl(c) && c != '\n' && c != '\r' && c != '\t';
        if (hexEscaped || (afterHex && isHexDigit(c))) {
            text += hexEscape(c);
            afterHex = true;
            continue;
        }
        afterHex = false;
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default: text += c;
        }
    }
    return text + '"';
}

}  // namespace

bool isPlainSettingsKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

std::string settingsIniText(const std::map<std::string, std::string>& values) {
    std::string text = "[General]\n";
    for (const auto& [key, value] : values) {
        if (!isPlainSettingsKey(key)) continue;
        // A leading "@" marks a typed value for the reader; doubled, it is a plain "@".
        const std::string stored = value.starts_with('@') ? "@" + value : value;
        text += key + '=' + (needsQuotes(stored) ? quoted(stored) : stored) + '\n';
    }
    return text;
}

}  // namespace whiskora
