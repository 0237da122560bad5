/*
 * Builds a draw list from the scenes, renders it in a temporary offscreen context, reads the
 * pixels back and saves them.
 */
#include "engine/gpu/Screenshot.h"

#include "engine/gpu/GlRenderer.h"
#include "engine/gpu/OffscreenContext.h"
#include "engine/gpu/PngFile.h"
#include "engine/io/Log.h"
#include "engine/render/DrawListBuilder.h"

namespace engine::gpu {

bool WriteScreenshot(const core::SceneManager& scenes, const render::SpriteCatalog& sprites,
                     const render::IFont& font, glm::ivec2 size, const std::filesystem::path& file) {
    try {
        // The context comes first because the renderer's constructor needs a current one; being
        // declared first, it is also destroyed last.
        OffscreenContext context;
        GlRenderer renderer(sprites, size);
        render::DrawListBuilder builder(font, sprites);
        render::DrawList list;
        builder.Build(scenes, renderer.TargetSize(), list);
        renderer.Render(list);
        render::Bitmap pixels;
        renderer.ReadPixels(pixels);
        return WritePng(pixels, file);
    } catch (const GpuError& error) {
        io::Log::Warning(std::string("screenshot: ") + error.what());
        return false;
    }
}

} // namespace engine::gpu
