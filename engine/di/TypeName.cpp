/*
 * Turns C++ types into readable names by two routes: demangling a type_info at run time, or
 * cutting the type out of a compiler's function signature. Each falls back to its input text when
 * that cannot be parsed.
 */
#include "engine/di/Inject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace engine::di {

std::string ReadableTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler allocates with malloc, so std::free must release the buffer; on failure it
    // returns null and the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(info.name());
}

} // namespace engine::di

namespace engine::di {

std::string NameFromSignature(const char* signature) {
    // gcc: "... TypeNameOf() [with T = App::SettingsState; std::string = ...]"
    // clang: "... TypeNameOf() [T = App::SettingsState]"
    const std::string_view text(signature);
    const auto start = text.find("T = ");
    if (start == std::string_view::npos) {
        return std::string(text);
    }
    const auto from = start + 4;
    const auto end = text.find_first_of(";]", from);
    std::string name(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    // Spelled as the demangler and clang spell it.
    constexpr std::string_view gccAnonymous = "{anonymous}";
    // Resuming at the replaced spot still ends, since the replacement does not contain the
    // searched text.
    for (auto at = name.find(gccAnonymous); at != std::string::npos; at = name.find(gccAnonymous, at)) {
        name.replace(at, gccAnonymous.size(), "(anonymous namespace)");
    }
    return name;
}

} // namespace engine::di
