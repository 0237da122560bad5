#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

// The small vocabulary an injectable class needs; include this (not Container.h) in game headers.
namespace engine::di {

// Declares a class's constructor dependencies, next to the constructor:
//     using Inject = engine::di::Inject<SettingsState&, IFeatureLogger&>;
// A dependency is `T&` (required), `T*` (optional, null when unbound), `std::shared_ptr<T>`,
// `std::unique_ptr<T>` (new per request) or `engine::di::Container&` (the context that builds it).
// Factory arguments come first in the constructor and are not listed.
template <class... Dependencies>
struct Inject {};

// A list of types, e.g. the bases a consumer wants to be treated as:
//     using ConsumerBases = engine::di::Types<CustomerParkingAI>;
// so that bindings given only to `CustomerParkingAI` also reach this derived class.
template <class... Ts>
struct Types {};

// One address per type; cheaper to hash and compare than type_info.
template <class T>
struct TypeTag {
    static constexpr char Id = 0;
};

// The type's name as the compiler spells it ("App::SettingsState"). Taken from the function
// signature rather than typeid, so a binding never needs the complete type of what it names.
std::string NameFromSignature(const char* signature);

template <class T>
std::string TypeNameOf() {
    return NameFromSignature(__PRETTY_FUNCTION__);
}

struct TypeId {
    const void* Key = nullptr;
    std::string (*Name)() = nullptr;
};

template <class T>
TypeId TypeIdOf() {
    using Plain = std::remove_cv_t<T>;
    return {&TypeTag<Plain>::Id, &TypeNameOf<Plain>};
}

// "engine::di::Container" rather than "N6engine2di9ContainerE".
std::string ReadableTypeName(const std::type_info& info);

template <class T>
std::string ReadableTypeName() {
    return ReadableTypeName(typeid(T));
}

} // namespace engine::di
