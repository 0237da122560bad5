/*
 * Moves RGBA bitmaps to and from picture files through SDL2_image. Both directions go through an
 * SDL surface in RGBA32 and report failure as a logged warning and false.
 */
#include "engine/gpu/PngFile.h"

#include "engine/io/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine::gpu {

bool WritePng(const render::Bitmap& pixels, const std::filesystem::path& file) {
    // Widening to size_t before multiplying keeps large sizes from overflowing int. A longer
    // buffer is accepted, and its extra bytes are ignored.
    if (pixels.Width <= 0 || pixels.Height <= 0 ||
        pixels.Rgba.size() < static_cast<std::size_t>(pixels.Width) * pixels.Height * 4) {
        io::Log::Warning("PNG: nothing to write to " + file.string());
        return false;
    }
    // RGBA32 names the byte order R, G, B, A in memory, as the pixels lie.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                           pixels.Height, 32, pixels.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        io::Log::Warning("PNG: cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!written) {
        io::Log::Warning("PNG: cannot write " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return written;
}

bool ReadPng(const std::filesystem::path& file, render::Bitmap& out) {
    SDL_Surface* image = IMG_Load(file.c_str());
    SDL_Surface* rgba =
        image != nullptr ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(image);
    // Null here means that either loading or conversion failed; out is still untouched.
    if (rgba == nullptr) {
        io::Log::Warning("PNG: cannot read " + file.string() + ": " + IMG_GetError());
        return false;
    }
    out.Width = rgba->w;
    out.Height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.Rgba.resize(row * rgba->h);
    // Surface rows may be padded, while the bitmap's rows are packed, so each is copied by itself.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.Rgba.data() + row * y,
                    static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    }
    // The raised version tells whoever holds a texture of this bitmap that the pixels changed.
    ++out.Version;
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace engine::gpu
