/*
 * Keeps a fixed table of layer names, unique among the named slots, and turns names into indices
 * and bit masks.
 */
#include "engine/core/Layers.h"

#include "engine/io/Log.h"

namespace engine::core {

Layers::Layers() {
    _names[0] = "Default";
    _names[5] = "UI";
}

bool Layers::Set(int index, std::string name) {
    if (index < 0 || index >= Count) {
        io::Log::Error("Layers: index " + std::to_string(index) + " for " + name + " is out of range");
        return false;
    }
    if (name.empty()) {
        io::Log::Error("Layers: empty name for index " + std::to_string(index));
        return false;
    }
    // Giving a slot the name it already has is accepted: with the starting names, "UI" passes for
    // index 5 but is refused for index 6.
    const int existing = IndexOf(name);
    if (existing >= 0 && existing != index) {
        io::Log::Error("Layers: " + name + " already names index " + std::to_string(existing));
        return false;
    }
    _names[static_cast<std::size_t>(index)] = std::move(name);
    return true;
}

int Layers::IndexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Count; ++i) {
        if (_names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::NameOf(int index) const {
    // The result is a reference, so the empty string must outlive the call.
    static const std::string none;
    return index >= 0 && index < Count ? _names[static_cast<std::size_t>(index)] : none;
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        // An unknown name gives index -1 and so a mask of 0. With the starting names, "Default"
        // and "UI" give 1 | 32 = 33.
        mask |= MaskOf(IndexOf(name));
    }
    return mask;
}

} // namespace engine::core
