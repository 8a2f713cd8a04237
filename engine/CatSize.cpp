/*
 * Maps each cat size to its saved name and back; the reverse lookup compares exactly against
 * catSizeName, so the names are written only once.
 */
#include "engine/CatSize.h"

namespace whiskora {

std::string_view catSizeName(CatSize size) {
    switch (size) {
    case CatSize::small:
        return "small";
    case CatSize::normal:
        return "normal";
    case CatSize::large:
        return "large";
    case CatSize::huge:
        return "huge";
    }
    return "normal";
}

std::optional<CatSize> catSizeNamed(std::string_view name) {
    for (CatSize size : allCatSizes) {
        if (catSizeName(size) == name) return size;
    }
    return std::nullopt;
}

}  // namespace whiskora
