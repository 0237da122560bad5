#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

// Pixels of a texture made in memory (the glyph atlas), RGBA with 8 bits a channel, rows from the
// top. Version grows whenever the pixels change, so a backend knows to upload them again.
struct Bitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
    std::uint64_t Version = 0;
};

// Where a texture's pixels come from: a PNG file, or a bitmap that someone else owns and keeps alive.
struct TextureSource {
    std::filesystem::path File;
    const Bitmap* Pixels = nullptr;
};

// A named picture inside a texture. Uv runs 0..1 with v up (v = 0 at the bottom row of the picture);
// Border is the 9-slice border in pixels (left, bottom, right, top), zero for a plain sprite.
struct SpriteInfo {
    TextureId Texture = WhiteTexture;
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{1.0f};
    glm::vec2 Size{0.0f};
    glm::vec4 Border{0.0f};
};

// The sprites the UI names, and the textures they live in. Works without a GPU: a backend reads the
// texture sources to load them. The sprites that rich text shows by index ("<sprite index=3>") are
// listed in order with SetTextSprites.
class SpriteCatalog {
public:
    TextureId AddTexture(TextureSource source);
    const std::vector<TextureSource>& Textures() const { return _textures; } // id - 1 is the index

    void Add(std::string name, const SpriteInfo& sprite);
    const SpriteInfo* Find(std::string_view name) const;
    std::size_t Count() const { return _sprites.size(); }

    void SetTextSprites(std::vector<std::string> names) { _textSprites = std::move(names); }
    // The sprite rich text shows for an index, or null.
    const SpriteInfo* TextSprite(int index) const;

    // Adds every PNG of `folder` as a texture and a whole-texture sprite named after the file
    // (without extension); a "<name>.border" file beside it holds "left bottom right top" in pixels.
    // Returns the problems found, one message per file (a file that is no PNG, a bad border).
    std::vector<std::string> AddFolder(const std::filesystem::path& folder);

private:
    std::vector<TextureSource> _textures;
    std::map<std::string, SpriteInfo, std::less<>> _sprites;
    std::vector<std::string> _textSprites;
};

// The width and height of a PNG file from its header, or false when it is no PNG.
bool ReadPngSize(const std::filesystem::path& file, glm::ivec2& size);

} // namespace engine::render
