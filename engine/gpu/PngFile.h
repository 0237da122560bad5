#pragma once

#include "engine/render/SpriteCatalog.h"

#include <filesystem>

namespace engine::gpu {

// Writes RGBA pixels (rows from the top) as a PNG through SDL2_image; false, with a warning naming
// the file, when it cannot.
bool WritePng(const render::Bitmap& pixels, const std::filesystem::path& file);
// Reads a PNG (or any picture SDL2_image knows) as RGBA; false, with a warning, when it cannot.
bool ReadPng(const std::filesystem::path& file, render::Bitmap& out);

} // namespace engine::gpu
