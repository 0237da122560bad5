#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::text {

// A pattern that cannot be read ("{0" or "{3}" with two values) or a number format that does not exist.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value for a composite format. It views its value and lives only for the call that formats it.
class FormatArg {
public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Float, Double, Bool, Text };

    template <class T>
    requires std::is_integral_v<T> &&
        (!std::is_same_v<T, bool>)&&(!std::is_same_v<T, char>)FormatArg(T value) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = value;
        }
    }
    FormatArg(float value)
        : _kind(Kind::Float)
        , _float(value) {}
    FormatArg(double value)
        : _kind(Kind::Double)
        , _double(value) {}
    FormatArg(bool value)
        : _kind(Kind::Bool)
        , _signed(value ? 1 : 0) {}
    FormatArg(const char& value)
        : _kind(Kind::Text)
        , _text(&value, 1) {}
    FormatArg(const char* value)
        : _kind(Kind::Text)
        , _text(value) {}
    FormatArg(std::string_view value)
        : _kind(Kind::Text)
        , _text(value) {}
    FormatArg(const std::string& value)
        : _kind(Kind::Text)
        , _text(value) {}

    Kind GetKind() const { return _kind; }
    std::int64_t Signed() const { return _signed; }
    std::uint64_t Unsigned() const { return _unsigned; }
    float Float() const { return _float; }
    double Double() const { return _double; }
    bool Bool() const { return _signed != 0; }
    std::string_view Text() const { return _text; }

private:
    Kind _kind;
    union {
        std::int64_t _signed = 0;
        std::uint64_t _unsigned;
        float _float;
        double _double;
    };
    std::string_view _text;
};

// Composite formatting as the game's texts are written, with en-US numbers:
//   "{0}", "{1:N0}", "{0,6:C2}", "{{" and "}}" for literal braces.
// Number formats: N (grouped, default 2 decimals), F (fixed, 2), C ("$" grouped, 2), P (times 100 with "%",
// 2), D (integers only, zero-padded to the precision), G or none (integers as they are, floats in the
// shortest text that reads back as the same value). Display formats round half away from zero, applied to
// that shortest decimal text, so 1234.565 shows "1,234.57" although its binary value lies just below it.
// A negative value that rounds to zero shows without its sign; NaN and infinities show "NaN", "Infinity"
// and "-Infinity".
void AppendFormat(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    std::string out;
    AppendFormat(out, pattern, list);
    return out;
}

// One value with one number format ("N0", "C2", "" for plain).
void AppendValue(std::string& out, const FormatArg& value, std::string_view format);

inline std::string FormatValue(const FormatArg& value, std::string_view format) {
    std::string out;
    AppendValue(out, value, format);
    return out;
}

} // namespace engine::text
