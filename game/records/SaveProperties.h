#pragma once

// Small helpers for the record serializers: write one named plain value with the built-in form of its
// type, and read nullable text.

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App::Save::Properties {

inline void Bool(engine::io::SaveWriter& writer, std::string_view key, bool value) {
    writer.PropertyName(key);
    writer.WriteBool(value);
}
inline void Int32(engine::io::SaveWriter& writer, std::string_view key, std::int32_t value) {
    writer.PropertyName(key);
    writer.WriteInt32(value);
}
inline void Int64(engine::io::SaveWriter& writer, std::string_view key, std::int64_t value) {
    writer.PropertyName(key);
    writer.WriteInt64(value);
}
inline void Float32(engine::io::SaveWriter& writer, std::string_view key, float value) {
    writer.PropertyName(key);
    writer.WriteFloat32(value);
}
inline void Float64(engine::io::SaveWriter& writer, std::string_view key, double value) {
    writer.PropertyName(key);
    writer.WriteFloat64(value);
}
inline void Text(engine::io::SaveWriter& writer, std::string_view key, std::string_view value) {
    writer.PropertyName(key);
    writer.WriteString(value);
}
// Null text is written as null.
inline void Text(engine::io::SaveWriter& writer, std::string_view key,
                 const std::optional<std::string>& value) {
    writer.PropertyName(key);
    if (value) {
        writer.WriteString(*value);
    } else {
        writer.WriteNull();
    }
}

} // namespace App::Save::Properties
