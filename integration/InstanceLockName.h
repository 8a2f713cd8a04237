#pragma once

#include <string>
#include <string_view>

namespace whiskora {

// The file name of the lock that keeps one cat per user and display. The screen number is dropped
// (":0" and ":0.0" are one display), and every character but letters, digits, '-' and '_' is
// written as %XX, so that no display name can reach outside the lock's folder.
std::string instanceLockName(std::string_view display);

}  // namespace whiskora
