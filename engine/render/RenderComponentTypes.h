#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::render {

// Registers for scenes and templates:
//   "MeshRenderer" {Materials: [{Name, Color}],
//                   Shape: [{Kind: Box|Cylinder|Wedge, Size, Center, Rotation, Material, Segments}]}
//   "DirectionalLight" {Color, Ambient, Shadows, ShadowPlaneY, ShadowColor, ShadowSoftness}
//   "Animator"     {WalkSpeed, Parameters: {"<name>": bool}}
//   "TextLabel3D"  {Text, Color, Alpha, FontSize}
//   "Outline"      {Color, Width, FlashColor, FadeTime, Intensity, Highlighted}
// The animator's clock comes by injection; registering that is the caller's (it owns the injectors).
void RegisterRenderComponents(content::ComponentRegistry& registry);

} // namespace engine::render
