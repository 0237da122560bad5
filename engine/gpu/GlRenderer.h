#pragma once

#include "engine/render/IRenderer.h"
#include "engine/render/SpriteCatalog.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine::gpu {

struct GlRendererOptions {
    // Multisampling: 0 (off) or 2, 4, 8 samples. Off by default: on a software rasteriser 4× costs
    // more than the whole frame without it.
    int Samples = 0;
};

// Draws a draw list with OpenGL 3.3 core on the current context: flat-shaded world meshes lit by the
// view's one light, planar shadows cast onto the ground plane, then the UI blended in order with scissor clips and stencil masks. Everything goes into
// the renderer's own framebuffer of the target size, which a window then shows (PresentToWindow) and
// a screenshot reads (ReadPixels). Textures load on first use: sprite files through SDL2_image and
// bitmaps again whenever their version changes.
// Shadows: the casters are flattened along the light onto the ground plane. Hard ones (softness 0)
// are drawn over the ground after each caster command, each pixel darkened once through the stencil.
// Soft ones are drawn first, seen from above, into a small coverage map over the ground the camera
// sees; two blur passes (across, then down) fade its edges over the softness, and whatever lies at
// ground level reads it once as it is drawn (a caster's own faces above the ground never do).
class GlRenderer final : public render::IRenderer {
public:
    // Needs a current GL 3.3 context; throws GpuError when there is none.
    GlRenderer(const render::SpriteCatalog& sprites, glm::ivec2 targetSize, GlRendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    glm::vec2 TargetSize() const override { return glm::vec2(_size); }
    // Takes effect at the next frame (the window was resized).
    void SetTargetSize(glm::ivec2 size);
    int Samples() const { return _options.Samples; }

    void Render(const render::DrawList& list) override;

    // Copies the last frame into the default framebuffer (the window's back buffer).
    void PresentToWindow(glm::ivec2 windowSize);
    // The last frame, RGBA rows from the top.
    void ReadPixels(render::Bitmap& out);

private:
    struct Gl;

    void EnsureTarget();
    unsigned Texture(render::TextureId id);
    // Draws and blurs the view's coverage map when its shadows are soft.
    void DrawSoftShadowMap(const render::DrawList& list, std::uint32_t view);
    void DrawWorld(const render::DrawList& list, const render::DrawCommand& command);
    void DrawUi(const render::DrawList& list, const render::DrawCommand& command);

    const render::SpriteCatalog& _sprites;
    GlRendererOptions _options;
    glm::ivec2 _size;
    std::unique_ptr<Gl> _gl;
};

} // namespace engine::gpu
