#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::io {

// Response headers in the order received. Names compare without regard to ASCII case, as HTTP asks.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<std::pair<std::string, std::string>> headers)
        : _headers(headers) {}

    void Add(std::string name, std::string value) {
        _headers.emplace_back(std::move(name), std::move(value));
    }
    void Clear() { _headers.clear(); }

    // The first header of that name; it views this object's storage.
    std::optional<std::string_view> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }

    std::size_t Size() const { return _headers.size(); }
    auto begin() const { return _headers.begin(); }
    auto end() const { return _headers.end(); }

private:
    std::vector<std::pair<std::string, std::string>> _headers;
};

} // namespace engine::io
