/*
 * Teaches the component registry to fill the render components from content nodes. Each registered
 * function receives a component and its fields, reads them through the small helpers above it, and
 * passes the component's current value as the fallback, so defaults are kept in the component
 * classes alone. The helpers check ranges as they read and report a bad value on the node of the
 * field that holds it.
 */
#include "engine/render/RenderComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/render/Animator.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/TextLabel3D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

namespace engine::render {

namespace {

math::Color ToColor(const glm::vec4& value) {
    return {value.r, value.g, value.b, value.a};
}

glm::vec4 ToVec4(const math::Color& color) {
    return {color.R, color.G, color.B, color.A};
}

// Colours pass through a vec4 both ways, as that is the type GetColor takes and gives.
math::Color ReadColor(const content::ContentNode& fields, std::string_view key, const math::Color& fallback) {
    return ToColor(fields.GetColor(key, ToVec4(fallback)));
}

float ReadNonNegative(const content::ContentNode& fields, std::string_view key, float fallback) {
    const float value = fields.GetFloat(key, fallback);
    // The negated comparison also refuses NaN, which fails every comparison; infinity gets past it
    // and needs isfinite.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        fields.Get(key).Fail("must be a finite number of at least 0");
    }
    return value;
}

float ReadUnit(const content::ContentNode& fields, std::string_view key, float fallback) {
    // The lower bound, NaN and infinity are dealt with here, which leaves only the upper bound:
    // 1.0 passes and 1.01 fails.
    const float value = ReadNonNegative(fields, key, fallback);
    if (value > 1.0f) {
        fields.Get(key).Fail("must lie between 0 and 1");
    }
    return value;
}

ShapePart ReadPart(const content::ContentNode& item) {
    static const std::pair<std::string_view, ShapePart::PartKind> kinds[] = {
        {"Box", ShapePart::PartKind::Box},
        {"Cylinder", ShapePart::PartKind::Cylinder},
        {"Wedge", ShapePart::PartKind::Wedge},
    };
    // The defaults of ShapePart serve as fallbacks for Center, Rotation and Segments; Kind and
    // Size are read without one.
    ShapePart part;
    const std::string kind = item.GetString("Kind");
    const auto* found = std::find_if(std::begin(kinds), std::end(kinds),
                                     [&](const auto& entry) { return entry.first == kind; });
    if (found == std::end(kinds)) {
        // The code below relies on Fail not returning: found is the end of the table here and is
        // dereferenced next.
        item.Get("Kind").Fail("must be Box, Cylinder or Wedge");
    }
    part.Kind = found->second;
    part.Size = item.GetVec3("Size");
    // A side of 0 would flatten some faces to a line, from which the tessellator could not take a
    // normal. Writing the test as a negated "greater than" refuses NaN as well.
    if (!(part.Size.x > 0.0f && part.Size.y > 0.0f && part.Size.z > 0.0f)) {
        item.Get("Size").Fail("every side of a part is positive");
    }
    part.Center = item.GetVec3("Center", part.Center);
    part.Rotation = item.GetRotation("Rotation", part.Rotation);
    part.Material = item.GetString("Material", "");
    part.Segments = item.GetInt("Segments", part.Segments);
    // Three sides are the fewest that enclose a volume, and the same floor stands in AddCylinder.
    // The range is checked for boxes and wedges too, although their tessellation does not use the
    // number.
    if (part.Segments < 3 || part.Segments > 64) {
        item.Get("Segments").Fail("must lie between 3 and 64");
    }
    return part;
}

} // namespace

void RegisterRenderComponents(content::ComponentRegistry& registry) {
    registry.Register<MeshRenderer>(
        "MeshRenderer",
        [](MeshRenderer& renderer, const content::ContentNode& fields, content::ComponentBuildContext&) {
            // Materials must be read before the shape, because SetShape resolves the parts' names
            // against them. Their order counts as well: a part that names no material takes the
            // first entry.
            if (const auto materials = fields.Find("Materials")) {
                for (const content::ContentNode& item : materials->Items()) {
                    renderer.Materials.push_back(
                        Material{item.GetString("Name"), ReadColor(item, "Color", math::Color::White())});
                }
            }
            // Without this field SetShape is not called and the renderer keeps its empty shape.
            if (const auto parts = fields.Find("Shape")) {
                MeshShape shape;
                for (const content::ContentNode& item : parts->Items()) {
                    shape.Parts.push_back(ReadPart(item));
                }
                // SetShape answers only true or false, so the failure is put on the whole list and
                // not on a single part.
                if (!renderer.SetShape(std::move(shape))) {
                    parts->Fail("every part's Material must name one of the renderer's Materials");
                }
            }
        });
    registry.Register<DirectionalLight>(
        "DirectionalLight",
        [](DirectionalLight& light, const content::ContentNode& fields, content::ComponentBuildContext&) {
            light.Color = ReadColor(fields, "Color", light.Color);
            light.Ambient = ReadUnit(fields, "Ambient", light.Ambient);
            light.Shadows = fields.GetBool("Shadows", light.Shadows);
            // A height may be negative, so it is read without the range helpers.
            light.ShadowPlaneY = fields.GetFloat("ShadowPlaneY", light.ShadowPlaneY);
            light.ShadowColor = ReadColor(fields, "ShadowColor", light.ShadowColor);
            light.ShadowSoftness = ReadNonNegative(fields, "ShadowSoftness", light.ShadowSoftness);
        });
    registry.Register<Animator>("Animator", [](Animator& animator, const content::ContentNode& fields,
                                               content::ComponentBuildContext&) {
        animator.WalkSpeed = ReadNonNegative(fields, "WalkSpeed", animator.WalkSpeed);
        if (const auto parameters = fields.Find("Parameters")) {
            // Checked before Keys, since only an object has names to go through.
            if (!parameters->IsObject()) {
                parameters->Fail("must map parameter names to true or false");
            }
            for (const std::string& name : parameters->Keys()) {
                animator.AddParameter(name, parameters->GetBool(name));
            }
        }
    });
    registry.Register<TextLabel3D>("TextLabel3D", [](TextLabel3D& label, const content::ContentNode& fields,
                                                     content::ComponentBuildContext&) {
        label.Text = fields.GetString("Text", label.Text);
        label.Color = ReadColor(fields, "Color", label.Color);
        // Multiplies the colour's own alpha when drawn: 0.5 here on a colour with alpha 0.5 gives
        // 0.25.
        label.Alpha = ReadUnit(fields, "Alpha", label.Alpha);
        label.FontSize = ReadNonNegative(fields, "FontSize", label.FontSize);
    });
    registry.Register<Outline>(
        "Outline", [](Outline& outline, const content::ContentNode& fields, content::ComponentBuildContext&) {
            outline.OutlineColor = ReadColor(fields, "Color", outline.OutlineColor);
            outline.Width = ReadNonNegative(fields, "Width", outline.Width);
            outline.FlashColor = ReadColor(fields, "FlashColor", outline.FlashColor);
            outline.FadeTime = ReadNonNegative(fields, "FadeTime", outline.FadeTime);
            // May exceed 1, as FlashStrength clamps it: 3 shows like 1.
            outline.Intensity = ReadNonNegative(fields, "Intensity", outline.Intensity);
            outline.SetHighlighted(fields.GetBool("Highlighted", false));
        });
}

} // namespace engine::render
