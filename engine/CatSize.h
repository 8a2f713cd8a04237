#pragma once

#include <optional>
#include <string_view>

namespace whiskora {

// How large the user wants the cat; Normal is the size it has always had.
enum class CatSize { small, normal, large, huge };

inline constexpr CatSize allCatSizes[] = {CatSize::small, CatSize::normal, CatSize::large, CatSize::huge};

// The name the size is saved under.
std::string_view catSizeName(CatSize size);
// Nothing for a name that is none of the sizes'.
std::optional<CatSize> catSizeNamed(std::string_view name);

}  // namespace whiskora
