/*
 * Builds a save's value tree directly as compact JSON text, with a stack of open containers to
 * decide where commas and names go. PropertyName just records a name; the next value's BeginValue
 * writes it with its separator, and the value's own text follows. Calls in a wrong order throw
 * std::logic_error, while values JSON cannot hold throw SaveError. Those value checks run before
 * BeginValue, so a refused value adds nothing to the text.
 */
#include "engine/io/SaveWriter.h"

#include "engine/io/SaveError.h"
#include "engine/io/SaveJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine::io {

namespace {

// Must run before BeginValue, which clears the pending name; with "Money" pending it gives " for
// 'Money'".
std::string Where(const SaveWriter::Impl& impl) {
    return impl.HasPendingName ? " for '" + impl.PendingName + "'" : std::string();
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes there are not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // The smallest code that needs this many bytes; a lower one is an overlong form. C0 AF decodes
    // to 0x2F, below 0x80, and is refused.
    std::uint32_t lowest = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, lowest = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, lowest = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, lowest = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Surrogates are UTF-16 halves, not characters: ED A0 80 decodes to 0xD800 and is refused.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(text, at);
        // Must stop here: a length of 0 would not advance and the loop would never end.
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Text that is not UTF-8 has no JSON form: it throws SaveError, so a file is never written that cannot
// be read back.
void CheckUtf8(std::string_view text, const SaveWriter::Impl& impl) {
    if (!IsUtf8(text)) {
        throw SaveError(fmt::format("cannot save a text{}: it is not UTF-8", Where(impl)));
    }
}

// `text`, which is UTF-8, as a JSON string literal; runs that need no escape are copied whole.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. For a"b the quote at 1 flushes "a", writes the escape and
    // moves this to 2; the append after the loop adds "b".
    std::size_t copied = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since a signed char would make the bytes of multi-byte characters
        // negative and send them to the escapes. They are copied as they are.
        if (byte >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text, copied, at - copied);
        copied = at + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            const char escape[] = {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 0x0F]};
            out.append(escape, sizeof escape);
        }
        }
    }
    out.append(text, copied, text.size() - copied);
    out += '"';
}

// Everything that goes before a value: the separator and, inside an object, the value's name.
void BeginValue(SaveWriter::Impl& impl) {
    if (impl.Open.empty()) {
        if (impl.HasRoot) {
            throw std::logic_error("a save writer holds one root value");
        }
        impl.HasRoot = true;
        return;
    }
    SaveWriter::Impl::Container& container = impl.Open.back();
    if (container.IsObject && !impl.HasPendingName) {
        throw std::logic_error("a value inside an object needs a property name first");
    }
    if (!container.Empty) {
        impl.Text += ',';
    }
    container.Empty = false;
    if (container.IsObject) {
        AppendQuoted(impl.Text, impl.PendingName);
        impl.Text += ':';
        // Used up, so the next value in this object needs a name of its own.
        impl.HasPendingName = false;
    }
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A whole float keeps a decimal point, so that the file says which numbers are not integers.
void AppendDecimal(std::string& out, std::string_view digits) {
    out += digits;
    // 5 becomes 5.0, which SaveReader::ReadInt64 refuses as an integer. A form such as 1e+20 stays
    // as it is, because ".0" after an exponent is not JSON.
    if (digits.find_first_of(".eE") == std::string_view::npos) {
        out += ".0";
    }
}

void Open(SaveWriter::Impl& impl, bool object) {
    // Before the push, so that the comma and name belong to the enclosing container rather than
    // the new one.
    BeginValue(impl);
    impl.Text += object ? '{' : '[';
    impl.Open.push_back({object, true});
}

void Close(SaveWriter::Impl& impl, bool object) {
    // The kind must match the innermost container, so an array cannot be closed by EndObject.
    if (impl.Open.empty() || impl.Open.back().IsObject != object) {
        throw std::logic_error(object ? "EndObject without an open object"
                                      : "EndArray without an open array");
    }
    if (impl.HasPendingName) {
        throw std::logic_error("property '" + impl.PendingName + "' was named but given no value");
    }
    impl.Open.pop_back();
    impl.Text += object ? '}' : ']';
}

} // namespace

SaveWriter::SaveWriter(const SerializerRegistry& registry)
    : _registry(registry)
    , _impl(std::make_unique<Impl>()) {}

SaveWriter::~SaveWriter() = default;
SaveWriter::SaveWriter(SaveWriter&&) noexcept = default;

void SaveWriter::BeginObject() {
    Open(*_impl, true);
}
void SaveWriter::EndObject() {
    Close(*_impl, true);
}
void SaveWriter::BeginArray() {
    Open(*_impl, false);
}
void SaveWriter::EndArray() {
    Close(*_impl, false);
}

void SaveWriter::PropertyName(std::string_view name) {
    if (_impl->Open.empty() || !_impl->Open.back().IsObject) {
        throw std::logic_error("property '" + std::string(name) + "' outside an object");
    }
    if (_impl->HasPendingName) {
        throw std::logic_error("property '" + _impl->PendingName + "' was named but given no value");
    }
    // Before the name is stored, so a refused name is not left pending.
    CheckUtf8(name, *_impl);
    _impl->PendingName.assign(name);
    _impl->HasPendingName = true;
}

void SaveWriter::WriteNull() {
    BeginValue(*_impl);
    _impl->Text += "null";
}
void SaveWriter::WriteBool(bool value) {
    BeginValue(*_impl);
    _impl->Text += value ? "true" : "false";
}
void SaveWriter::WriteInt32(std::int32_t value) {
    BeginValue(*_impl);
    AppendNumber(_impl->Text, value);
}
void SaveWriter::WriteInt64(std::int64_t value) {
    BeginValue(*_impl);
    AppendNumber(_impl->Text, value);
}

void SaveWriter::WriteFloat32(float value) {
    // JSON has no infinity or NaN. The check precedes BeginValue because Where still needs the
    // pending name.
    if (!std::isfinite(value)) {
        throw SaveError(fmt::format("cannot save the number {}{}: it is not finite", value, Where(*_impl)));
    }
    BeginValue(*_impl);
    // The shortest decimal that gives the float back, so the file reads "0.1" rather than the double
    // nearest to 0.1f.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    AppendDecimal(_impl->Text, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void SaveWriter::WriteFloat64(double value) {
    if (!std::isfinite(value)) {
        throw SaveError(fmt::format("cannot save the number {}{}: it is not finite", value, Where(*_impl)));
    }
    BeginValue(*_impl);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    AppendDecimal(_impl->Text, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void SaveWriter::WriteString(std::string_view value) {
    CheckUtf8(value, *_impl);
    BeginValue(*_impl);
    AppendQuoted(_impl->Text, value);
}

std::string SaveWriter::ToJson() const {
    if (!_impl->HasRoot) {
        return "null";
    }
    // Parsed again just to indent it by two spaces; the writer's own text stays compact. Open
    // containers must be closed by now, or the parse throws.
    return SaveJson::parse(_impl->Text).dump(2);
}

} // namespace engine::io
