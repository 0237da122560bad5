#pragma once

#include <cstddef>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::content {

// `{"asset": "<id>"}`: a reference to another asset by its id.
struct AssetRef {
    std::string Id;
    bool operator==(const AssetRef&) const = default;
};

// A value of a parsed content file that knows where it sits ("Upgrades[2].Levels"), so every
// typed read can fail with a ContentError naming the file and the field. Cheap to copy; it keeps
// its document alive.
//
// Forms read: integers; numbers; true/false; strings; [x, y] and [x, y, z] vectors; rotations as
// [x, y, z] Euler degrees or [x, y, z, w] quaternions; colours as "#RRGGBB", "#RRGGBBAA" or
// [r, g, b(, a)] in 0..1; asset references; object paths (strings such as "Markers/YardSpots").
class ContentNode {
public:
    // Throws ContentError when the text is not JSON. `file` is the name used in messages.
    static ContentNode Parse(std::string file, std::string_view text);
    // Reads and parses a file; `displayName` (default: the path) is the name used in messages.
    static ContentNode Load(const std::filesystem::path& path, std::string displayName = {});

    const std::string& File() const;
    const std::string& Path() const { return _path; }

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Object fields. Get throws "missing field" when absent; Find gives nothing instead.
    bool Has(std::string_view key) const;
    ContentNode Get(std::string_view key) const;
    std::optional<ContentNode> Find(std::string_view key) const;
    std::vector<std::string> Keys() const; // in file order

    // Arrays.
    std::size_t Size() const;
    ContentNode At(std::size_t index) const;
    std::vector<ContentNode> Items() const;

    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    glm::vec2 AsVec2() const;
    glm::vec3 AsVec3() const;
    glm::quat AsRotation() const;
    glm::vec4 AsColor() const;
    AssetRef AsAssetRef() const;
    std::string AsObjectPath() const;
    bool IsAssetRef() const;

    // Required fields.
    int GetInt(std::string_view key) const { return Get(key).AsInt(); }
    float GetFloat(std::string_view key) const { return Get(key).AsFloat(); }
    bool GetBool(std::string_view key) const { return Get(key).AsBool(); }
    std::string GetString(std::string_view key) const { return Get(key).AsString(); }
    glm::vec2 GetVec2(std::string_view key) const { return Get(key).AsVec2(); }
    glm::vec3 GetVec3(std::string_view key) const { return Get(key).AsVec3(); }
    glm::quat GetRotation(std::string_view key) const { return Get(key).AsRotation(); }
    glm::vec4 GetColor(std::string_view key) const { return Get(key).AsColor(); }
    AssetRef GetAssetRef(std::string_view key) const { return Get(key).AsAssetRef(); }

    // Optional fields: the default when absent or null; a present value of the wrong form still fails.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string fallback) const;
    glm::vec2 GetVec2(std::string_view key, const glm::vec2& fallback) const;
    glm::vec3 GetVec3(std::string_view key, const glm::vec3& fallback) const;
    glm::quat GetRotation(std::string_view key, const glm::quat& fallback) const;
    glm::vec4 GetColor(std::string_view key, const glm::vec4& fallback) const;

    // A ContentError about this value.
    [[noreturn]] void Fail(const std::string& problem) const;

    struct Document;

private:
    ContentNode(std::shared_ptr<const Document> document, const void* value, std::string path);
    std::optional<ContentNode> Present(std::string_view key) const; // absent or null: nothing

    std::shared_ptr<const Document> _document;
    const void* _value; // a node of the document's JSON tree
    std::string _path;
};

} // namespace engine::content
