/*
 * Keeps one type-erased serializer per C++ type in a hash map keyed by std::type_index. The
 * constructor fills it with the plain values, and later registrations go through the same priority
 * check. The typed templates of the header cast to void on the way in and back to the same type on
 * the way out, so the key must name the exact type stored.
 */
#include "engine/io/SerializerRegistry.h"

#include "engine/io/SaveError.h"
#include "engine/io/Serializers.h"

#include <cxxabi.h>
#include <fmt/format.h>

namespace engine::io {

SerializerRegistry::SerializerRegistry() {
    Register<bool>(std::make_shared<BoolSerializer>());
    Register<std::int32_t>(std::make_shared<Int32Serializer>());
    Register<std::int64_t>(std::make_shared<Int64Serializer>());
    Register<float>(std::make_shared<Float32Serializer>());
    Register<double>(std::make_shared<Float64Serializer>());
    Register<std::string>(std::make_shared<StringSerializer>());
    Register<std::optional<std::string>>(std::make_shared<NullableStringSerializer>());
    // The list serializer holds no element serializer and asks the registry for std::string at
    // each use, so a later replacement also applies to lists.
    RegisterList<std::string>(*this);
}

bool SerializerRegistry::RegisterErased(std::type_index type, std::shared_ptr<const void> serializer,
                                        int priority) {
    if (!serializer) {
        throw std::invalid_argument("a null serializer cannot be registered");
    }
    // Copies the pointer, because it is still needed below when the type is already held.
    auto [it, inserted] = _entries.try_emplace(type, Entry{serializer, priority});
    if (inserted) {
        return true;
    }
    // Equal priority replaces: a held 1 refuses a 0 but gives way to another 1.
    if (it->second.Priority > priority) {
        return false;
    }
    it->second = Entry{std::move(serializer), priority};
    return true;
}

const void* SerializerRegistry::FindErased(std::type_index type) const {
    const auto it = _entries.find(type);
    return it == _entries.end() ? nullptr : it->second.Serializer.get();
}

int SerializerRegistry::PriorityErased(std::type_index type) const {
    const auto it = _entries.find(type);
    return it == _entries.end() ? -1 : it->second.Priority;
}

void SerializerRegistry::ThrowMissing(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    throw SaveError(
        fmt::format("no save serializer is registered for {}", status == 0 ? readable.get() : type.name()));
}

} // namespace engine::io
