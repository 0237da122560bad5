/*
 * Finds a header by scanning from the front, so lookup time grows with the number of headers.
 */
#include "engine/io/HttpHeaders.h"

namespace engine::io {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, independent of locale; other bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string_view> HttpHeaders::Find(std::string_view name) const {
    for (const auto& [headerName, value] : _headers) {
        if (EqualIgnoringCase(headerName, name)) {
            // An Add or Clear on this object can invalidate the view.
            return std::string_view(value);
        }
    }
    return std::nullopt;
}

} // namespace engine::io
