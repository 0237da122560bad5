#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SerializerRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::io {

// Builds one value tree for the save file: objects with named properties in the order written, arrays and
// plain values. Inside an object every value is preceded by PropertyName (the Property helpers do both).
// Misuse (a value without a name, an unbalanced End) is a program error and throws std::logic_error.
class SaveWriter {
public:
    explicit SaveWriter(const SerializerRegistry& registry);
    ~SaveWriter();
    SaveWriter(SaveWriter&&) noexcept;
    SaveWriter& operator=(SaveWriter&&) = delete;

    const SerializerRegistry& Registry() const { return _registry; }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void PropertyName(std::string_view name);

    void WriteNull();
    void WriteBool(bool value);
    void WriteInt32(std::int32_t value);
    void WriteInt64(std::int64_t value);
    // Non-finite numbers have no JSON form and throw SaveError, so a file is never written that cannot be
    // read back.
    void WriteFloat32(float value);
    void WriteFloat64(double value);
    void WriteString(std::string_view value);

    template <class T>
    void Write(const std::type_identity_t<T>& value, const ISerializer<T>& serializer) {
        serializer.Write(*this, value);
    }
    template <class T>
    void WriteByType(const T& value) {
        _registry.Get<T>().Write(*this, value);
    }
    template <class T>
    void Property(std::string_view name, const std::type_identity_t<T>& value,
                  const ISerializer<T>& serializer) {
        PropertyName(name);
        serializer.Write(*this, value);
    }
    template <class T>
    void PropertyByType(std::string_view name, const T& value) {
        PropertyName(name);
        WriteByType(value);
    }

    // The tree as indented JSON text, properties in written order.
    std::string ToJson() const;

    struct Impl;
    Impl& Internals() { return *_impl; }

private:
    const SerializerRegistry& _registry;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::io
