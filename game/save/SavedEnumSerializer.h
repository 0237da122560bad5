#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <cstdint>
#include <type_traits>

namespace App::Save {

// A save record's enumeration as its 32-bit number. Any number that fits is read as stored, negative
// ones too: the code that rebuilds the live object decides what an unknown value means.
template <class E>
requires(std::is_enum_v<E>&&
             std::is_same_v<std::underlying_type_t<E>, std::int32_t>) class SavedEnumSerializer final
    : public engine::io::ISerializer<E> {
public:
    void Write(engine::io::SaveWriter& writer, const E& value) const override {
        writer.WriteInt32(static_cast<std::int32_t>(value));
    }
    E Read(engine::io::SaveReader& reader) const override { return static_cast<E>(reader.ReadInt32()); }
};

} // namespace App::Save
