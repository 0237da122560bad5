/*
 * Parses JSON text into a shared document and reads typed values out of it. Parse and Load create
 * the root node; Get, At and the methods built on them step to child nodes that share the document
 * and extend the path. The As methods check a value's form before converting it and report through
 * Fail, which puts the file and path into a ContentError. Getters with a fallback go through
 * Present, so they excuse an absent or null field but not a malformed one.
 */
#include "engine/content/ContentNode.h"

#include "engine/content/ContentError.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine::content {

using Json = nlohmann::ordered_json;

// Nodes hold raw pointers into Root, so the tree must not change once Parse has handed out the
// first node. Sharing the document as const keeps it that way.
struct ContentNode::Document {
    std::string File;
    Json Root;
};

namespace {

// The header stores values as void pointers and so needs no JSON include. The cast holds because
// nodes are only made from the address of Root or of a value inside it.
const Json& J(const void* value) {
    return *static_cast<const Json*>(value);
}

// "Upgrades[2]" and "Levels" give "Upgrades[2].Levels"; at the root the key stands alone, without
// a leading dot.
std::string JoinKey(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// nlohmann prefixes its messages with an exception id that means nothing to a content author.
std::string PlainMessage(const std::string& what) {
    // Cuts after the first "] ", so "[json.exception.parse_error.101] parse error" becomes "parse
    // error". Text without that prefix is returned whole.
    const std::size_t close = what.find("] ");
    return close != std::string::npos && what.starts_with("[json.exception") ? what.substr(close + 2) : what;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

ContentNode::ContentNode(std::shared_ptr<const Document> document, const void* value, std::string path)
    : _document(std::move(document))
    , _value(value)
    , _path(std::move(path)) {}

ContentNode ContentNode::Parse(std::string file, std::string_view text) {
    auto document = std::make_shared<Document>();
    document->File = std::move(file);
    try {
        document->Root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw ContentError(document->File, "", "not valid JSON: " + PlainMessage(error.what()));
    }
    // The address is taken before the document pointer is moved away. It stays valid because the
    // move passes on ownership without moving the Document itself.
    const void* root = &document->Root;
    return ContentNode(std::move(document), root, "");
}

ContentNode ContentNode::Load(const std::filesystem::path& path, std::string displayName) {
    if (displayName.empty()) {
        displayName = path.generic_string();
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw ContentError(displayName, "", "cannot be read");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then reports as invalid JSON.
    text << stream.rdbuf();
    return Parse(std::move(displayName), text.str());
}

const std::string& ContentNode::File() const {
    return _document->File;
}

// Never returns, which is why the readers can end with a call to it and no return statement.
void ContentNode::Fail(const std::string& problem) const {
    throw ContentError(File(), _path, problem);
}

bool ContentNode::IsNull() const {
    return J(_value).is_null();
}
bool ContentNode::IsObject() const {
    return J(_value).is_object();
}
bool ContentNode::IsArray() const {
    return J(_value).is_array();
}
bool ContentNode::IsString() const {
    return J(_value).is_string();
}
bool ContentNode::IsNumber() const {
    return J(_value).is_number();
}
bool ContentNode::IsBool() const {
    return J(_value).is_boolean();
}

// A field holding null counts as present, and a value that is not an object simply has no fields.
// Get and Find are stricter and fail on a non-object.
bool ContentNode::Has(std::string_view key) const {
    const Json& json = J(_value);
    return json.is_object() && json.find(key) != json.end();
}

ContentNode ContentNode::Get(std::string_view key) const {
    const Json& json = J(_value);
    if (!json.is_object()) {
        Fail("expected an object");
    }
    const auto found = json.find(key);
    if (found == json.end()) {
        // Thrown directly rather than through Fail, so that the path names the missing field and
        // not the object around it.
        throw ContentError(File(), JoinKey(_path, key), "missing field");
    }
    return ContentNode(_document, &*found, JoinKey(_path, key));
}

std::optional<ContentNode> ContentNode::Find(std::string_view key) const {
    if (!Has(key)) {
        if (!J(_value).is_object()) {
            Fail("expected an object");
        }
        return std::nullopt;
    }
    return Get(key);
}

// Gives the defaulted getters their rule: for {"scale": null} Find returns a node, and this turns
// it into nothing so the fallback applies.
std::optional<ContentNode> ContentNode::Present(std::string_view key) const {
    auto found = Find(key);
    if (found && found->IsNull()) {
        return std::nullopt;
    }
    return found;
}

std::vector<std::string> ContentNode::Keys() const {
    const Json& json = J(_value);
    if (!json.is_object()) {
        Fail("expected an object");
    }
    std::vector<std::string> keys;
    for (const auto& item : json.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

std::size_t ContentNode::Size() const {
    const Json& json = J(_value);
    if (!json.is_array()) {
        Fail("expected an array");
    }
    return json.size();
}

// Reading index 3 of a three-entry "Upgrades" fails as "Upgrades[3]: missing entry (the array has
// 3)". Size has already rejected anything that is not an array.
ContentNode ContentNode::At(std::size_t index) const {
    const std::size_t size = Size();
    const std::string path = _path + "[" + std::to_string(index) + "]";
    if (index >= size) {
        throw ContentError(File(), path, "missing entry (the array has " + std::to_string(size) + ")");
    }
    return ContentNode(_document, &J(_value)[index], path);
}

std::vector<ContentNode> ContentNode::Items() const {
    std::vector<ContentNode> items;
    const std::size_t size = Size();
    items.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        items.push_back(At(i));
    }
    return items;
}

int ContentNode::AsInt() const {
    const Json& json = J(_value);
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // An unsigned value above the signed 64-bit range would wrap in the conversion:
        // 18446744073709551615 becomes -1 and would pass the int check below.
        if (json.is_number_unsigned() &&
            json.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
            Fail("integer out of range");
        }
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            Fail("integer out of range");
        }
        return static_cast<int>(value);
    }
    if (json.is_number_float()) {
        // Editors write 3.0 for 3; anything with a fraction is a mistake.
        const double value = json.get<double>();
        // The range is tested before the cast because converting a double outside int's range is
        // undefined. Both 3.5 and 1e10 fall through to "expected an integer".
        if (std::trunc(value) == value && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    Fail("expected an integer");
}

float ContentNode::AsFloat() const {
    const Json& json = J(_value);
    if (!json.is_number()) {
        Fail("expected a number");
    }
    const double value = json.get<double>();
    // Checked after narrowing: 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(static_cast<float>(value))) {
        Fail("number out of range");
    }
    return static_cast<float>(value);
}

bool ContentNode::AsBool() const {
    const Json& json = J(_value);
    if (!json.is_boolean()) {
        Fail("expected true or false");
    }
    return json.get<bool>();
}

std::string ContentNode::AsString() const {
    const Json& json = J(_value);
    if (!json.is_string()) {
        Fail("expected a string");
    }
    return json.get<std::string>();
}

namespace {

template <int N>
glm::vec<N, float> ReadVector(const ContentNode& node, const char* problem) {
    // The length must match exactly. A bad element fails under its own path, such as
    // "position[1]", not with the general problem text.
    if (!node.IsArray() || node.Size() != N) {
        node.Fail(problem);
    }
    glm::vec<N, float> result(0.0f);
    for (int i = 0; i < N; ++i) {
        result[i] = node.At(static_cast<std::size_t>(i)).AsFloat();
    }
    return result;
}

} // namespace

glm::vec2 ContentNode::AsVec2() const {
    return ReadVector<2>(*this, "expected [x, y]");
}

glm::vec3 ContentNode::AsVec3() const {
    return ReadVector<3>(*this, "expected [x, y, z]");
}

glm::quat ContentNode::AsRotation() const {
    // The number of entries picks the form: three are Euler angles, four a quaternion.
    if (IsArray() && Size() == 3) {
        return core::EulerRotation(AsVec3());
    }
    if (IsArray() && Size() == 4) {
        const glm::vec4 q = ReadVector<4>(*this, "");
        // The file order is x, y, z, w, while the glm constructor takes w first.
        const glm::quat rotation(q.w, q.x, q.y, q.z);
        // A length this close to zero holds no usable direction. Other lengths are accepted and
        // normalised, so [0, 0, 0, 2] becomes the identity.
        if (glm::length(rotation) < 1e-6f) {
            Fail("a rotation quaternion cannot be zero");
        }
        return glm::normalize(rotation);
    }
    Fail("expected [x, y, z] Euler degrees or an [x, y, z, w] quaternion");
}

glm::vec4 ContentNode::AsColor() const {
    constexpr const char* problem = "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";
    if (IsString()) {
        const std::string text = AsString();
        if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
            Fail(problem);
        }
        // Starting from ones leaves alpha at 1 when only three channels are given.
        glm::vec4 colour(1.0f);
        // Seven characters give three channels and nine give four. In "#FF8000" channel 1 reads
        // '8' and '0', so 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
            const int high = HexDigit(text[1 + channel * 2]);
            const int low = HexDigit(text[2 + channel * 2]);
            if (high < 0 || low < 0) {
                Fail(problem);
            }
            colour[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return colour;
    }
    if (IsArray() && (Size() == 3 || Size() == 4)) {
        glm::vec4 colour(1.0f);
        for (std::size_t i = 0; i < Size(); ++i) {
            const float value = At(i).AsFloat();
            if (value < 0.0f || value > 1.0f) {
                // Failing on the entry puts its index in the path, so the author sees which
                // channel is wrong.
                At(i).Fail("a colour channel must lie in 0..1");
            }
            colour[static_cast<int>(i)] = value;
        }
        return colour;
    }
    Fail(problem);
}

bool ContentNode::IsAssetRef() const {
    const Json& json = J(_value);
    // "asset" must be the only key, so an object with further fields is not a reference. The
    // contains test has to precede the const operator[], which may not be used with a missing key.
    return json.is_object() && json.size() == 1 && json.contains("asset") && json["asset"].is_string();
}

AssetRef ContentNode::AsAssetRef() const {
    // IsAssetRef accepts an empty id, so that is refused here. It also has to run first, because
    // the lookup beside it relies on the key being there.
    if (!IsAssetRef() || J(_value)["asset"].get<std::string>().empty()) {
        Fail("expected an asset reference {\"asset\": \"<id>\"}");
    }
    return AssetRef{J(_value)["asset"].get<std::string>()};
}

// Checks only the form. Whether an object exists at the path is found out in
// ComponentBuildContext::ResolveReferences.
std::string ContentNode::AsObjectPath() const {
    if (!IsString()) {
        Fail("expected an object path such as \"Parent/Child\"");
    }
    return AsString();
}

int ContentNode::GetInt(std::string_view key, int fallback) const {
    const auto value = Present(key);
    return value ? value->AsInt() : fallback;
}
float ContentNode::GetFloat(std::string_view key, float fallback) const {
    const auto value = Present(key);
    return value ? value->AsFloat() : fallback;
}
bool ContentNode::GetBool(std::string_view key, bool fallback) const {
    const auto value = Present(key);
    return value ? value->AsBool() : fallback;
}
std::string ContentNode::GetString(std::string_view key, std::string fallback) const {
    const auto value = Present(key);
    return value ? value->AsString() : std::move(fallback);
}
glm::vec2 ContentNode::GetVec2(std::string_view key, const glm::vec2& fallback) const {
    const auto value = Present(key);
    return value ? value->AsVec2() : fallback;
}
glm::vec3 ContentNode::GetVec3(std::string_view key, const glm::vec3& fallback) const {
    const auto value = Present(key);
    return value ? value->AsVec3() : fallback;
}
// The fallback is returned as given, without the normalising that AsRotation applies to values
// from the file.
glm::quat ContentNode::GetRotation(std::string_view key, const glm::quat& fallback) const {
    const auto value = Present(key);
    return value ? value->AsRotation() : fallback;
}
glm::vec4 ContentNode::GetColor(std::string_view key, const glm::vec4& fallback) const {
    const auto value = Present(key);
    return value ? value->AsColor() : fallback;
}

} // namespace engine::content
