#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SerializerRegistry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

// Reads a value tree back. The reader is always at one value: the root at first, a property's value inside
// ForEachPropertyName, an element's inside ForEachElement. A value of another form than the one asked
// for throws SaveFormatError with the value's path ("SaveVersion_1.0.0/Stages/Yard/Money: ...").
class SaveReader {
public:
    // Arrays and objects inside each other, the outermost counting as one. A save tree is about eight
    // deep; the margin leaves room for keys a newer version may add. Deeper text is refused before it
    // is parsed, so no reader or writer ever recurses that far.
    static constexpr std::size_t MaxDepth = 64;

    ~SaveReader();
    SaveReader(SaveReader&&) noexcept;
    SaveReader& operator=(SaveReader&&) = delete;

    // Parses JSON text; text that is not JSON, or nests deeper than MaxDepth, throws SaveFormatError.
    static SaveReader FromJson(std::string_view text, const SerializerRegistry& registry,
                               std::string_view rootName = "");

    const SerializerRegistry& Registry() const { return _registry; }

    // Calls fn(name) for each property of the current object in stored order, with the reader at that
    // property's value. A value that fn neither reads nor skips is skipped. The reader returns to the
    // object afterwards, also when fn throws.
    template <class Fn>
    void ForEachPropertyName(Fn&& fn) {
        ForEachPropertyNameErased(
            &fn, [](void* context, std::string_view name) { (*static_cast<Fn*>(context))(name); });
    }
    // Calls fn() for each element of the current array, in order, with the reader at that element.
    template <class Fn>
    void ForEachElement(Fn&& fn) {
        ForEachElementErased(&fn, [](void* context) { (*static_cast<Fn*>(context))(); });
    }
    std::size_t ElementCount() const;

    bool IsNull() const;
    bool ReadBool();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    float ReadFloat32();
    double ReadFloat64();
    // Null reads as empty text.
    std::string ReadString();
    std::optional<std::string> ReadNullableString();
    // Passes over the current value; a tree reader has nothing to consume, but readers say what they mean.
    void Skip() {}

    template <class T>
    T Read(const ISerializer<T>& serializer) {
        return serializer.Read(*this);
    }
    template <class T>
    T ReadByType() {
        return _registry.Get<T>().Read(*this);
    }

    // The path of the current value, for messages.
    std::string Path() const;
    // Throws SaveFormatError with the current path in front of the message.
    [[noreturn]] void Fail(std::string_view message) const;

    struct Impl;
    SaveReader(const SerializerRegistry& registry, std::unique_ptr<Impl> impl);

private:
    using PropertyCallback = void (*)(void*, std::string_view);
    using ElementCallback = void (*)(void*);
    void ForEachPropertyNameErased(void* context, PropertyCallback callback);
    void ForEachElementErased(void* context, ElementCallback callback);

    const SerializerRegistry& _registry;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::io
