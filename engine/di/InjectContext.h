#pragma once

#include "engine/di/Inject.h"

#include <span>
#include <string>
#include <typeinfo>

namespace engine::di {

// An object handed to `Container::InjectInto` alongside the one being injected, typically the scene
// object of a component, so a binding's method can attach what it makes to the right place.
struct InjectTarget {
    const void* Key = nullptr;
    void* Object = nullptr;

    template <class T>
    static InjectTarget Of(T& object) {
        return {TypeIdOf<T>().Key, &object};
    }
};

// Who is asking for a dependency, and on whose behalf: used to pick bindings given only to one
// consumer type, and to say in an error what wanted the missing binding.
struct InjectContext {
    const void* ConsumerKey = nullptr;
    std::string (*ConsumerTypeName)() = nullptr; // null when asked for directly
    std::span<const void* const> ConsumerBases;
    const InjectContext* Outer = nullptr;
    InjectTarget Target;
    const char* Origin = "a direct request";

    // The target given to InjectInto if it has type T, else null.
    template <class T>
    T* TargetAs() const {
        return Target.Key == TypeIdOf<T>().Key ? static_cast<T*>(Target.Object) : nullptr;
    }

    bool IsConsumer(const void* key) const;
    std::string ConsumerName() const;
    // Outermost first: "ProjectThing -> StageThing -> Consumer".
    std::string Chain() const;
};

} // namespace engine::di
