#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::core {

// The project's layer names: 32 slots, "Default" at 0 and "UI" at 5 from the start.
class Layers {
public:
    static constexpr int Count = 32;

    Layers();

    // Names a slot; refused (false, with an error) for an index out of range, an empty name or
    // a name another slot already has.
    bool Set(int index, std::string name);
    int IndexOf(std::string_view name) const;   // -1 when no slot has that name
    const std::string& NameOf(int index) const; // empty for an unnamed slot or a bad index
    std::uint32_t Mask(std::initializer_list<std::string_view> names) const; // unknown names add nothing
    static std::uint32_t MaskOf(int index) { return index >= 0 && index < Count ? 1u << index : 0u; }

private:
    std::array<std::string, Count> _names;
};

} // namespace engine::core
