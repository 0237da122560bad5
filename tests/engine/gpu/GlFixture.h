#pragma once

#include "tests/support/UiNode.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/gpu/GlRenderer.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/gpu/OffscreenContext.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::gpu::testing {

// An offscreen GL context, a renderer of Size pixels and a scene to draw; pixels are probed with a
// tolerance, so a Mesa update that moves an edge by a pixel does not fail a test.
class GlTest : public ::testing::Test {
public:
    static constexpr glm::ivec2 Size{160, 90};

    void SetUp() override {
        _context = std::make_unique<OffscreenContext>();
        _font = std::make_unique<GlyphAtlas>(GlyphAtlas::DefaultFontFile(), _sprites);
    }

    void TearDown() override {
        _renderer.reset();
        _context.reset();
    }

    GlRenderer& Renderer(GlRendererOptions options = {}) {
        if (!_renderer) {
            _renderer = std::make_unique<GlRenderer>(_sprites, Size, options);
        }
        return *_renderer;
    }

    // Builds the scene's list, draws it and reads it back.
    void Draw(GlRendererOptions options = {}) {
        render::DrawListBuilder builder(*_font, _sprites);
        builder.Build(_scene, glm::vec2(Size), _list);
        DrawList(_list, options);
    }

    void DrawList(const render::DrawList& list, GlRendererOptions options = {}) {
        Renderer(options).Render(list);
        Renderer().ReadPixels(_pixels);
    }

    // The pixel at x, y counted from the bottom-left, as the UI counts.
    glm::ivec4 Pixel(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(_pixels.Height - 1 - y) * _pixels.Width + x) * 4;
        return {_pixels.Rgba[at], _pixels.Rgba[at + 1], _pixels.Rgba[at + 2], _pixels.Rgba[at + 3]};
    }

    ui::Canvas& Canvas() {
        core::SceneObject& object = _scene.CreateObject("Canvas");
        auto& canvas = object.AddComponent<ui::Canvas>();
        canvas.SetScreenSize(glm::vec2(Size));
        return canvas;
    }

    core::SceneObject& Node(const std::string& name, core::SceneObject& parent, glm::vec2 centre,
                            glm::vec2 size) {
        return tests::support::UiNode(_scene, parent, name, centre, size);
    }

    render::SpriteCatalog _sprites;
    std::unique_ptr<OffscreenContext> _context;
    std::unique_ptr<GlyphAtlas> _font;
    std::unique_ptr<GlRenderer> _renderer;
    core::Scene _scene{"Test"};
    render::DrawList _list;
    render::Bitmap _pixels;
};

// A colour within `tolerance` of the expected one on every channel.
::testing::AssertionResult Near(const glm::ivec4& actual, const glm::ivec4& expected, int tolerance = 6);

} // namespace engine::gpu::testing
