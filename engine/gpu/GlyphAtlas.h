#pragma once

#include "engine/render/IFont.h"
#include "engine/render/SpriteCatalog.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace engine::gpu {

// A font file that cannot be opened; the message names it.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The glyphs of a TrueType font rendered once, at one pixel size, into a texture that the catalog
// lists (white glyphs, coverage in alpha); other sizes scale them. Rendering uses SDL2_ttf on the
// CPU, so metrics and layout work headless too. Latin-1 and the few signs the game shows are in it.
class GlyphAtlas final : public render::IFont {
public:
    static constexpr int DefaultPixelSize = 48;
    static std::filesystem::path DefaultFontFile(); // DejaVu Sans, as fonts-dejavu-core installs it

    GlyphAtlas(const std::filesystem::path& fontFile, render::SpriteCatalog& catalog,
               int pixelSize = DefaultPixelSize); // throws FontError
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    float Ascent(float size) const override { return _ascent * size / _pixelSize; }
    float Descent(float size) const override { return _descent * size / _pixelSize; }
    float LineHeight(float size) const override { return _lineHeight * size / _pixelSize; }
    bool GetGlyph(char32_t codePoint, float size, render::Glyph& out) const override;
    render::TextureId Texture() const override { return _texture; }

    const render::Bitmap& Pixels() const { return _pixels; }

private:
    render::Bitmap _pixels;
    std::unordered_map<char32_t, render::Glyph> _glyphs; // at the atlas's own pixel size
    render::TextureId _texture = render::WhiteTexture;
    float _pixelSize;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineHeight = 0.0f;
};

} // namespace engine::gpu
