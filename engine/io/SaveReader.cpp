/*
 * Walks a parsed JSON tree with a stack of frames whose last entry is the current value. FromJson
 * parses text into a tree the reader owns, while MakeSaveReader starts on a tree kept elsewhere;
 * both push one root frame. The iteration methods push a frame around each callback, so reads made
 * inside it see that child and nested loops stack up. The same frames give Path its text, which
 * Fail puts in front of its message.
 */
#include "engine/io/SaveReader.h"

#include "engine/io/SaveError.h"
#include "engine/io/SaveJson.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine::io {

namespace {

// Leaves the frame pushed for a property or element, also when a reader throws.
class FrameScope {
public:
    FrameScope(SaveReader::Impl& impl, SaveReader::Impl::Frame frame)
        : _impl(impl) {
        // When this push throws, the object was never constructed and its destructor does not run,
        // so pushes and pops stay paired.
        _impl.Frames.push_back(frame);
    }
    ~FrameScope() { _impl.Frames.pop_back(); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    SaveReader::Impl& _impl;
};

} // namespace

std::string NestingProblem(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is consumed whatever it is. In "a\"[" the escaped
            // quote does not end the string, so the bracket after it is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '{':
        case '[':
            // Exactly maxDepth levels pass: with 64, the 65th nested bracket is the one refused.
            if (++depth > maxDepth) {
                return fmt::format("nests arrays and objects deeper than {} levels", maxDepth);
            }
            break;
        case '}':
        case ']':
            // Unbalanced text is the parser's to report.
            depth = depth > 0 ? depth - 1 : 0;
            break;
        default:
            break;
        }
    }
    return {};
}

SaveReader MakeSaveReader(const SerializerRegistry& registry, const SaveJson& root,
                          std::string_view rootName) {
    auto impl = std::make_unique<SaveReader::Impl>();
    impl->RootName = rootName;
    // Owned stays empty here, so root must outlive the reader and stay at the same address.
    impl->Frames.push_back({&root, {}, 0, false});
    return SaveReader(registry, std::move(impl));
}

SaveReader::SaveReader(const SerializerRegistry& registry, std::unique_ptr<Impl> impl)
    : _registry(registry)
    , _impl(std::move(impl)) {}

SaveReader::~SaveReader() = default;
SaveReader::SaveReader(SaveReader&&) noexcept = default;

SaveReader SaveReader::FromJson(std::string_view text, const SerializerRegistry& registry,
                                std::string_view rootName) {
    auto impl = std::make_unique<Impl>();
    if (std::string problem = NestingProblem(text, MaxDepth); !problem.empty()) {
        throw SaveFormatError(fmt::format("{}: {}", rootName.empty() ? "/" : rootName, problem));
    }
    try {
        impl->Owned = SaveJson::parse(text);
    } catch (const SaveJson::exception& error) {
        throw SaveFormatError(
            fmt::format("{}: not valid JSON ({})", rootName.empty() ? "/" : rootName, error.what()));
    }
    impl->RootName = rootName;
    // The frame points into Owned, which lives in the heap-allocated Impl. Moving the reader moves
    // just the pointer to Impl, so this address stays valid.
    impl->Frames.push_back({&*impl->Owned, {}, 0, false});
    return SaveReader(registry, std::move(impl));
}

std::string SaveReader::Path() const {
    std::string path = _impl->RootName;
    // Starts at 1 because frame 0 is the root, already covered by RootName. With the root named
    // "Save", property "Stages", element 2 and property "Money", the path is
    // "Save/Stages/2/Money".
    for (std::size_t i = 1; i < _impl->Frames.size(); ++i) {
        const Impl::Frame& frame = _impl->Frames[i];
        path += '/';
        if (frame.IsElement) {
            path += std::to_string(frame.Index);
        } else {
            path += frame.Name;
        }
    }
    return path.empty() ? "/" : path;
}

void SaveReader::Fail(std::string_view message) const {
    throw SaveFormatError(fmt::format("{}: {}", Path(), message));
}

namespace {

const SaveJson& Current(const SaveReader::Impl& impl) {
    return *impl.Frames.back().Value;
}

} // namespace

void SaveReader::ForEachPropertyNameErased(void* context, PropertyCallback callback) {
    // A reference to the JSON value, not to its frame: the push in the loop may reallocate Frames,
    // which would invalidate a frame reference.
    const SaveJson& value = Current(*_impl);
    if (!value.is_object()) {
        Fail(fmt::format("expected an object, found {}", value.type_name()));
    }
    for (const auto& [name, item] : value.items()) {
        FrameScope scope(*_impl, {&item, name, 0, false});
        callback(context, name);
    }
}

void SaveReader::ForEachElementErased(void* context, ElementCallback callback) {
    const SaveJson& value = Current(*_impl);
    if (!value.is_array()) {
        Fail(fmt::format("expected an array, found {}", value.type_name()));
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        FrameScope scope(*_impl, {&value[i], {}, i, true});
        callback(context);
    }
}

std::size_t SaveReader::ElementCount() const {
    const SaveJson& value = Current(*_impl);
    // Checked first because the library's size() gives 0 for null and 1 for a number or text,
    // which would pass for real counts.
    if (!value.is_array()) {
        Fail(fmt::format("expected an array, found {}", value.type_name()));
    }
    return value.size();
}

bool SaveReader::IsNull() const {
    return Current(*_impl).is_null();
}

bool SaveReader::ReadBool() {
    const SaveJson& value = Current(*_impl);
    if (!value.is_boolean()) {
        Fail(fmt::format("expected true or false, found {}", value.type_name()));
    }
    return value.get<bool>();
}

std::int64_t SaveReader::ReadInt64() {
    const SaveJson& value = Current(*_impl);
    // The parser stores non-negative integers as unsigned. 9223372036854775808 arrives here, one
    // past the signed maximum, and is refused rather than wrapped to a negative number.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Fail(fmt::format("{} does not fit a 64-bit integer", unsignedValue));
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    // A number written with a fraction or exponent is refused even when whole, so 5.0 fails. So
    // does an integer too large for 64 bits, which the parser keeps as a double.
    if (!value.is_number_integer()) {
        Fail(fmt::format("expected an integer, found {}",
                         value.is_number() ? value.dump() : value.type_name()));
    }
    return value.get<std::int64_t>();
}

std::int32_t SaveReader::ReadInt32() {
    const std::int64_t value = ReadInt64();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        Fail(fmt::format("{} does not fit a 32-bit integer", value));
    }
    return static_cast<std::int32_t>(value);
}

double SaveReader::ReadFloat64() {
    const SaveJson& value = Current(*_impl);
    // Integers are accepted too, so 3 reads as 3.0.
    if (!value.is_number()) {
        Fail(fmt::format("expected a number, found {}", value.type_name()));
    }
    return value.get<double>();
}

float SaveReader::ReadFloat32() {
    const double value = ReadFloat64();
    // Halfway between the largest float and the next power of two: anything below rounds to a finite float.
    static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    // The limit itself is refused: it is a tie, and rounding to even would take it up to infinity.
    if (std::abs(value) >= limit) {
        Fail(fmt::format("{} does not fit a 32-bit float", value));
    }
    return static_cast<float>(value);
}

std::string SaveReader::ReadString() {
    return ReadNullableString().value_or(std::string());
}

std::optional<std::string> SaveReader::ReadNullableString() {
    const SaveJson& value = Current(*_impl);
    // Null is tested before the form, so here it stays distinct from empty text; ReadString merges
    // the two.
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        Fail(fmt::format("expected text, found {}", value.type_name()));
    }
    return value.get<std::string>();
}

} // namespace engine::io
