/*
 * Makes the camera loadable from scene content. Each field that is read falls back to the camera's
 * current value, and bad numbers are reported against their own field before later code can use
 * them.
 */
#include "engine/camera/CameraComponentTypes.h"

#include "engine/camera/Camera.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"

namespace engine::camera {

void RegisterCameraComponents(content::ComponentRegistry& registry) {
    registry.Register<Camera>(
        "Camera", [](Camera& camera, const content::ContentNode& fields, content::ComponentBuildContext&) {
            const float size = fields.GetFloat("OrthographicSize", camera.OrthographicSize());
            // Written as a negated comparison so that NaN fails too. SetOrthographicSize would
            // refuse such a size silently and keep the old one, so the content error has to be
            // raised here.
            if (!(size > 0.0f)) {
                fields.Get("OrthographicSize").Fail("an orthographic size is positive");
            }
            camera.SetOrthographicSize(size);
            const glm::vec2 screen = fields.GetVec2("ScreenSize", camera.ScreenSize());
            if (!(screen.x > 0.0f && screen.y > 0.0f)) {
                fields.Get("ScreenSize").Fail("a screen size is positive");
            }
            camera.SetScreenSize(screen);
            camera.NearClip = fields.GetFloat("NearClip", camera.NearClip);
            camera.FarClip = fields.GetFloat("FarClip", camera.FarClip);
            // ViewProjection divides by FarClip - NearClip, so equal clips must not get through.
            // The fields are public and have no setter to check them.
            if (!(camera.FarClip > camera.NearClip)) {
                fields.Get("FarClip").Fail("the far clip lies beyond the near clip");
            }
            const glm::vec4 background =
                fields.GetColor("BackgroundColor", {camera.BackgroundColor.R, camera.BackgroundColor.G,
                                                    camera.BackgroundColor.B, camera.BackgroundColor.A});
            camera.BackgroundColor = {background.r, background.g, background.b, background.a};
            camera.ClearBackground = fields.GetBool("ClearBackground", camera.ClearBackground);
        });
}

} // namespace engine::camera
