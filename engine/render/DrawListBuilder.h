#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiClipper.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::core {
class RectTransform;
class Scene;
class SceneManager;
class SceneObject;
class Transform;
} // namespace engine::core

namespace engine::camera {
class Camera;
}

namespace engine::ui {
class Canvas;
class Graphic;
class Image;
class Text;
} // namespace engine::ui

namespace engine::render {

class Outline;

class DirectionalLight;
class IFont;
class MeshRenderer;
class TextLabel3D;
class SpriteCatalog;

// Builds a frame's draw list from the loaded scenes:
//   1. every active camera, in scene order, draws the mesh renderers on the layers it shows:
//      opaque ones first (those flat on the ground before those that cast shadows on it), then
//      those with a translucent material; renderers wholly outside its view are left out. Cameras
//      take the screen's aspect.
//   2. the world's text labels (floating notifications) that a camera sees, flat on the screen at
//      their projected point, FontSize world units tall;
//   3. every root canvas, lowest sort order first (ties: scene order), walks its tree in hierarchy
//      order, parents before children: graphics take their colour × tint × the canvas groups'
//      alpha, and a scroll rect's viewport or a RectMask2D clips what lies below it. Canvases with
//      a CanvasScaler fit the screen first. Texts are laid out on the font, sliced images cut from
//      their sprite's borders; a Cutout's graphic becomes a mask that keeps its later siblings out.
// Neighbouring triangles that share texture and clip share one command. The builder keeps its
// scratch lists and the list keeps its buffers, so a steady frame allocates nothing.
class DrawListBuilder {
public:
    DrawListBuilder(const IFont& font, const SpriteCatalog& sprites);

    void Build(const core::SceneManager& scenes, const glm::vec2& screenSize, DrawList& out);
    void Build(const core::Scene& scene, const glm::vec2& screenSize, DrawList& out);

private:
    void BuildScenes(const glm::vec2& screenSize, DrawList& out);
    // `outline`: the nearest outline above (or on) the object, which colours its meshes.
    void Collect(core::SceneObject& object, const Outline* outline);
    void AddView(camera::Camera& camera, DrawList& out);
    void AddMeshes(const camera::Camera& camera, bool transparent, std::uint32_t view, DrawList& out);
    // Works the mesh's vertices out in the world, with the current material colours.
    void Place(const Mesh& mesh, const core::Transform& transform, MeshRenderer::PlacedMesh& placed);
    void AddLabels(const camera::Camera& camera, DrawList& out);
    // The laid-out text quads (relative to a pivot) placed through a transform.
    void AddQuads(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                  const core::Rect& clip, DrawList& out);
    void AddCanvas(ui::Canvas& canvas, const glm::vec2& screenSize, DrawList& out);
    void Walk(core::SceneObject& object, float alpha, core::Rect clip, DrawList& out);
    void AddGraphic(ui::Graphic& graphic, float alpha, const core::Rect& clip, DrawList& out);
    void AddText(ui::Text& text, const math::Color& color, const core::Rect& clip, DrawList& out);
    void AddSliced(ui::Image& image, const struct SpriteInfo& sprite, const math::Color& color,
                   const core::Rect& clip, DrawList& out);
    // Makes room for triangles in the current UI command (a new one when texture or clip differ).
    void ExtendUi(TextureId texture, const core::Rect& clip, std::size_t indexCount, DrawList& out);

    const IFont& _font;
    const SpriteCatalog& _sprites;
    TextLayout _layout;
    std::vector<const core::Scene*> _scenes;
    std::vector<camera::Camera*> _cameras;
    std::vector<MeshRenderer*> _renderers;
    std::vector<const Outline*> _rendererOutlines; // one per renderer, null for most
    std::vector<TextLabel3D*> _labels;
    std::vector<ui::Canvas*> _canvases;
    ui::UiClipper _clipper;
    std::vector<TextQuad> _quads;
    std::vector<ui::Color32> _materialColors;
    std::vector<std::uint32_t> _flatIndices;
    std::vector<std::uint32_t> _castingIndices;
    DirectionalLight* _light = nullptr;
    int _openCutouts = 0; // masks begun under the node being walked
};

} // namespace engine::render
