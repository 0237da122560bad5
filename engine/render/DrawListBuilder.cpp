/*
 * Turns scenes into one frame of vertices, indices and ordered commands. Both Build overloads fill
 * _scenes and hand over to BuildScenes, which first walks the object trees to collect cameras,
 * renderers, labels, canvases and a light, and then emits from those lists. World geometry goes
 * through AddView, AddMeshes and Place, with placed vertices cached on the renderer; labels and
 * canvases end up as UI triangles through AddQuads, AddGraphic and AddSliced. The steps share
 * member scratch lists, so a helper's input such as _quads or _materialColors must be filled just
 * before it is called. Emission order is drawing order.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/camera/Camera.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/IFont.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Cutout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClipper.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace engine::render {

namespace {

// Geometry no higher than this above the shadow plane lies on the ground: it casts no shadow.
constexpr float FlatOnTheGround = 0.05f;

// Works in fractions of 1, because the tint is stored that way while the vertex colour is in
// bytes: alpha 255 times a tint alpha of 0.5 goes to ToColor32 as 0.5.
ui::Color32 Multiply(ui::Color32 color, const math::Color& by) {
    return ui::ToColor32(
        {color.R / 255.0f * by.R, color.G / 255.0f * by.G, color.B / 255.0f * by.B, color.A / 255.0f * by.A});
}

// One translucent material sends the whole renderer to the transparent pass. A renderer without
// materials counts as opaque. AddMeshes compares this answer with its pass flag, so a renderer
// belongs to exactly one of the two passes.
bool IsTranslucent(const MeshRenderer& renderer) {
    return std::any_of(renderer.Materials.begin(), renderer.Materials.end(),
                       [](const Material& material) { return material.Color.A < 1.0f; });
}

// Places pivot-relative UI points on the screen through the object's world transform.
struct UiPlacement {
    explicit UiPlacement(const core::Transform& transform)
        : UiPlacement(transform.Position(), transform.Rotation(), transform.LossyScale()) {}
    UiPlacement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
        : Position(position)
        , Rotation(rotation)
        , Scale(scale) {}

    // Scale, then rotation, then translation; the z that results is dropped. Unrotated, with scale
    // 2 and position (100, 50, 0), the local point (10, 0) lands on (120, 50).
    glm::vec2 operator()(const glm::vec2& local) const {
        const glm::vec3 world = Position + Rotation * (Scale * glm::vec3(local, 0.0f));
        return {world.x, world.y};
    }

    glm::vec3 Position;
    glm::quat Rotation;
    glm::vec3 Scale;
};

} // namespace

// Font and catalog are held by reference, so both must outlive the builder.
DrawListBuilder::DrawListBuilder(const IFont& font, const SpriteCatalog& sprites)
    : _font(font)
    , _sprites(sprites) {}

// Scene order matters beyond this loop: it decides which camera draws first, which light is taken
// and how canvases of equal sort order are stacked.
void DrawListBuilder::Build(const core::SceneManager& scenes, const glm::vec2& screenSize, DrawList& out) {
    _scenes.clear();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        _scenes.push_back(&scenes.GetSceneAt(i));
    }
    BuildScenes(screenSize, out);
}

void DrawListBuilder::Build(const core::Scene& scene, const glm::vec2& screenSize, DrawList& out) {
    _scenes.clear();
    _scenes.push_back(&scene);
    BuildScenes(screenSize, out);
}

// Collection finishes for all scenes before anything is emitted, since the light may sit in a
// later scene than the camera that needs it. The lists are emptied rather than replaced, which
// keeps their capacity for the next frame.
void DrawListBuilder::BuildScenes(const glm::vec2& screenSize, DrawList& out) {
    out.Clear();
    out.ScreenSize = screenSize;
    _cameras.clear();
    _renderers.clear();
    _rendererOutlines.clear();
    _labels.clear();
    _canvases.clear();
    _light = nullptr;
    for (const core::Scene* scene : _scenes) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            Collect(scene->GetRoot(i), nullptr);
        }
    }
    for (camera::Camera* camera : _cameras) {
        // Must come before AddView, which reads the camera's projection and aspect; AddLabels
        // later relies on the same screen size.
        camera->SetScreenSize(screenSize);
        AddView(*camera, out);
    }
    // A second pass over the cameras, so that labels follow the world views of all cameras and a
    // later view cannot paint over them.
    for (const camera::Camera* camera : _cameras) {
        AddLabels(*camera, out);
    }
    // An insertion sort: stable like std::stable_sort, without its scratch allocation, and there are
    // only ever a few canvases.
    for (std::size_t i = 1; i < _canvases.size(); ++i) {
        // The strict comparison keeps ties in collection order: sort orders 2, 0, 2 become 0, 2, 2
        // with the first 2 still ahead of the second.
        for (std::size_t j = i; j > 0 && _canvases[j - 1]->SortOrder() > _canvases[j]->SortOrder(); --j) {
            std::swap(_canvases[j - 1], _canvases[j]);
        }
    }
    for (ui::Canvas* canvas : _canvases) {
        AddCanvas(*canvas, screenSize, out);
    }
}

// Walks depth first. An inactive or destroyed object ends the walk there, so its descendants are
// not collected either. The outline travels down as a parameter: one found here replaces the
// inherited one for this object and its children, but not for its siblings.
void DrawListBuilder::Collect(core::SceneObject& object, const Outline* outline) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    // Marks where this object's own renderers begin in the list, so that an outline found later
    // can reach back to them and no further.
    const std::size_t firstRenderer = _renderers.size();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        core::Component& component = object.ComponentAt(i);
        if (!component.Enabled()) {
            continue;
        }
        // Exact type checks: this walk visits every object every frame. The engine and the game link
        // into one program, so one class has one type name, and comparing the names' addresses is
        // enough (and much cheaper than comparing type_info, which falls back to strcmp).
        const char* type = typeid(component).name();
        if (type == typeid(MeshRenderer).name()) {
            _renderers.push_back(static_cast<MeshRenderer*>(&component));
            _rendererOutlines.push_back(outline);
        } else if (type == typeid(Outline).name()) {
            // Disabled components were skipped above, so a disabled outline leaves the inherited
            // one in force. With two enabled outlines on one object, the last one listed wins for
            // all its renderers.
            outline = static_cast<const Outline*>(&component);
            // Renderers listed before it on this object are under it too.
            for (std::size_t r = firstRenderer; r < _rendererOutlines.size(); ++r) {
                _rendererOutlines[r] = outline;
            }
        } else if (type == typeid(TextLabel3D).name()) {
            _labels.push_back(static_cast<TextLabel3D*>(&component));
        } else if (type == typeid(camera::Camera).name()) {
            _cameras.push_back(static_cast<camera::Camera*>(&component));
        } else if (type == typeid(DirectionalLight).name()) {
            if (_light == nullptr) {
                _light = static_cast<DirectionalLight*>(&component);
            }
        } else if (type == typeid(ui::Canvas).name()) {
            // A canvas that is not a root is not listed. Either way the walk stops at the canvas:
            // children and components listed after it are not collected here, and the UI below is
            // visited by Walk instead.
            auto* canvas = static_cast<ui::Canvas*>(&component);
            if (canvas->IsRootCanvas()) {
                _canvases.push_back(canvas);
            }
            return; // a canvas's tree holds UI only
        }
    }
    for (core::Transform* child : object.GetTransform().Children()) {
        Collect(child->Object(), outline);
    }
}

void DrawListBuilder::AddView(camera::Camera& camera, DrawList& out) {
    WorldView view;
    view.ViewProjection = camera.ViewProjection();
    view.ClearColor = camera.BackgroundColor;
    view.Clear = camera.ClearBackground;
    // With no light collected, the view keeps the defaults declared in WorldView.
    if (_light != nullptr) {
        view.LightDirection = _light->GetTransform().Forward();
        view.LightColor = _light->Color;
        view.Ambient = _light->Ambient;
        view.Shadows = _light->Shadows;
        view.ShadowPlaneY = _light->ShadowPlaneY;
        view.ShadowColor = _light->ShadowColor;
        view.ShadowSoftness = _light->ShadowSoftness;
    }
    // The first camera's background becomes the clear colour of the whole frame. The test has to
    // run before the view is pushed, or the list would never be empty here.
    if (out.Views.empty()) {
        out.ClearColor = view.ClearColor;
    }
    const auto index = static_cast<std::uint32_t>(out.Views.size());
    // Pushed before the meshes are added, because AddMeshes reads the shadow plane back from
    // out.Views by this index.
    out.Views.push_back(view);
    AddMeshes(camera, false, index, out);
    AddMeshes(camera, true, index, out);
}

// Runs twice per view, once for each value of transparent. Visible renderers append their vertices
// straight to the draw list, while their indices are gathered in two scratch lists, flat and
// casting. Each list then becomes at most one command, so a pass costs no more than two commands
// however many renderers it shows.
void DrawListBuilder::AddMeshes(const camera::Camera& camera, bool transparent, std::uint32_t view,
                                DrawList& out) {
    const core::Transform& eye = camera.GetTransform();
    const glm::vec3 right = eye.Right();
    const glm::vec3 up = eye.Up();
    const glm::vec3 forward = eye.Forward();
    const glm::vec3 origin = eye.Position();
    // The view is a box around the eye's forward axis, so its half extents do not change with
    // distance. An orthographic size of 5 with aspect 1.5 gives a half width of 7.5.
    const float halfHeight = camera.OrthographicSize();
    const float halfWidth = halfHeight * camera.Aspect();

    // With the plane at 0 the limit is 0.05: a mesh whose highest vertex is at 0.04 counts as
    // flat, one reaching 0.2 casts a shadow.
    const float shadowPlane = out.Views[view].ShadowPlaneY + FlatOnTheGround;
    _flatIndices.clear();
    _castingIndices.clear();
    for (std::size_t r = 0; r < _renderers.size(); ++r) {
        MeshRenderer* renderer = _renderers[r];
        if ((camera.CullingMask & core::Layers::MaskOf(renderer->Object().Layer())) == 0 ||
            IsTranslucent(*renderer) != transparent) {
            continue;
        }
        const Mesh& mesh = renderer->Geometry();
        if (mesh.Vertices.empty()) {
            continue;
        }
        const core::Transform& transform = renderer->GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        const glm::vec3 scale = transform.LossyScale();
        // The centre of the mesh's bounding sphere in world space, relative to the eye, so that
        // the dot products below give its distance along each camera axis.
        const glm::vec3 offset = position + rotation * (scale * mesh.BoundsCenter) - origin;
        const glm::vec3 absolute = glm::abs(scale);
        // The largest absolute axis scale keeps the sphere around the whole mesh, mirrored or
        // stretched: radius 1 under scale (1, -3, 2) becomes 3.
        const float radius = mesh.BoundsRadius * std::max({absolute.x, absolute.y, absolute.z});
        const float depth = glm::dot(offset, forward);
        // Drops a renderer only when its sphere is wholly beyond one side of the box. With a near
        // clip of 0.3, a sphere of radius 1 at depth 0 stays, since it reaches to depth 1.
        if (std::abs(glm::dot(offset, right)) > halfWidth + radius ||
            std::abs(glm::dot(offset, up)) > halfHeight + radius || depth + radius < camera.NearClip ||
            depth - radius > camera.FarClip) {
            continue;
        }
        _materialColors.clear();
        const Outline* outline = _rendererOutlines[r];
        // An outline changes the colours only while it is highlighted or flashing; otherwise the
        // materials' own colours are used.
        const bool lit = outline != nullptr && outline->Enabled() && (outline->Highlighted() || outline->FlashStrength() > 0.0f);
        for (const Material& material : renderer->Materials) {
            _materialColors.push_back(ui::ToColor32(lit ? outline->Apply(material.Color) : material.Color));
        }
        MeshRenderer::PlacedMesh& placed = renderer->Placed();
        const std::uint64_t version = transform.WorldVersion();
        // The placed vertices are reused while the transform version, the vertex count and the
        // material colours all match. Because colours are part of the test, a flash that alters
        // them has the mesh placed again, while an unmoved mesh of steady colour is merely copied.
        if (placed.TransformVersion != version || placed.Vertices.size() != mesh.Vertices.size() ||
            placed.Colors != _materialColors) {
            // Reads _materialColors, which must already hold this renderer's colours, and stores
            // them in the cache itself; the version is recorded here.
            Place(mesh, transform, placed);
            placed.TransformVersion = version;
        }
        // Mesh indices count from 0, so they are shifted by the vertices already in the buffer:
        // with 100 there, the triangle 0, 1, 2 becomes 100, 101, 102.
        const auto first = static_cast<std::uint32_t>(out.WorldVertices.size());
        out.WorldVertices.insert(out.WorldVertices.end(), placed.Vertices.begin(), placed.Vertices.end());
        const float top = placed.Top;
        std::vector<std::uint32_t>& indices = top > shadowPlane ? _castingIndices : _flatIndices;
        const std::size_t at = indices.size();
        indices.resize(at + mesh.Indices.size());
        // Taken after the resize, which may move the storage.
        std::uint32_t* write = indices.data() + at;
        for (const std::uint32_t index : mesh.Indices) {
            *write++ = first + index;
        }
    }
    // What lies flat on the ground first, so the shadows of the rest fall on it.
    const DrawKind kind = transparent ? DrawKind::WorldTransparent : DrawKind::WorldOpaque;
    for (const auto* indices : {&_flatIndices, &_castingIndices}) {
        if (indices->empty()) {
            continue;
        }
        DrawCommand command;
        command.Kind = kind;
        command.View = view;
        // Transparent meshes are sorted into the same two lists but never marked as casting.
        command.CastsShadows = !transparent && indices == &_castingIndices;
        // The offset has to be read before the indices are appended, since it names where this run
        // starts.
        command.IndexOffset = static_cast<std::uint32_t>(out.WorldIndices.size());
        command.ElementCount = static_cast<std::uint32_t>(indices->size());
        out.WorldIndices.insert(out.WorldIndices.end(), indices->begin(), indices->end());
        out.Commands.push_back(command);
    }
}

// Fills the renderer's cache with world-space vertices and notes the highest y among them, which
// AddMeshes compares with the shadow plane.
void DrawListBuilder::Place(const Mesh& mesh, const core::Transform& transform, MeshRenderer::PlacedMesh& placed) {
    const glm::vec3 position = transform.Position();
    const glm::vec3 scale = transform.LossyScale();
    const glm::vec3 absolute = glm::abs(scale);
    // Matrices once per renderer, colours once per material: the loop below runs for every vertex.
    const glm::mat3 turn = glm::mat3_cast(transform.Rotation());
    const glm::mat3 place = turn * glm::mat3(scale.x, 0.0f, 0.0f, 0.0f, scale.y, 0.0f, 0.0f, 0.0f, scale.z);
    // Normals take the inverse scale, so that they stay perpendicular to a stretched surface. The
    // sign is put back after dividing by the absolute value: -2 gives -0.5. The floor avoids a
    // division by zero, and since the sign of 0 is 0, a flattened axis contributes 0.
    const glm::vec3 inverseScale = 1.0f / glm::max(absolute, glm::vec3(1e-6f)) * glm::sign(scale);
    const glm::mat3 bend =
        turn * glm::mat3(inverseScale.x, 0.0f, 0.0f, 0.0f, inverseScale.y, 0.0f, 0.0f, 0.0f, inverseScale.z);
    const bool uniform = absolute.x == absolute.y && absolute.y == absolute.z;
    placed.Colors = _materialColors;
    placed.Vertices.clear();
    const std::size_t colorCount = _materialColors.size();
    // Starts below any height, so the first vertex sets it even when the mesh lies far below zero.
    float top = -std::numeric_limits<float>::infinity();
    for (const MeshVertex& vertex : mesh.Vertices) {
        const glm::vec3 normal = bend * vertex.Normal;
        const glm::vec3 world = position + place * vertex.Position;
        top = std::max(top, world.y);
        // A vertex naming a material the renderer does not have is drawn white, as are all
        // vertices of a renderer without materials.
        placed.Vertices.push_back({world, uniform ? normal : glm::normalize(normal),
                                   vertex.Material < colorCount ? _materialColors[vertex.Material]
                                                                : ui::Color32{255, 255, 255, 255}});
    }
    placed.Top = top;
}

// Called once per camera, so a label that two cameras see is drawn twice, at each one's projected
// point.
void DrawListBuilder::AddLabels(const camera::Camera& camera, DrawList& out) {
    const core::Rect screen{glm::vec2(0.0f), camera.ScreenSize()};
    // Converts world units to pixels: a screen 1080 high with orthographic size 5 shows 10 units,
    // so 108 pixels each, and a font size of 0.5 becomes 54 pixels.
    const float pixelsPerUnit = camera.ScreenSize().y / (2.0f * camera.OrthographicSize());
    for (TextLabel3D* label : _labels) {
        const math::Color color = label->DrawnColor();
        if ((camera.CullingMask & core::Layers::MaskOf(label->Object().Layer())) == 0 || !(color.A > 0.0f) ||
            label->Text.empty()) {
            continue;
        }
        const glm::vec3 point = camera.WorldToScreenPoint(label->GetTransform().Position());
        // The anchor point alone decides. A label whose point is off the screen is dropped whole,
        // even if part of its text would reach inside.
        if (point.z < camera.NearClip || point.z > camera.FarClip || !screen.Contains(glm::vec2(point))) {
            continue;
        }
        TextStyle style;
        style.FontSize = label->FontSize * pixelsPerUnit;
        style.Color = color;
        style.Alignment = ui::TextAnchor::MiddleCenter;
        style.Wrap = false;
        _quads.clear();
        // The layout rectangle has no size, so centred text spreads evenly around the origin,
        // which AddQuads then moves to the projected point. Wrapping is off because there is no
        // width to wrap to.
        _layout.Layout(label->Text, style, {glm::vec2(0.0f), glm::vec2(0.0f)}, _font, &_sprites, _quads);
        // No rotation and unit scale: the font size is already in pixels, and labels stay upright
        // whatever the camera's turn.
        AddQuads({point.x, point.y, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f), screen, out);
    }
}

void DrawListBuilder::AddQuads(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale,
                               const core::Rect& clip, DrawList& out) {
    const UiPlacement place(position, rotation, scale);
    for (const TextQuad& quad : _quads) {
        // Called per quad, since neighbouring quads may use different textures; runs with the same
        // one still merge. It must precede the index insert below, because a new command takes its
        // offset from the current buffer size.
        ExtendUi(quad.Texture, clip, 6, out);
        const auto first = static_cast<std::uint32_t>(out.UiVertices.size());
        // Corners run bottom-left, top-left, top-right, bottom-right, and the UVs follow the same
        // order. The two triangles share the diagonal between the first and third corner.
        const glm::vec2 corners[4] = {
            quad.Box.Min, {quad.Box.Min.x, quad.Box.Max.y}, quad.Box.Max, {quad.Box.Max.x, quad.Box.Min.y}};
        const glm::vec2 uvs[4] = {
            quad.UvMin, {quad.UvMin.x, quad.UvMax.y}, quad.UvMax, {quad.UvMax.x, quad.UvMin.y}};
        for (int i = 0; i < 4; ++i) {
            out.UiVertices.push_back({place(corners[i]), uvs[i], quad.Color});
        }
        out.UiIndices.insert(out.UiIndices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
}

void DrawListBuilder::AddCanvas(ui::Canvas& canvas, const glm::vec2& screenSize, DrawList& out) {
    // The scaler has to run before the walk, which reads the rectangles and transforms it fits to
    // the screen.
    if (auto* scaler = canvas.GetComponent<ui::CanvasScaler>(); scaler != nullptr && scaler->Enabled()) {
        scaler->Apply(screenSize);
    }
    // Groups above a root canvas still fade it.
    const core::Transform* parent = canvas.GetTransform().Parent();
    // Starts at the parent, because Walk applies the groups on the canvas object itself; starting
    // at the canvas would count those twice.
    const float alpha = parent != nullptr ? ui::CanvasGroup::EffectiveAlpha(parent->Object()) : 1.0f;
    _clipper.Reset();
    _openCutouts = 0;
    Walk(canvas.Object(), alpha, {{0.0f, 0.0f}, screenSize}, out);
}

// Alpha and clip are passed by value, so what a node changes holds for itself and its descendants
// and is gone again for its siblings.
void DrawListBuilder::Walk(core::SceneObject& object, float alpha, core::Rect clip, DrawList& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        // Groups are read before any graphic is drawn, so their place in the component list does
        // not matter. Under an inherited 0.5, a group of 0.4 gives 0.2, or 0.4 if it ignores its
        // parents.
        if (auto* group = dynamic_cast<ui::CanvasGroup*>(&object.ComponentAt(i)); group && group->Enabled()) {
            alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
    }
    // Enter must be paired with Leave, which gets this mark back at the end. The early return
    // above happens before Enter, and the test below guards a block instead of returning.
    const std::size_t mark = _clipper.Enter(object, clip);
    if (alpha > 0.0f && !ui::UiClipper::IsEmpty(clip)) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            if (auto* graphic = dynamic_cast<ui::Graphic*>(&object.ComponentAt(i));
                graphic && graphic->Enabled()) {
                AddGraphic(*graphic, alpha, clip, out);
            }
        }
        // Taken after this node's own graphics and before its children, so the difference counts
        // masks begun by the children. For the children A, a cutout and B, the commands run A,
        // MaskBegin, B, MaskEnd: A is drawn in full and B stays out of the hole.
        const int cutouts = _openCutouts;
        for (core::Transform* child : object.GetTransform().Children()) {
            Walk(child->Object(), alpha, clip, out);
        }
        if (_openCutouts > cutouts) {
            out.Commands.push_back({DrawKind::MaskEnd});
            // Restoring the count stops the ancestors from ending the same masks again.
            _openCutouts = cutouts;
        }
    }
    _clipper.Leave(mark);
}

// The caller must append exactly indexCount indices next. Merging just lengthens the last command,
// which works because its range ends where the index buffer ends. Comparing with the last command
// alone keeps the painting order: a mask command or another texture in between starts a new one.
void DrawListBuilder::ExtendUi(TextureId texture, const core::Rect& clip, std::size_t indexCount,
                               DrawList& out) {
    if (!out.Commands.empty()) {
        DrawCommand& last = out.Commands.back();
        if (last.Kind == DrawKind::Ui && last.Texture == texture && last.Clip.Min == clip.Min &&
            last.Clip.Max == clip.Max) {
            last.ElementCount += static_cast<std::uint32_t>(indexCount);
            return;
        }
    }
    DrawCommand command;
    command.Kind = DrawKind::Ui;
    command.Texture = texture;
    command.Clip = clip;
    command.IndexOffset = static_cast<std::uint32_t>(out.UiIndices.size());
    command.ElementCount = static_cast<std::uint32_t>(indexCount);
    out.Commands.push_back(command);
}

void DrawListBuilder::AddGraphic(ui::Graphic& graphic, float alpha, const core::Rect& clip, DrawList& out) {
    const core::RectTransform* rect = graphic.Rect();
    // Graphics wholly outside the clip add nothing, and a cutout among them begins no mask.
    if (rect == nullptr || !rect->WorldRect().Overlaps(clip)) {
        return;
    }
    const math::Color& tint = graphic.Tint();
    if (auto* text = dynamic_cast<ui::Text*>(&graphic)) {
        const math::Color& color = text->Color();
        AddText(*text, {color.R * tint.R, color.G * tint.G, color.B * tint.B, color.A * tint.A * alpha}, clip,
                out);
        return;
    }
    // Leaves out the graphic's own colour: the mesh path multiplies this into the vertex colours,
    // while the sliced path brings in the image's colour itself.
    const math::Color multiply{tint.R, tint.G, tint.B, tint.A * alpha};
    const SpriteInfo* sprite = nullptr;
    auto* image = dynamic_cast<ui::Image*>(&graphic);
    if (image != nullptr && !image->Sprite().empty()) {
        sprite = _sprites.Find(image->Sprite());
    }
    // A sliced image whose sprite has no borders, or whose sprite is not found, is drawn from its
    // ordinary mesh below.
    if (sprite != nullptr && image->Type() == ui::Image::ImageType::Sliced &&
        sprite->Border != glm::vec4(0.0f)) {
        const math::Color& color = image->Color();
        AddSliced(*image, *sprite,
                  {color.R * multiply.R, color.G * multiply.G, color.B * multiply.B, color.A * multiply.A},
                  clip, out);
        return;
    }
    const ui::VertexHelper& mesh = graphic.Mesh();
    if (mesh.CurrentIndexCount() == 0) {
        return;
    }
    const auto* cutout = graphic.GetComponent<ui::Cutout>();
    const bool hole = cutout != nullptr && cutout->Enabled();
    if (hole) {
        // A mask command of its own, never merged with the drawing around it.
        DrawCommand command;
        command.Kind = DrawKind::MaskBegin;
        command.Clip = clip;
        command.IndexOffset = static_cast<std::uint32_t>(out.UiIndices.size());
        out.Commands.push_back(command);
        ++_openCutouts;
    } else {
        ExtendUi(sprite != nullptr ? sprite->Texture : WhiteTexture, clip, mesh.CurrentIndexCount(), out);
    }
    const UiPlacement place(graphic.GetTransform());
    // Maps the mesh's 0 to 1 UVs into the sprite's part of its texture: with UvMin 0.25 and UvMax
    // 0.75, a UV of 1 becomes 0.75. Without a sprite they pass unchanged.
    const glm::vec2 uvMin = sprite != nullptr ? sprite->UvMin : glm::vec2(0.0f);
    const glm::vec2 uvSize = sprite != nullptr ? sprite->UvMax - sprite->UvMin : glm::vec2(1.0f);
    const auto first = static_cast<std::uint32_t>(out.UiVertices.size());
    for (const ui::UIVertex& vertex : mesh.Vertices()) {
        out.UiVertices.push_back({place(glm::vec2(vertex.Position)), uvMin + vertex.Uv * uvSize,
                                  Multiply(vertex.Color, multiply)});
    }
    for (const std::uint32_t index : mesh.Indices()) {
        out.UiIndices.push_back(first + index);
    }
    if (hole) {
        // The mask command was pushed with a count of 0. It is still the last one here, as only
        // vertices and indices were appended since.
        out.Commands.back().ElementCount = static_cast<std::uint32_t>(mesh.CurrentIndexCount());
    }
}

void DrawListBuilder::AddText(ui::Text& text, const math::Color& color, const core::Rect& clip,
                              DrawList& out) {
    // Written as a negated comparison so that a NaN alpha is skipped as well.
    if (!(color.A > 0.0f) || text.GetText().empty()) {
        return;
    }
    TextStyle style;
    style.FontSize = text.FontSize();
    style.Color = color;
    style.Alignment = text.Alignment();
    style.RichText = text.RichTextEnabled();
    style.Wrap = text.Wrap();
    _quads.clear();
    // Laid out in the text's local rectangle, so the quads are relative to its pivot and AddQuads
    // can apply the object's rotation and scale.
    _layout.Layout(text.GetText(), style, text.Rect()->LocalRect(), _font, &_sprites, _quads);
    const core::Transform& transform = text.GetTransform();
    AddQuads(transform.Position(), transform.Rotation(), transform.LossyScale(), clip, out);
}

// Draws a grid of 4 by 4 vertices, nine cells in all. The corners keep their border size, the
// edges stretch along one axis and the middle along both.
void DrawListBuilder::AddSliced(ui::Image& image, const SpriteInfo& sprite, const math::Color& color,
                                const core::Rect& clip, DrawList& out) {
    const core::Rect area = image.Rect()->LocalRect();
    // Borders shrink together when the rectangle is smaller than both borders of an axis.
    const glm::vec2 low{sprite.Border.x, sprite.Border.y};
    const glm::vec2 high{sprite.Border.z, sprite.Border.w};
    // Borders of 20 and 20 in a width of 30 give 0.75, so each shrinks to 15 and the inner columns
    // meet. In a width of 100 the ratio is 2.5 and is held at 1. The floor covers an axis without
    // borders.
    const glm::vec2 fit = glm::min(glm::vec2(1.0f), area.Size() / glm::max(low + high, glm::vec2(1e-6f)));
    const float xs[4] = {area.Min.x, area.Min.x + low.x * fit.x, area.Max.x - high.x * fit.x, area.Max.x};
    const float ys[4] = {area.Min.y, area.Min.y + low.y * fit.y, area.Max.y - high.y * fit.y, area.Max.y};
    const glm::vec2 uvSize = sprite.UvMax - sprite.UvMin;
    const glm::vec2 size = glm::max(sprite.Size, glm::vec2(1.0f));
    // The UV cuts ignore the shrinking above: a border of 16 on a sprite 64 wide always takes a
    // quarter of its UV width. Squeezed borders therefore show their whole picture, only smaller.
    const float us[4] = {sprite.UvMin.x, sprite.UvMin.x + uvSize.x * low.x / size.x,
                         sprite.UvMax.x - uvSize.x * high.x / size.x, sprite.UvMax.x};
    const float vs[4] = {sprite.UvMin.y, sprite.UvMin.y + uvSize.y * low.y / size.y,
                         sprite.UvMax.y - uvSize.y * high.y / size.y, sprite.UvMax.y};
    const UiPlacement place(image.GetTransform());
    const ui::Color32 color32 = ui::ToColor32(color);
    ExtendUi(sprite.Texture, clip, 9 * 6, out);
    const auto first = static_cast<std::uint32_t>(out.UiVertices.size());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            out.UiVertices.push_back({place({xs[x], ys[y]}), {us[x], vs[y]}, color32});
        }
    }
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 3; ++x) {
            // The cell's lower left vertex; adding 4 goes one row up, as rows hold four vertices.
            // Cell x 2, y 1 starts at first + 6.
            const std::uint32_t a = first + y * 4 + x;
            out.UiIndices.insert(out.UiIndices.end(), {a, a + 4, a + 5, a + 5, a + 1, a});
        }
    }
}

} // namespace engine::render
