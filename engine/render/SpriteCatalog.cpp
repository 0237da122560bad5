/*
 * Keeps named sprites and the textures they point at, filled one by one or from a folder of PNG
 * files. AddFolder takes each picture's size from ReadPngSize and its border from an optional text
 * file, then stores the results through AddTexture and Add. No pixels are decoded here; a sprite
 * refers to its texture by id.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace engine::render {

TextureId SpriteCatalog::AddTexture(TextureSource source) {
    _textures.push_back(std::move(source));
    // Taken after the push, so ids start at 1 and the first texture sits at index 0.
    return static_cast<TextureId>(_textures.size());
}

void SpriteCatalog::Add(std::string name, const SpriteInfo& sprite) {
    // A repeated name overwrites the sprite in place, so pointers from Find stay valid and see the
    // new values.
    _sprites.insert_or_assign(std::move(name), sprite);
}

const SpriteInfo* SpriteCatalog::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found != _sprites.end() ? &found->second : nullptr;
}

const SpriteInfo* SpriteCatalog::TextSprite(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _textSprites.size()) {
        return nullptr;
    }
    // Looked up by name on each call, so the index list may be set before the sprites are added.
    return Find(_textSprites[static_cast<std::size_t>(index)]);
}

bool ReadPngSize(const std::filesystem::path& file, glm::ivec2& size) {
    std::ifstream in(file, std::ios::binary);
    // Holds the 8-byte signature, a 4-byte chunk length, the IHDR tag at 12, the width at 16 and
    // the height at 20.
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    static constexpr std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature.begin(), signature.end(), header.begin()) ||
        !std::equal(header.begin() + 12, header.begin() + 16, "IHDR")) {
        return false;
    }
    // PNG numbers are big-endian: bytes 0, 0, 2, 128 give 2 × 256 + 128 = 640.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                                header[at + 3]);
    };
    size = {be32(16), be32(20)};
    return size.x > 0 && size.y > 0;
}

std::vector<std::string> SpriteCatalog::AddFolder(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the same files the same texture ids on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        glm::ivec2 size{0};
        if (!ReadPngSize(file, size)) {
            problems.push_back(file.string() + ": not a PNG file");
            continue;
        }
        SpriteInfo sprite;
        sprite.Size = glm::vec2(size);
        auto borderFile = file;
        borderFile.replace_extension(".border");
        if (std::filesystem::exists(borderFile, error)) {
            std::ifstream in(borderFile);
            glm::vec4& b = sprite.Border;
            // Opposite borders may meet but not overlap: a sprite 64 wide takes 24 and 40, but not
            // 30 and 40.
            if (!(in >> b.x >> b.y >> b.z >> b.w) || glm::any(glm::lessThan(b, glm::vec4(0.0f))) ||
                b.x + b.z > sprite.Size.x || b.y + b.w > sprite.Size.y) {
                problems.push_back(borderFile.string() +
                                   ": needs four borders (left bottom right top) that fit the sprite");
                // Drops whatever was read, and the sprite is still added, as a plain one.
                sprite.Border = glm::vec4(0.0f);
            }
        }
        sprite.Texture = AddTexture({file, nullptr});
        Add(file.stem().string(), sprite);
    }
    return problems;
}

} // namespace engine::render
