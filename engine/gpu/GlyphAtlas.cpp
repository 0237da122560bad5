/*
 * Renders a fixed set of characters once with SDL2_ttf, packs their pictures into one bitmap and
 * registers it as a catalog texture. The constructor does all of this in passes: render the
 * glyphs, place them in rows, size the bitmap, then copy coverage and record metrics. Placement
 * must be finished before the copy, because the bitmap's height follows from it and the texture
 * coordinates depend on that height. SDL2_ttf runs only inside the constructor; GetGlyph
 * afterwards needs nothing but the stored metrics.
 */
#include "engine/gpu/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine::gpu {

namespace {

constexpr int AtlasWidth = 1024;
constexpr int Padding = 2; // keeps neighbours out of a glyph's filtered edge

std::vector<char32_t> CodePoints() {
    std::vector<char32_t> codes;
    // The two ranges leave out the control codes 0x7F to 0x9F: 95 codes come from the first, 96
    // from the second.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        codes.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        codes.push_back(c);
    }
    for (const char32_t c : {U'€', U'•', U'−', U'–', U'—', U'…', U'✓', U'★', U'→', U'←', U'↑', U'↓'}) {
        codes.push_back(c);
    }
    return codes;
}

} // namespace

std::filesystem::path GlyphAtlas::DefaultFontFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& fontFile, render::SpriteCatalog& catalog, int pixelSize)
    : _pixelSize(static_cast<float>(pixelSize)) {
    if (TTF_Init() != 0) {
        throw FontError(std::string("fonts: SDL2_ttf does not start: ") + TTF_GetError());
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (font == nullptr) {
        TTF_Quit();
        throw FontError("fonts: cannot open " + fontFile.string() + ": " + TTF_GetError());
    }
    _ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL2_ttf gives the descent as a negative number below the baseline; it is kept here as a
    // positive distance.
    _descent = static_cast<float>(-TTF_FontDescent(font));
    _lineHeight = static_cast<float>(TTF_FontLineSkip(font));

    struct Rendered {
        char32_t Code;
        SDL_Surface* Surface;
        int Advance;
        glm::ivec2 At;
    };
    std::vector<Rendered> rendered;
    const SDL_Color white{255, 255, 255, 255};
    for (const char32_t code : CodePoints()) {
        // A character the font lacks gets no entry, so GetGlyph returns false for it.
        if (!TTF_GlyphIsProvided32(font, code)) {
            continue;
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(font, code, &minX, &maxX, &minY, &maxY, &advance);
        // A space has no picture but still keeps its advance. A glyph that fails to render ends up
        // the same way, with a null surface that the later passes skip.
        SDL_Surface* glyph = code == U' ' ? nullptr : TTF_RenderGlyph32_Blended(font, code, white);
        SDL_Surface* rgba =
            glyph != nullptr ? SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(glyph);
        rendered.push_back({code, rgba, advance, {0, 0}});
    }
    // Shelves left to right, a new shelf when a row is full.
    glm::ivec2 pen{Padding, Padding};
    int shelf = 0;
    for (Rendered& glyph : rendered) {
        if (glyph.Surface == nullptr) {
            continue;
        }
        // A glyph 30 wide at x 1000 would need 1000 + 30 + 2 = 1032 pixels, so it opens a new row
        // below the tallest glyph of the current one.
        if (pen.x + glyph.Surface->w + Padding > AtlasWidth) {
            pen = {Padding, pen.y + shelf + Padding};
            shelf = 0;
        }
        glyph.At = pen;
        pen.x += glyph.Surface->w + Padding;
        shelf = std::max(shelf, glyph.Surface->h);
    }
    _pixels.Width = AtlasWidth;
    _pixels.Height = pen.y + shelf + Padding;
    _pixels.Rgba.assign(static_cast<std::size_t>(_pixels.Width) * _pixels.Height * 4, 0);
    // Empty pixels are white too, with alpha 0, so filtering across a glyph's edge fades only the
    // alpha and does not mix in black.
    for (std::size_t i = 0; i < _pixels.Rgba.size(); i += 4) {
        _pixels.Rgba[i] = _pixels.Rgba[i + 1] = _pixels.Rgba[i + 2] = 255;
    }
    const glm::vec2 atlasSize(_pixels.Width, _pixels.Height);
    for (const Rendered& glyph : rendered) {
        render::Glyph shape;
        shape.Advance = static_cast<float>(glyph.Advance);
        if (glyph.Surface != nullptr) {
            const SDL_Surface* s = glyph.Surface;
            for (int y = 0; y < s->h; ++y) {
                // SDL may pad its rows, so the source steps by pitch while the atlas steps by its
                // own width.
                const auto* row =
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
                std::uint8_t* target =
                    _pixels.Rgba.data() +
                    (static_cast<std::size_t>(glyph.At.y + y) * _pixels.Width + glyph.At.x) * 4;
                for (int x = 0; x < s->w; ++x) {
                    target[x * 4 + 3] = row[x * 4 + 3];
                }
            }
            // The rendered picture starts at the font's ascent line; uv has v up.
            shape.Size = {static_cast<float>(s->w), static_cast<float>(s->h)};
            // With an ascent of 45 and a picture 56 high, the lower edge lies 11 below the
            // baseline.
            shape.Offset = {0.0f, _ascent - shape.Size.y};
            // In an atlas 512 high, a glyph 56 high at y 2 gets v from 1 - 58/512 to 1 - 2/512.
            shape.UvMin = {glyph.At.x / atlasSize.x, 1.0f - (glyph.At.y + s->h) / atlasSize.y};
            shape.UvMax = {(glyph.At.x + s->w) / atlasSize.x, 1.0f - glyph.At.y / atlasSize.y};
            SDL_FreeSurface(glyph.Surface);
        }
        _glyphs.emplace(glyph.Code, shape);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    _pixels.Version = 1;
    // The catalog entry carries the address of this object's bitmap, which is complete by now.
    _texture = catalog.AddTexture({{}, &_pixels});
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::GetGlyph(char32_t codePoint, float size, render::Glyph& out) const {
    const auto found = _glyphs.find(codePoint);
    if (found == _glyphs.end()) {
        return false;
    }
    // Size 24 from a 48 pixel atlas gives 0.5. The uv rectangle stays as it is, since the same
    // texels are drawn at another size.
    const float scale = size / _pixelSize;
    out = found->second;
    out.Offset *= scale;
    out.Size *= scale;
    out.Advance *= scale;
    return true;
}

} // namespace engine::gpu
