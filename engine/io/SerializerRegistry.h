#pragma once

#include "engine/io/ISerializer.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace engine::io {

// The serializers of the save file, one per C++ type. A registration replaces the serializer held for its
// type unless the held one has a higher priority, so a record serializer registered at priority 1 replaces
// a default one and is not replaced by later defaults.
//
// A new registry holds the plain values at priority 0: bool, std::int32_t, std::int64_t, float, double,
// std::string (null reads as empty), std::optional<std::string> (nullable text) and
// std::vector<std::string>.
class SerializerRegistry {
public:
    SerializerRegistry();
    SerializerRegistry(const SerializerRegistry&) = delete;
    SerializerRegistry& operator=(const SerializerRegistry&) = delete;

    // True when the serializer was taken, false when a held one of higher priority stays.
    template <class T>
    bool Register(std::shared_ptr<const ISerializer<T>> serializer, int priority = 0) {
        return RegisterErased(typeid(T), std::static_pointer_cast<const void>(std::move(serializer)),
                              priority);
    }

    template <class T>
    const ISerializer<T>* Find() const {
        return static_cast<const ISerializer<T>*>(FindErased(typeid(T)));
    }

    // Throws SaveError naming the type when none is registered.
    template <class T>
    const ISerializer<T>& Get() const {
        if (const auto* serializer = Find<T>()) {
            return *serializer;
        }
        ThrowMissing(typeid(T));
    }

    template <class T>
    bool Has() const {
        return Find<T>() != nullptr;
    }

    // The priority of the held serializer; -1 when there is none.
    template <class T>
    int PriorityOf() const {
        return PriorityErased(typeid(T));
    }

private:
    struct Entry {
        std::shared_ptr<const void> Serializer;
        int Priority = 0;
    };

    bool RegisterErased(std::type_index type, std::shared_ptr<const void> serializer, int priority);
    const void* FindErased(std::type_index type) const;
    int PriorityErased(std::type_index type) const;
    [[noreturn]] static void ThrowMissing(std::type_index type);

    std::unordered_map<std::type_index, Entry> _entries;
};

} // namespace engine::io
