#pragma once

#include <optional>
#include <string>

#include <QString>

namespace whiskora {

// Writes `text` to the file at `path` whole or not at all: a file already there is replaced only
// once the new one is complete. What went wrong, if it did.
std::optional<QString> writeTextFile(const QString& path, const std::string& text);

}  // namespace whiskora
