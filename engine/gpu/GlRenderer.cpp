/*
 * Draws a frame's command list with OpenGL 3.3 into an offscreen framebuffer, then copies that to
 * a window or reads it back as a bitmap. Render uploads the list's vertices and indices once and
 * walks the commands in order, sending meshes to DrawWorld and quads to DrawUi, with masks kept in
 * the stencil buffer. When world commands move to another view, DrawSoftShadowMap refits the one
 * shared coverage map, which DrawWorld reads from texture unit 1 while unit 0 serves UI and blur.
 * A new target size is only recorded, and takes effect at the next Render. The context current at
 * construction must be current for the GL work in the other methods and the destructor.
 */
#include "engine/gpu/GlRenderer.h"

#include "engine/gpu/OffscreenContext.h"
#include "engine/gpu/PngFile.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

// Contents: the shaders, the GL objects the renderer owns, the target framebuffer, textures, and
// the frame: world commands (meshes, their shadows), UI commands (quads, masks).

namespace engine::gpu {

namespace {

const char* const WorldVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform int uShadow;
uniform float uPlaneY;
uniform int uReceive;
uniform mat4 uShadowLookup;
out vec4 vColor;
out float vHeight;
out vec2 vShadowUv;
void main() {
    vec3 p = aPosition;
    vHeight = p.y - uPlaneY;
    vShadowUv = uReceive == 1 ? (uShadowLookup * vec4(p, 1.0)).xy : vec2(0.0);
    if (uShadow == 1) {
        // Along the light's rays onto the ground plane, a hair above it.
        float t = max(vHeight, 0.0) / max(-uLightDirection.y, 0.05);
        p = p + uLightDirection * t;
        p.y = uPlaneY + 0.01;
    }
    float lit = max(dot(normalize(aNormal), -normalize(uLightDirection)), 0.0);
    vColor = vec4(aColor.rgb * uLightColor * (uAmbient + (1.0 - uAmbient) * lit), aColor.a);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The same 0.05 height limit drops a caster's foot from the shadow and picks the pixels that
// receive one, so anything higher on a mesh keeps its plain lit colour. Coverage is scaled by the
// shadow colour's alpha: 0.5 covered at alpha 0.4 mixes in 20% of that colour. While the coverage
// map is drawn, uShadowColor is white, so covered texels store 1.
const char* const WorldFragmentShader = R"(#version 330 core
in vec4 vColor;
in float vHeight;
in vec2 vShadowUv;
uniform int uShadow;
uniform int uReceive;
uniform vec4 uShadowColor;
uniform sampler2D uCoverage;
out vec4 fragColor;
void main() {
    if (uShadow == 1) {
        // The foot of a caster, on the ground already, casts nothing.
        if (vHeight < 0.05) discard;
        fragColor = uShadowColor;
    } else if (uReceive == 1 && vHeight < 0.05) {
        // Ground darkened by the blurred coverage of the casters above it (a mesh may hold both).
        float covered = texture(uCoverage, vShadowUv).r;
        fragColor = vec4(mix(vColor.rgb, uShadowColor.rgb, uShadowColor.a * covered), vColor.a);
    } else {
        fragColor = vColor;
    }
}
)";

// Positions are in the list's screen units with the origin at the bottom left: on a screen 800
// wide, x = 0 lands at clip -1, 400 at 0 and 800 at 1. Dividing by the list's own size lets the
// quads fill a target of another size.
const char* const UiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One triangle over the viewport; uv runs 0..uUvScale across it.
const char* const BlurVertexShader = R"(#version 330 core
uniform vec2 uUvScale;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vUv = (corner * 0.5 + 0.5) * uUvScale;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// One direction of a separable blur: uTaps texels either side, weighed by uWeights.
const char* const BlurFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
uniform int uTaps;
uniform float uWeights[5];
out vec4 fragColor;
void main() {
    float sum = texture(uSource, vUv).r * uWeights[0];
    for (int i = 1; i <= uTaps; ++i) {
        sum += (texture(uSource, vUv + uStep * float(i)).r + texture(uSource, vUv - uStep * float(i)).r) *
               uWeights[i];
    }
    fragColor = vec4(sum);
}
)";

// Textures hold their rows from the top, while uv has v = 0 at the bottom.
const char* const UiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
}
)";

// Throws with the driver's log when a shader or program did not build.
template <class GetStatus, class GetLog>
void CheckBuilt(GLuint object, GLenum status, GetStatus getStatus, GetLog getLog, void (*destroy)(GLuint),
                const char* what) {
    // Shaders and programs report status and log through different GL functions, so the caller
    // passes the matching pair. The log must be read before the object is destroyed, and is cut to
    // fit the 1024 bytes.
    GLint ok = GL_FALSE;
    getStatus(object, status, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        getLog(object, sizeof log, nullptr, log);
        destroy(object);
        throw GpuError(std::string(what) + log);
    }
}

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    CheckBuilt(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "GL shader: ");
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program goes, so the
    // program alone needs tracking from here on.
    glDeleteShader(vs);
    glDeleteShader(fs);
    CheckBuilt(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "GL program: ");
    return program;
}

// A vertex array with its vertex and index buffers, left bound for its attributes.
void MakeArray(GLuint& array, GLuint& vertices, GLuint& indices) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The vertex array remembers this index buffer binding but not the GL_ARRAY_BUFFER one. That
    // is why Render binds the vertex buffer again before uploading, yet reaches the index buffer
    // through the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

// Captures whichever vertex buffer is bound at the time, so it must follow MakeArray before
// another array is set up. With normalized set, a colour byte of 0..255 reaches the shader as
// 0..1.
void Attribute(GLuint index, GLint count, GLenum type, bool normalized, std::size_t stride,
               std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// The soft shadows' coverage map: at most this many texels a side over the visible ground, and at
// most this many blur taps either side of a texel (a wider penumbra takes coarser texels instead).
constexpr int ShadowMapTexels = 320;
// The blur shader's uWeights has this many entries plus one for the centre, so the two sizes must
// change together.
constexpr int MaxBlurTaps = 4;

// Expects tightly packed RGBA rows and leaves the new texture bound on the active unit. The
// mipmaps are needed because the minifying filter reads them; without them the texture would be
// incomplete.
GLuint MakeTexture(int width, int height, const void* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Where a view's coverage map lies: over the ground the camera sees, in texels of equal world size
// along the camera's right and the ground's direction across it, so a round blur stays round.
struct SoftShadowMap {
    glm::mat4 Projection{1.0f}; // world to the map's clip space
    // Covers the same ground as Projection, but yields 0 up to the used fraction of the texture
    // instead of -1..1.
    glm::mat4 Lookup{1.0f};     // world to the texture's uv
    // Between 1 and ShadowMapTexels on each axis, counted from the texture's uv origin.
    glm::ivec2 Texels{0};       // the part of the texture in use
    int Taps = 0;
    // Entry 0 is the centre and entry i serves the texels i steps away on both sides; only entries
    // up to Taps are filled in by a fit.
    float Weights[MaxBlurTaps + 1] = {};
};

// Fits the map over the view's ground and works out its blur; false when no ground is in sight.
bool FitSoftShadowMap(const render::WorldView& view, SoftShadowMap& map) {
    // Undoes the camera transform: clip z -1 gives a point on the near plane and 1 one on the far
    // plane. The division by w reverses the perspective.
    const glm::mat4 inverse = glm::inverse(view.ViewProjection);
    auto unproject = [&](float x, float y, float z) {
        const glm::vec4 point = inverse * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(point) / point.w;
    };
    // The camera's right, measured between the screen's left and right edges and laid flat on the
    // ground. World x stands in when nothing is left after flattening, as normalizing a zero
    // vector gives no direction.
    glm::vec3 across = unproject(1.0f, 0.0f, 0.0f) - unproject(-1.0f, 0.0f, 0.0f);
    across.y = 0.0f;
    const glm::vec3 along = glm::length(across) > 1e-6f ? glm::normalize(across) : glm::vec3(1.0f, 0.0f, 0.0f);
    // The flat direction turned a quarter about y, so the two axes stay perpendicular and of unit
    // length: (1, 0, 0) gives (0, 0, 1).
    const glm::vec3 deep{-along.z, 0.0f, along.x};

    // The screen's corners, followed along the camera's rays down to the ground.
    glm::vec2 low{std::numeric_limits<float>::max()};
    // The bounds start inside out, so the first corner replaces both.
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (const glm::vec2 corner : {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f), glm::vec2(-1.0f, 1.0f),
                                   glm::vec2(1.0f, 1.0f)}) {
        const glm::vec3 near = unproject(corner.x, corner.y, -1.0f);
        const glm::vec3 ray = unproject(corner.x, corner.y, 1.0f) - near;
        if (std::abs(ray.y) < 1e-6f) {
            return false; // the camera looks along the ground
        }
        // Scales the ray to end on the plane: from y = 10 with ray.y = -20 and the plane at 0, the
        // factor is 0.5. The check above keeps ray.y away from zero.
        const glm::vec3 ground = near + ray * ((view.ShadowPlaneY - near.y) / ray.y);
        const glm::vec2 at{glm::dot(ground, along), glm::dot(ground, deep)};
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    // A margin of the penumbra's width, so shadows just off the screen still blur into it.
    const float softness = view.ShadowSoftness;
    low -= glm::vec2(softness);
    high += glm::vec2(softness);
    const glm::vec2 extent = high - low;
    // The largest of four needs wins: fitting each axis into the texture, keeping half the
    // penumbra within MaxBlurTaps, and never reaching zero. For an extent of 40 by 20 and softness
    // 2 the candidates are 0.125, 0.0625 and 0.25, so a texel is 0.25 units and the map uses 160
    // by 80 texels.
    const float texel = std::max({extent.x / ShadowMapTexels, extent.y / ShadowMapTexels,
                                  softness * 0.5f / MaxBlurTaps, 1e-6f});
    map.Texels = glm::clamp(glm::ivec2(glm::ceil(extent / texel)), glm::ivec2(1), glm::ivec2(ShadowMapTexels));
    // Recomputed from whole texels, since rounding up can make the map slightly larger than the
    // extent. Both matrices below must use this size, or the lookup would drift from what was
    // drawn.
    const glm::vec2 size = glm::vec2(map.Texels) * texel;
    const glm::vec2 used = glm::vec2(map.Texels) / static_cast<float>(ShadowMapTexels);

    // Rows of the two maps (glm keeps columns): x along, y deep, from the low corner.
    auto row = [&](glm::mat4& m, int r, const glm::vec3& axis, float origin, float scale, float offset) {
        // Row r then computes (dot(axis, p) - origin) * scale + offset. For the projection's x,
        // the low edge gives -1 and the edge size.x further on gives 1.
        m[0][r] = axis.x * scale;
        m[1][r] = axis.y * scale;
        m[2][r] = axis.z * scale;
        m[3][r] = offset - origin * scale;
    };
    // The z row stays zero, so every caster lands at depth 0 and none is clipped by the near or
    // far plane, however tall it is.
    map.Projection = glm::mat4(0.0f);
    row(map.Projection, 0, along, low.x, 2.0f / size.x, -1.0f);
    row(map.Projection, 1, deep, low.y, 2.0f / size.y, -1.0f);
    map.Projection[3][3] = 1.0f;
    map.Lookup = glm::mat4(0.0f);
    // Same axes and origin as the projection, but scaled to the used part: with 160 of 320 texels
    // the far edge falls at u = 0.5.
    row(map.Lookup, 0, along, low.x, used.x / size.x, 0.0f);
    row(map.Lookup, 1, deep, low.y, used.y / size.y, 0.0f);
    map.Lookup[3][3] = 1.0f;

    // A Gaussian reaching half the penumbra either side of the edge at two deviations: the darkness
    // ramps over the penumbra's whole width.
    const float reach = softness * 0.5f / texel;
    map.Taps = std::min(static_cast<int>(std::ceil(reach)), MaxBlurTaps);
    // The floor keeps the division below defined when the reach is tiny.
    const float deviation = std::max(reach * 0.5f, 1e-3f);
    float total = 0.0f;
    for (int i = 0; i <= map.Taps; ++i) {
        // With deviation 2 the raw weights are about 1, 0.88, 0.61, 0.32 and 0.14. Side weights
        // count twice in the total, here about 4.9, because the shader samples both directions.
        map.Weights[i] = std::exp(-0.5f * (i / deviation) * (i / deviation));
        total += i == 0 ? map.Weights[i] : 2.0f * map.Weights[i];
    }
    for (int i = 0; i <= map.Taps; ++i) {
        // Brings the whole kernel to a sum of 1, so ground deep inside a shadow stays fully
        // covered after the blur.
        map.Weights[i] /= total;
    }
    return true;
}

// Decides between the two shadow methods. DrawSoftShadowMap and DrawWorld both ask it, so a view
// gets either the blurred map or the stencilled flat shadows, not both.
bool SoftShadows(const render::WorldView& view) {
    return view.Shadows && view.ShadowColor.A > 0.0f && view.ShadowSoftness > 0.0f;
}

} // namespace

// The GL names behind the renderer. The constructor creates the programs, arrays, buffers and
// coverage maps, EnsureTarget the framebuffer objects, and Texture the sprites on first use. A
// name of 0 means not created, and the GL delete calls ignore it.
struct GlRenderer::Gl {
    GLuint WorldProgram = 0;
    GLuint UiProgram = 0;
    GLuint WorldArray = 0;
    GLuint WorldVertices = 0;
    GLuint WorldIndices = 0;
    GLuint UiArray = 0;
    GLuint UiVertices = 0;
    GLuint UiIndices = 0;
    // The target: drawn into (multisampled when asked), and the resolved copy that is read.
    GLuint DrawFramebuffer = 0;
    GLuint DrawColor = 0;
    GLuint DrawDepth = 0;
    // Stays 0 without multisampling; Render, PresentToWindow and ReadPixels test it to choose
    // which framebuffer holds the finished picture.
    GLuint ResolveFramebuffer = 0;
    GLuint ResolveColor = 0;
    // The size the target was last built at. It starts at zero, which _size cannot be, so the
    // first EnsureTarget always builds.
    glm::ivec2 BuiltSize{0};
    struct Loaded {
        GLuint Name = 0;
        // Version tells when in-memory pixels need a new upload; Tried serves textures that come
        // from files.
        std::uint64_t Version = 0;
        bool Tried = false;
    };
    // One white texel, which leaves the vertex colour unchanged when multiplied in; used for
    // untextured quads and failed loads.
    GLuint White = 0;
    std::vector<Loaded> Textures; // by texture id - 1
    // Soft shadows: the casters' coverage of the ground, drawn into Coverage[0], blurred across into
    // Coverage[1] and back down into Coverage[0], which the ground then reads.
    GLuint BlurProgram = 0;
    // The blur triangle is made from gl_VertexID and has no attributes, but a core profile still
    // requires some vertex array to be bound for a draw.
    GLuint EmptyArray = 0;
    GLuint Coverage[2] = {0, 0};
    GLuint CoverageFramebuffers[2] = {0, 0};
    SoftShadowMap Map;
    // True only while Map and Coverage[0] belong to the view fitted last; each attempt clears it
    // first, so a view without a map cannot read the previous one's.
    bool MapReady = false;

    // The constructor fills these by position, so the field order here must match its list of
    // glGetUniformLocation calls.
    struct WorldUniforms {
        GLint ViewProjection, LightDirection, LightColor, Ambient, Shadow, PlaneY, ShadowColor, Receive,
            ShadowLookup, CoverageSampler;
    } World{};
    struct BlurUniforms {
        GLint UvScale, Source, Step, Taps, Weights;
    } Blur{};
    GLint Screen = -1;
    GLint Sampler = -1;
};

GlRenderer::GlRenderer(const render::SpriteCatalog& sprites, glm::ivec2 targetSize, GlRendererOptions options)
    : _sprites(sprites)
    , _options(options)
    , _size(glm::max(targetSize, glm::ivec2(1)))
    , _gl(std::make_unique<Gl>()) {
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        throw GpuError("GL renderer: needs a current OpenGL 3.3 context");
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (_options.Samples > maxSamples) {
        io::Log::Warning("GL renderer: " + std::to_string(_options.Samples) +
                         "x multisampling is not available, using " + std::to_string(maxSamples) + "x");
        // Asking for more samples than the driver offers would leave the target without storage,
        // so the count is lowered before EnsureTarget uses it.
        _options.Samples = maxSamples;
    }
    Gl& gl = *_gl;
    gl.WorldProgram = Link(WorldVertexShader, WorldFragmentShader);
    gl.UiProgram = Link(UiVertexShader, UiFragmentShader);
    gl.World = {glGetUniformLocation(gl.WorldProgram, "uViewProjection"),
                glGetUniformLocation(gl.WorldProgram, "uLightDirection"),
                glGetUniformLocation(gl.WorldProgram, "uLightColor"),
                glGetUniformLocation(gl.WorldProgram, "uAmbient"),
                glGetUniformLocation(gl.WorldProgram, "uShadow"),
                glGetUniformLocation(gl.WorldProgram, "uPlaneY"),
                glGetUniformLocation(gl.WorldProgram, "uShadowColor"),
                glGetUniformLocation(gl.WorldProgram, "uReceive"),
                glGetUniformLocation(gl.WorldProgram, "uShadowLookup"),
                glGetUniformLocation(gl.WorldProgram, "uCoverage")};
    gl.BlurProgram = Link(BlurVertexShader, BlurFragmentShader);
    gl.Blur = {glGetUniformLocation(gl.BlurProgram, "uUvScale"), glGetUniformLocation(gl.BlurProgram, "uSource"),
               glGetUniformLocation(gl.BlurProgram, "uStep"), glGetUniformLocation(gl.BlurProgram, "uTaps"),
               glGetUniformLocation(gl.BlurProgram, "uWeights")};
    gl.Screen = glGetUniformLocation(gl.UiProgram, "uScreen");
    gl.Sampler = glGetUniformLocation(gl.UiProgram, "uTexture");

    MakeArray(gl.WorldArray, gl.WorldVertices, gl.WorldIndices);
    using render::WorldVertex;
    Attribute(0, 3, GL_FLOAT, false, sizeof(WorldVertex), offsetof(WorldVertex, Position));
    Attribute(1, 3, GL_FLOAT, false, sizeof(WorldVertex), offsetof(WorldVertex, Normal));
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(WorldVertex), offsetof(WorldVertex, Color));

    MakeArray(gl.UiArray, gl.UiVertices, gl.UiIndices);
    using render::UiVertex;
    Attribute(0, 2, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, Position));
    Attribute(1, 2, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, Uv));
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(UiVertex), offsetof(UiVertex, Color));
    glGenVertexArrays(1, &gl.EmptyArray);
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.White = MakeTexture(1, 1, white);
    glGenTextures(2, gl.Coverage);
    glGenFramebuffers(2, gl.CoverageFramebuffers);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, gl.Coverage[i]);
        // Allocated once at full size with a single red channel; each view then uses only as much
        // of a corner as its fit needs.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ShadowMapTexels, ShadowMapTexels, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
        // GL's default minifying filter wants mipmaps, which these textures do not have, so a
        // plain linear one must be set before they can be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Beyond the map nothing is covered (the border colour is transparent black).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glBindFramebuffer(GL_FRAMEBUFFER, gl.CoverageFramebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.Coverage[i], 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw GpuError("GL renderer: the shadow coverage framebuffer is incomplete");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Building the target here makes an incomplete framebuffer fail construction rather than the
    // first frame.
    EnsureTarget();
}

GlRenderer::~GlRenderer() {
    Gl& gl = *_gl;
    for (const Gl::Loaded& texture : gl.Textures) {
        if (texture.Name != 0) {
            glDeleteTextures(1, &texture.Name);
        }
    }
    glDeleteTextures(1, &gl.White);
    glDeleteTextures(2, gl.Coverage);
    glDeleteFramebuffers(2, gl.CoverageFramebuffers);
    glDeleteFramebuffers(1, &gl.DrawFramebuffer);
    glDeleteFramebuffers(1, &gl.ResolveFramebuffer);
    glDeleteRenderbuffers(1, &gl.DrawColor);
    glDeleteRenderbuffers(1, &gl.DrawDepth);
    glDeleteRenderbuffers(1, &gl.ResolveColor);
    const GLuint buffers[] = {gl.WorldVertices, gl.WorldIndices, gl.UiVertices, gl.UiIndices};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {gl.WorldArray, gl.UiArray, gl.EmptyArray};
    glDeleteVertexArrays(3, arrays);
    glDeleteProgram(gl.WorldProgram);
    glDeleteProgram(gl.BlurProgram);
    glDeleteProgram(gl.UiProgram);
}

// Touches no GL. The old framebuffer and its picture stay until the next Render, and the lower
// bound of 1 avoids a target with no pixels.
void GlRenderer::SetTargetSize(glm::ivec2 size) {
    _size = glm::max(size, glm::ivec2(1));
}

// Rebuilds the framebuffers only when the size has changed. BuiltSize is written last, so after a
// throw the next call tries again, first deleting the names left from the failed attempt.
void GlRenderer::EnsureTarget() {
    Gl& gl = *_gl;
    if (gl.BuiltSize == _size) {
        return;
    }
    glDeleteFramebuffers(1, &gl.DrawFramebuffer);
    glDeleteFramebuffers(1, &gl.ResolveFramebuffer);
    glDeleteRenderbuffers(1, &gl.DrawColor);
    glDeleteRenderbuffers(1, &gl.DrawDepth);
    glDeleteRenderbuffers(1, &gl.ResolveColor);
    // These two are created again only when multisampling, so they must return to 0 here; the draw
    // names are always overwritten below.
    gl.ResolveFramebuffer = 0;
    gl.ResolveColor = 0;
    // One sample means no multisampling. With 0 the multisample storage calls below allocate plain
    // storage, so both cases share one path.
    const GLsizei samples = _options.Samples > 1 ? _options.Samples : 0;

    glGenRenderbuffers(1, &gl.DrawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.DrawColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, _size.x, _size.y);
    glGenRenderbuffers(1, &gl.DrawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.DrawDepth);
    // The stencil bits serve both UI masks and the flat shadows.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, _size.x, _size.y);
    glGenFramebuffers(1, &gl.DrawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.DrawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.DrawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl.DrawDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GpuError("GL renderer: the target framebuffer is incomplete");
    }
    // A multisampled framebuffer cannot be read with glReadPixels, nor stretched by a blit, so a
    // single-sample copy of the same size is needed.
    if (samples > 0) {
        glGenRenderbuffers(1, &gl.ResolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, gl.ResolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
        glGenFramebuffers(1, &gl.ResolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gl.ResolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.ResolveColor);
    }
    gl.BuiltSize = _size;
}

// Maps a sprite texture id to a GL name, uploading on demand. Ids count from 1, so id n uses slot
// n - 1, and an id past the catalog's end draws white. An upload binds to the active texture unit,
// so the caller must have chosen the unit beforehand.
unsigned GlRenderer::Texture(render::TextureId id) {
    Gl& gl = *_gl;
    const auto& sources = _sprites.Textures();
    if (id == render::WhiteTexture || id > sources.size()) {
        return gl.White;
    }
    // Slots are only ever added, so textures already loaded keep theirs when the catalog grows.
    if (gl.Textures.size() < sources.size()) {
        gl.Textures.resize(sources.size());
    }
    Gl::Loaded& loaded = gl.Textures[id - 1];
    const render::TextureSource& source = sources[id - 1];
    if (source.Pixels != nullptr) {
        // In-memory pixels are uploaded again whenever their version differs from the one last
        // uploaded; the old texture goes first.
        if (loaded.Name == 0 || loaded.Version != source.Pixels->Version) {
            if (loaded.Name != 0) {
                glDeleteTextures(1, &loaded.Name);
            }
            loaded.Name =
                MakeTexture(source.Pixels->Width, source.Pixels->Height, source.Pixels->Rgba.data());
            loaded.Version = source.Pixels->Version;
        }
        return loaded.Name;
    }
    if (!loaded.Tried) {
        // Set before reading, so a file that fails to load is tried once instead of at every draw,
        // and shows as white from then on.
        loaded.Tried = true;
        render::Bitmap pixels;
        if (ReadPng(source.File, pixels)) {
            loaded.Name = MakeTexture(pixels.Width, pixels.Height, pixels.Rgba.data());
        }
    }
    return loaded.Name != 0 ? loaded.Name : gl.White;
}

// Commands are drawn strictly in list order, which decides what covers what in the UI. The target
// is rebuilt first if its size changed, and at the end the picture is resolved when multisampling
// is on.
void GlRenderer::Render(const render::DrawList& list) {
    Gl& gl = *_gl;
    EnsureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, gl.DrawFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
    // glClear obeys the scissor box and the write masks, so anything left over from earlier
    // drawing would keep parts of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(list.ClearColor.R, list.ClearColor.G, list.ClearColor.B, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    // One upload a frame per buffer; orphaning lets the driver keep drawing last frame's copy.
    using render::UiVertex;
    using render::WorldVertex;
    glBindVertexArray(gl.WorldArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.WorldVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.WorldVertices.size() * sizeof(WorldVertex)),
                 list.WorldVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.WorldIndices.size() * sizeof(std::uint32_t)),
                 list.WorldIndices.data(), GL_STREAM_DRAW);
    glBindVertexArray(gl.UiArray);
    glBindBuffer(GL_ARRAY_BUFFER, gl.UiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.UiVertices.size() * sizeof(UiVertex)),
                 list.UiVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.UiIndices.size() * sizeof(std::uint32_t)),
                 list.UiIndices.data(), GL_STREAM_DRAW);

    // View 0 needs no clear of its own, as the frame's clear above has just done that.
    std::uint32_t view = 0;
    // One past the last index matches no view, so even view 0 builds its map at its first world
    // command.
    std::uint32_t mapped = static_cast<std::uint32_t>(list.Views.size()); // the view the coverage map is for
    bool stencilMask = false;
    for (const render::DrawCommand& command : list.Commands) {
        switch (command.Kind) {
        case render::DrawKind::WorldOpaque:
        case render::DrawKind::WorldTransparent:
            if (command.View != view) {
                // A later camera draws over the earlier ones: its own depth, its own background.
                view = command.View;
                const render::WorldView& next = list.Views[view];
                // The last UI quad may have left its clip set, which would confine the clear to
                // that rectangle.
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                if (next.Clear) {
                    glClearColor(next.ClearColor.R, next.ClearColor.G, next.ClearColor.B, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                } else {
                    // Without a background of its own, the view keeps the picture so far but
                    // starts with fresh depth, so its meshes are not hidden by the earlier view's.
                    glClear(GL_DEPTH_BUFFER_BIT);
                }
            }
            if (command.View != mapped) {
                // Only one map exists, so views that alternate refit it at each switch: 0, 1, 0
                // builds it three times.
                mapped = command.View;
                DrawSoftShadowMap(list, mapped);
            }
            DrawWorld(list, command);
            break;
        case render::DrawKind::Ui:
            // After a mask, quads pass only where the stencil is not 1, so they appear outside the
            // marked shape and the mask acts as a cut-out.
            glStencilFunc(stencilMask ? GL_NOTEQUAL : GL_ALWAYS, 1, 0xFF);
            DrawUi(list, command);
            break;
        case render::DrawKind::MaskBegin:
            // Marks the mask's pixels in the stencil without drawing them.
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            // Every pixel the mask covers is set to 1, so several masks begun before one end add
            // up. Going back to GL_KEEP afterwards lets the following quads test the stencil
            // without changing it.
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            DrawUi(list, command);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            stencilMask = true;
            break;
        case render::DrawKind::MaskEnd:
            // With the last quad's clip still on, the clear would miss marks outside it, and they
            // would cut into the next mask's quads.
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_STENCIL_BUFFER_BIT);
            glDisable(GL_STENCIL_TEST);
            stencilMask = false;
            break;
        }
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    if (gl.ResolveFramebuffer != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.DrawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl.ResolveFramebuffer);
        // Resolving samples needs source and destination of equal size; any stretching waits for
        // PresentToWindow.
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws and blurs the coverage map for one view, in between the frame's own draws. When soft
// shadows are off, nothing casts or no ground can be fitted, it returns with MapReady false and
// DrawWorld draws the ground unshadowed.
void GlRenderer::DrawSoftShadowMap(const render::DrawList& list, std::uint32_t viewIndex) {
    Gl& gl = *_gl;
    const render::WorldView& view = list.Views[viewIndex];
    gl.MapReady = false;
    if (!SoftShadows(view)) {
        return;
    }
    const auto casts = [&](const render::DrawCommand& command) {
        return command.View == viewIndex && command.CastsShadows && command.Kind == render::DrawKind::WorldOpaque;
    };
    // The fit runs only once a caster is found, so a view without any skips that work.
    if (std::none_of(list.Commands.begin(), list.Commands.end(), casts) || !FitSoftShadowMap(view, gl.Map)) {
        return;
    }
    const SoftShadowMap& map = gl.Map;
    // The map is drawn into, so no unit may hold it meanwhile.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Every caster writes the same 1, so overlaps need no depth or stencil. Culling is off because
    // flattening can turn a triangle either way round.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glViewport(0, 0, map.Texels.x, map.Texels.y);

    // The casters flattened along the light onto the ground, seen from above: 1 where covered.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.CoverageFramebuffers[0]);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(gl.WorldProgram);
    glBindVertexArray(gl.WorldArray);
    // The map's projection takes the camera's place in the shared world program; DrawWorld sets
    // the camera's again for each command.
    glUniformMatrix4fv(gl.World.ViewProjection, 1, GL_FALSE, &map.Projection[0][0]);
    const glm::vec3 light = glm::normalize(view.LightDirection);
    glUniform3f(gl.World.LightDirection, light.x, light.y, light.z);
    glUniform1f(gl.World.PlaneY, view.ShadowPlaneY);
    // White, so the red channel kept by the map receives exactly 1.
    glUniform4f(gl.World.ShadowColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1i(gl.World.Shadow, 1);
    glUniform1i(gl.World.Receive, 0);
    for (const render::DrawCommand& command : list.Commands) {
        if (casts(command)) {
            // IndexOffset counts indices of four bytes each, so offset 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElementCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(command.IndexOffset) * 4));
        }
    }

    // Blurred across, then down.
    glUseProgram(gl.BlurProgram);
    glBindVertexArray(gl.EmptyArray);
    const glm::vec2 used = glm::vec2(map.Texels) / static_cast<float>(ShadowMapTexels);
    glUniform2f(gl.Blur.UvScale, used.x, used.y);
    glUniform1i(gl.Blur.Source, 0);
    glUniform1i(gl.Blur.Taps, map.Taps);
    glUniform1fv(gl.Blur.Weights, MaxBlurTaps + 1, map.Weights);
    glActiveTexture(GL_TEXTURE0);
    // Pass 0 reads Coverage[0] and writes Coverage[1] along x; pass 1 goes back along y, so the
    // result ends in Coverage[0]. Splitting the round blur this way costs at most 9 reads a texel
    // in each pass, against 81 for the full square.
    for (int pass = 0; pass < 2; ++pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl.CoverageFramebuffers[1 - pass]);
        if (pass == 0) {
            // The clear colour is still zero from the caster pass. Coverage[0] was cleared whole
            // there, so the second pass needs no clear.
            glClear(GL_COLOR_BUFFER_BIT); // what lies beyond the part in use reads as uncovered
        }
        glBindTexture(GL_TEXTURE_2D, gl.Coverage[pass]);
        // One texel of the whole texture, not of the used part, because uv spans the full 320
        // texels.
        const float step = 1.0f / ShadowMapTexels;
        glUniform2f(gl.Blur.Step, pass == 0 ? step : 0.0f, pass == 0 ? 0.0f : step);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glActiveTexture(GL_TEXTURE1);
    // The result stays on unit 1 for DrawWorld. Unit 0 is made active again so that later UI binds
    // do not replace it.
    glBindTexture(GL_TEXTURE_2D, gl.Coverage[0]);
    glActiveTexture(GL_TEXTURE0);

    // Back to the frame's own target and viewport, since Render carries on with its commands right
    // after this call.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.DrawFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
    glDepthMask(GL_TRUE);
    gl.MapReady = true;
}

// Draws one mesh command with its view's camera and light, then its flat shadow if the view uses
// hard ones. Uniforms keep their values between draws and the map pass uses the same program, so
// those both share are set afresh here.
void GlRenderer::DrawWorld(const render::DrawList& list, const render::DrawCommand& command) {
    Gl& gl = *_gl;
    const render::WorldView& view = list.Views[command.View];
    glUseProgram(gl.WorldProgram);
    glBindVertexArray(gl.WorldArray);
    glUniformMatrix4fv(gl.World.ViewProjection, 1, GL_FALSE, &view.ViewProjection[0][0]);
    const glm::vec3 light = glm::normalize(view.LightDirection);
    glUniform3f(gl.World.LightDirection, light.x, light.y, light.z);
    glUniform3f(gl.World.LightColor, view.LightColor.R, view.LightColor.G, view.LightColor.B);
    glUniform1f(gl.World.Ambient, view.Ambient);
    glUniform1f(gl.World.PlaneY, view.ShadowPlaneY);
    glUniform4f(gl.World.ShadowColor, view.ShadowColor.R, view.ShadowColor.G, view.ShadowColor.B,
                view.ShadowColor.A);
    glUniform1i(gl.World.Shadow, 0);
    const bool opaque = command.Kind == render::DrawKind::WorldOpaque;
    const bool soft = SoftShadows(view);
    // Soft shadows fall as the ground is drawn, read from the coverage map: on what lies on the ground,
    // never higher up the casters.
    const bool receives = soft && gl.MapReady && opaque;
    // Transparent meshes never receive, and neither does a view whose map was not built.
    glUniform1i(gl.World.Receive, receives ? 1 : 0);
    if (receives) {
        glUniformMatrix4fv(gl.World.ShadowLookup, 1, GL_FALSE, &gl.Map.Lookup[0][0]);
        glUniform1i(gl.World.CoverageSampler, 1);
    }
    const auto* offset = reinterpret_cast<const void*>(static_cast<std::size_t>(command.IndexOffset) * 4);
    const auto count = static_cast<GLsizei>(command.ElementCount);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (opaque) {
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        // The view keeps the world's handedness (x right, y up, z ahead), so a face wound
        // counter-clockwise around its outward normal shows clockwise on the screen.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        // Alpha is blended with its own factors so that an opaque target stays opaque: 0.5 over 1
        // gives 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        // Transparent meshes are still hidden by nearer opaque ones, but write no depth, so they
        // do not hide what is drawn after them.
        glDepthMask(GL_FALSE);
    }
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);

    if (command.CastsShadows && view.Shadows && view.ShadowColor.A > 0.0f && !soft) {
        // Each ground pixel darkens once however many casters overlap there.
        glUniform1i(gl.World.Shadow, 1);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // The alpha factors leave the target's alpha untouched; only colour is darkened.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_STENCIL_TEST);
        // The first triangle to reach a pixel finds 0 and raises it to 1, so later triangles of
        // this draw fail there. The clear afterwards gives the next command a fresh count.
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDisable(GL_STENCIL_TEST);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    // Depth writes must be back on before any later depth clear, which would otherwise do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Draws one quad command, for visible UI and for masks alike. It leaves stencil state and colour
// writes alone, because MaskBegin sets them up around this call.
void GlRenderer::DrawUi(const render::DrawList& list, const render::DrawCommand& command) {
    Gl& gl = *_gl;
    glUseProgram(gl.UiProgram);
    glBindVertexArray(gl.UiArray);
    glUniform2f(gl.Screen, list.ScreenSize.x, list.ScreenSize.y);
    glUniform1i(gl.Sampler, 0);
    // Chosen before Texture runs, as an upload there binds to the active unit and must not
    // displace the coverage map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture(command.Texture));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The list is built for its screen size; the target may differ by a resize still on its way.
    const glm::vec2 scale = glm::vec2(_size) / glm::max(list.ScreenSize, glm::vec2(1.0f));
    const glm::vec2 low = glm::max(command.Clip.Min * scale, glm::vec2(0.0f));
    const glm::vec2 high = glm::min(command.Clip.Max * scale, glm::vec2(_size));
    // Clips that are empty or wholly off the target draw nothing, which also keeps negative sizes
    // from glScissor. Written as a negation, it rejects NaN bounds too.
    if (!(high.x > low.x && high.y > low.y)) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so that partly covered pixels are kept: 10.4 to 20.2 gives origin 10 and
    // extent 11.
    const glm::ivec2 origin = glm::ivec2(glm::floor(low));
    const glm::ivec2 extent = glm::ivec2(glm::ceil(high)) - origin;
    glScissor(origin.x, origin.y, extent.x, extent.y);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElementCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(command.IndexOffset) * 4));
}

// Stretches the finished picture over the window's framebuffer, smoothing when the sizes differ.
// It does not swap buffers.
void GlRenderer::PresentToWindow(glm::ivec2 windowSize) {
    Gl& gl = *_gl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      gl.ResolveFramebuffer != 0 ? gl.ResolveFramebuffer : gl.DrawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::ReadPixels(render::Bitmap& out) {
    Gl& gl = *_gl;
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      gl.ResolveFramebuffer != 0 ? gl.ResolveFramebuffer : gl.DrawFramebuffer);
    // Takes the size the target was built at, so a size set since the last Render does not affect
    // what is read.
    out.Width = gl.BuiltSize.x;
    out.Height = gl.BuiltSize.y;
    out.Rgba.resize(static_cast<std::size_t>(out.Width) * out.Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.Width, out.Height, GL_RGBA, GL_UNSIGNED_BYTE, out.Rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads rows from the bottom; pictures and files keep them from the top.
    const std::size_t row = static_cast<std::size_t>(out.Width) * 4;
    // Swaps rows in pairs through one spare row. With height 5, rows 0 and 4 then 1 and 3 change
    // places, and the middle row stays.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < out.Height / 2; ++y) {
        std::uint8_t* top = out.Rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* bottom = out.Rgba.data() + static_cast<std::size_t>(out.Height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // Marks the pixels as changed for anything that compares versions before uploading, as Texture
    // does.
    ++out.Version;
}

} // namespace engine::gpu
