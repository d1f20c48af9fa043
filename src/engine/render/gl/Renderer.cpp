/*
 * Draws a frame with OpenGL: first the 3D scene seen by the active camera, then the UI on top of
 * it in the window. Draw refreshes the index of drawable objects, DrawScene sorts them into
 * opaque, blended and shadow-casting lists and draws from these, and on high quality a smoothing
 * pass carries the picture into the window. UI shapes, icons and text collect in one batch, drawn
 * whenever the texture changes and once more in EndUi. Init must succeed before anything is drawn,
 * and as steps pass on GL bindings and depth state, their order matters.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraOrbit.h"
#include "engine/render/DrawIndex.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Scenery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Icons.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointers.h"

namespace rh::gl {

namespace {

// Each shader's first line, per target: WebGL2 takes only GLSL ES and wants a float precision.
#ifdef __EMSCRIPTEN__
constexpr const char* kShaderPrefix = "#version 300 es\nprecision highp float;";
#else
// Has no line break at its end: the shader sources begin with one, right after their opening
// bracket, and that ends the version line.
constexpr const char* kShaderPrefix = "#version 330 core";
#endif

// The veil laid over the UI under a dimmed modal panel: the whole canvas.
constexpr glm::vec2 kDimmedArea = Canvas::kReferenceSize / 2.0f;
// Black at 0.55 leaves 45% of the colour beneath it.
constexpr glm::vec4 kModalDim{0.0f, 0.0f, 0.0f, 0.55f};

// The mesh shaders light in linear light (colours arrive linear: gamma 2, squared on the CPU)
// with the sun and a sky-and-ground ambient, tone map, fog towards the sky's horizon and write
// sRGB (a square root: near enough, and far cheaper than pow). The high quality lights each
// pixel, with shadows from the map; the low one (PER_VERTEX) each vertex, without.
constexpr const char* kLighting = R"(
uniform vec4 uColour;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform float uFogDensity;
vec3 ToneMap(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
// The normal turned to the side that is seen: planes have one face, and mirrored objects turn
// inside out.
vec3 SeenNormal(vec3 normal, vec3 world) {
  vec3 n = normalize(normal);
  return dot(n, uEye - world) < 0.0 ? -n : n;
}
// Linear colour of `albedo`, fogged; `sunVisible` is how much of the sun reaches the point.
vec3 Shade(vec3 albedo, vec3 n, vec3 world, float occlusion, float sunVisible) {
  float sun = max(dot(n, uToSun), 0.0) * sunVisible;
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y) * occlusion;
  vec3 lit = ToneMap(albedo * (ambient + uSun * sun));
  float d = length(world - uEye) * uFogDensity;
  return mix(lit, uFogColour, 1.0 - exp(-d * d));
}
)";

// Takes a vertex to the world and on to clip space. A vertex colour with alpha above 0.5 is tinted
// by the object's colour: 0.5 is squared to 0.25, and a linear object colour of 0.4 makes it 0.1;
// with a lower alpha the painted colour stays as it is. With PER_VERTEX the lighting runs here,
// the sun taken as fully visible. uColour is declared only in the other branch, because kLighting,
// put in for PER_VERTEX, already declares it.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aOcclusion;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
#ifdef PER_VERTEX
out vec4 vLit;
#else
uniform vec4 uColour;
uniform mat4 uShadowMatrix;
out vec4 vShadow;
out float vOcclusion;
flat out vec3 vAlbedo;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  // A vertex's own colour, linear as uColour is; the object's colour paints over the painted.
  vec3 own = aColour.rgb * aColour.rgb;
  vec3 albedo = aColour.a > 0.5 ? uColour.rgb * own : own;
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
#ifdef PER_VERTEX
  vec3 n = SeenNormal(vNormal, world.xyz);
  vLit = vec4(Shade(albedo, n, world.xyz, aOcclusion, 1.0), uColour.a);
#else
  vShadow = uShadowMatrix * world;
  vOcclusion = aOcclusion;
  vAlbedo = albedo;
#endif
  gl_Position = uViewProjection * world;
}
)";

// One source for both qualities. Per vertex, the light arrives finished, and road paint is got by
// scaling it: over a linear colour of 0.1, a light of 0.05 becomes 0.35. Per pixel, a point
// outside the shadow map counts as sunlit, and a face turned from the sun skips the map, as Shade
// gives it no sun anyway. Light is computed in linear values, so both branches take the square
// root last.
constexpr const char* kMeshFragment = R"(
out vec4 fragColour;
in vec3 vNormal;
in vec3 vWorld;
#ifdef PER_VERTEX
in vec4 vLit;
uniform vec4 uColour;
void main() {
  // Lit at the vertices in the flat colour. Of the surfaces only road paint is drawn, its
  // light scaled from the flat colour's: noise on every pixel would cost what this saves.
  vec3 lit = vLit.rgb;
  if (uSurface == SURFACE_ASPHALT) {
    vec3 paint = min(lit * (kPaint / max(uColour.rgb, vec3(0.002))), vec3(1.0));
    lit = mix(lit, paint, RoadPaint(vWorld, normalize(vNormal)));
  }
  fragColour = vec4(sqrt(lit), vLit.a);
}
#else
in vec4 vShadow;
in float vOcclusion;
flat in vec3 vAlbedo;
uniform float uShadowTexel;
uniform float uShadowFar;
uniform highp sampler2DShadow uShadowMap;
float SunVisible(vec3 n) {
  if (uShadowTexel <= 0.0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Steeper to the sun, more bias; four filtered taps soften the edge.
  float bias = uShadowTexel * (0.5 + 1.5 * (1.0 - max(dot(n, uToSun), 0.0)));
  float d = p.z - bias;
  float o = uShadowTexel;
  float lit = texture(uShadowMap, vec3(p.x - o, p.y - o, d));
  lit += texture(uShadowMap, vec3(p.x + o, p.y - o, d));
  lit += texture(uShadowMap, vec3(p.x - o, p.y + o, d));
  lit += texture(uShadowMap, vec3(p.x + o, p.y + o, d));
  // Fades out before the edge of the fitted map, so there is no line where it ends.
  float fade = smoothstep(0.8 * uShadowFar, uShadowFar, length(vWorld - uEye));
  return mix(0.25 * lit, 1.0, fade);
}
void main() {
  vec3 n = SeenNormal(vNormal, vWorld);
  float visible = dot(n, uToSun) > 0.0 ? SunVisible(n) : 1.0;
  vec3 albedo = SurfaceColour(vAlbedo, vWorld, n, length(vWorld - uEye));
  fragColour = vec4(sqrt(Shade(albedo, n, vWorld, vOcclusion, visible)), uColour.a);
}
#endif
)";

// A mesh's surface, made in world space from its flat colour (linear light): value noise in
// cells of 0.3-8 m, so the ground streams past at speed; road paint along an asphalt strip;
// level strata on rock; water that moves. Each octave fades out as a pixel grows to a cell,
// and all of them past some 60-120 m, so nothing shimmers. SURFACE_* are defined from the
// engine's list of surfaces; SURFACE is the one a program draws (0: the flat colour), since
// llvmpipe runs every branch of a shader on every pixel, taken or not.
constexpr const char* kSurface = R"(
uniform int uSurface;
uniform float uTime;
// An asphalt strip's centre and its direction along it, on the ground; its half width (0: no
// paint).
uniform vec4 uRoad;
uniform float uRoadHalfWidth;
float Hash(vec2 p) {
  vec3 q = fract(p.xyx * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
// Value noise in 0..1 over cells of one unit.
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),
             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
// Noise of `frequency` cells a metre about 0, faded as a pixel (`footprint` metres) nears a cell.
float Detail(vec2 p, float frequency, float footprint) {
  float keep = 1.0 - smoothstep(0.2, 0.5, footprint * frequency);
  return keep > 0.0 ? (Noise(p * frequency) - 0.5) * keep : 0.0;
}
// How much of a pixel a line `halfWidth` either side of x = 0 covers, x changing by `w` over
// the pixel: a line too thin to resolve greys out instead of flickering.
float Line(float x, float halfWidth, float w) {
  return clamp(0.5 + (halfWidth - abs(x)) / w, 0.0, 1.0) * min(1.0, 2.0 * halfWidth / w);
}
// The point on the face's own plane: the ground for tops, upright for walls.
vec2 FacePlane(vec3 w, vec3 n) {
  vec3 a = abs(n);
  return a.y >= max(a.x, a.z) ? w.xz : vec2(a.x > a.z ? w.z : w.x, w.y);
}
const vec3 kPaint = vec3(0.7);
// How much of the point is road paint: 3 m dashes with 3 m gaps down the middle, solid lines
// 0.4 m in from the edges, on the tops of asphalt strips.
float RoadPaint(vec3 w, vec3 n) {
  vec2 d = w.xz - uRoad.xy;
  float along = dot(d, uRoad.zw);
  float across = dot(d, vec2(-uRoad.w, uRoad.z));
  vec2 fw = max(fwidth(vec2(along, across)), vec2(1e-4));
  float centre = Line(across, 0.08, fw.y) * Line(mod(along, 6.0) - 3.0, 1.5, fw.x);
  float edges = Line(abs(across) - (uRoadHalfWidth - 0.4), 0.08, fw.y);
  return max(centre, edges) * step(0.5, n.y) * step(0.5, uRoadHalfWidth);
}
vec3 Asphalt(vec3 base, vec3 w, vec3 n, vec2 p, float footprint) {
  vec3 c = base * (1.0 + 0.5 * Detail(p, 0.3, footprint) + 0.7 * Detail(p, 2.7, footprint));
  return mix(c, kPaint, RoadPaint(w, n));
}
vec3 Rock(vec3 base, vec3 w, vec2 p, float footprint) {
  // Level strata some 0.8 m thick, bent a little along the face.
  float h = w.y + 3.0 * Detail(p, 0.08, footprint);
  float strata = Detail(vec2(h * 1.2, 0.0), 1.0, footprint * 1.2);
  return base * (1.0 + 1.3 * strata + 0.5 * Detail(p, 1.8, footprint));
}
vec3 Water(vec3 base, vec2 p, float footprint) {
  float ripples = Detail(p + uTime * vec2(0.35, 0.2), 0.8, footprint) +
                  Detail(p - uTime * vec2(0.25, 0.4), 2.1, footprint);
  return base * (1.0 + 0.9 * ripples) + vec3(0.2) * smoothstep(0.14, 0.3, ripples);
}
vec3 SurfaceColour(vec3 base, vec3 w, vec3 n, float distance) {
#if SURFACE == 0
  return base;
#else
  vec2 p = FacePlane(w, n);
  float footprint = length(fwidth(w)) + 2.0 * smoothstep(60.0, 120.0, distance);
#if SURFACE == SURFACE_ASPHALT
  return Asphalt(base, w, n, p, footprint);
#elif SURFACE == SURFACE_ROCK
  return Rock(base, w, p, footprint);
#elif SURFACE == SURFACE_WATER
  return Water(base, p, footprint);
#elif SURFACE == SURFACE_GRAVEL
  return base * (1.0 + 0.4 * Detail(p, 0.5, footprint) + 1.6 * Detail(p, 3.2, footprint));
#elif SURFACE == SURFACE_GRASS
  // Drier, yellower patches over lusher ground, and tufts.
  float patches = Detail(p, 0.13, footprint);
  vec3 c = mix(base, base * vec3(1.3, 1.15, 0.6), clamp(patches * 4.0, 0.0, 1.0));
  return c * (1.0 + 0.5 * min(patches, 0.0) + 0.9 * Detail(p, 2.0, footprint));
#else
  return base * (1.0 + 0.8 * Detail(p, 0.3, footprint) + 0.7 * Detail(p, 1.3, footprint));
#endif
#endif
}
)";

// `source` with `extra` put in after its first line (the version line goes before it).
std::string WithAfterFirstLine(const char* source, const std::string& extra) {
  // The shader sources start with a line break, so their first line is empty and `extra` lands
  // right behind the version line that Compile puts in front. In a source without a line break,
  // npos + 1 wraps to 0 and `extra` goes to the very start.
  std::string s(source);
  const size_t line = s.find('\n') + 1;
  return s.insert(line, extra);
}

// Drawn instanced, a run of casters of one mesh at a time: each instance's model matrix.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Writes nothing: the shadow map's framebuffer has no colour attachment, and GL stores the depth
// without help from the shader.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Fast approximate anti-aliasing: where the brightness of the four diagonal neighbours says an
// edge runs through the pixel, blend along that edge; elsewhere the pixel stays as it is. Drawn
// over the whole window by the sky's vertex shader.
constexpr const char* kSmoothFragment = R"(
in vec2 vClip;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColour;
float Luma(vec3 c) {
  return dot(c, vec3(0.299, 0.587, 0.114));
}
vec3 At(vec2 offset) {
  return texture(uScene, vClip * 0.5 + 0.5 + offset).rgb;
}
// A whole pixel away: read as it is, without the filtering (far cheaper on llvmpipe), clamped
// to the edge as the filtered reads are.
vec3 Pixel(ivec2 at, ivec2 offset) {
  return texelFetch(uScene, clamp(at + offset, ivec2(0), textureSize(uScene, 0) - 1), 0).rgb;
}
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec3 m = Pixel(at, ivec2(0));
  float lm = Luma(m);
  float nw = Luma(Pixel(at, ivec2(-1, -1)));
  float ne = Luma(Pixel(at, ivec2(1, -1)));
  float sw = Luma(Pixel(at, ivec2(-1, 1)));
  float se = Luma(Pixel(at, ivec2(1, 1)));
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.03, hi * 0.125)) {
    fragColour = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (At(dir * (1.0 / 3.0 - 0.5)) + At(dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (At(dir * -0.5) + At(dir * 0.5));
  float lb = Luma(b);
  fragColour = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// At the far plane, so the sky drawn after the opaque meshes fills only what they left.
constexpr const char* kSkyVertex = R"(
out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds a pixel's view direction from the points where its ray meets the near and the far plane.
// The zenith colour is reached where dir.y is 0.7, some 44 degrees up, and the ground colour at
// 0.3, some 17 degrees below the horizon. The colours are written as they come, without the
// squaring and square root that mesh colours go through.
constexpr const char* kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
out vec4 fragColour;
void main() {
  vec4 a = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec4 b = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.7, dir.y))
                        : mix(uHorizon, uGround, smoothstep(0.0, 0.3, -dir.y));
  fragColour = vec4(c, 1.0);
}
)";

// Positions arrive in canvas units, already moved by their object's matrix on the CPU, so one
// projection serves a batch made of many objects.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The texture's red channel scales alpha alone. For text it is the glyph's coverage, for plain
// shapes the 1 of the white texture, so both share this program and their colour comes from the
// vertices.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).r);
}
)";

// The quads come from DrawParticles in world space, already turned to the camera, so no model
// matrix is needed.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A u of 2 or more marks a solid chip; less 2, its uv runs over 0..1 and shades it from 0.5 at the
// corner (1, 0) to 1.15 at (0, 1). Otherwise the alpha falls smoothly from the middle to the rim,
// being halved half way out, and the quad's corners beyond the circle are discarded.
constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() {
  if (vUv.x >= 2.0) {
    // A chip of rock: hard edged, shaded across so it reads as a lit facet.
    vec2 q = vUv - 2.0;
    fragColour = vec4(vColour.rgb * (0.65 + 0.5 * q.y - 0.15 * q.x), vColour.a);
    return;
  }
  // A soft round blob, brightest in the middle.
  float r = length(vUv * 2.0 - 1.0);
  float a = clamp(1.0 - r, 0.0, 1.0);
  if (a <= 0.0) discard;
  fragColour = vec4(vColour.rgb, vColour.a * a * a * (3.0 - 2.0 * a));
}
)";

// GL joins the prefix and the source into one text. On failure the shader is deleted, `error` gets
// GL's log, cut to the buffer's length, and 0 is returned; on success `error` is left alone.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* parts[] = {kShaderPrefix, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader did not compile: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns a program that the caller must delete, or 0 with the reason in `error`. On each way out
// the shaders made so far are given up, so a failure leaves no GL object behind.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // While attached, the shaders are only marked for deletion; they go away together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("shader did not link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Gives -1 for a name the linked program does not use. GL ignores a glUniform call on location -1,
// which lets DrawScene set one list of uniforms on programs that each use just some of them.
GLint Uniform(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

// `#define SURFACE_GROUND 1` and so on: the shader numbers surfaces as MeshRenderer does.
std::string SurfaceNumbers() {
  std::string defines;
  for (size_t i = 0; i < MeshRenderer::kSurfaces.size(); ++i) {
    std::string name(MeshRenderer::kSurfaces[i]);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Numbered from 1, because 0 stands for the flat colour: the first entry of kSurfaces becomes
    // 1. The order of kSurfaces thus decides both the shader's numbers and the slots of
    // surfaceLit_.
    defines += "#define SURFACE_" + name + " " + std::to_string(i + 1) + "\n";
  }
  return defines;
}

// The same number as SURFACE_ASPHALT in the shaders, worked out at compile time. Were the name not
// in the list, this would be one more than the highest surface number, and no item would get road
// paint.
constexpr int kAsphalt = [] {
  const auto& all = MeshRenderer::kSurfaces;
  return static_cast<int>(std::find(all.begin(), all.end(), "asphalt") - all.begin()) + 1;
}();

// Where an asphalt strip's paint runs: its centre and its direction along it on the ground,
// and its half width; none on a patch about as wide as it is long (a junction, an apron).
struct RoadPaint {
  // x and y hold the centre, z and w the unit direction, both as world x and z.
  glm::vec4 frame{0.0f};
  // The shader paints nothing below 0.5, so a strip less than a metre wide stays bare, as does one
  // left at 0.
  float halfWidth = 0.0f;
};
// The lengths of the matrix's x and z columns on the ground are the sides of the strip, and the
// longer one gives its direction. A strip of 6 by 20 m is painted, since 20 is at least 2.5 * 6 =
// 15, and gets a half width of 3; one of 6 by 12 m is not. A side of zero length returns before
// the division.
RoadPaint RoadPaintOf(const glm::mat4& model) {
  const glm::vec2 x(model[0].x, model[0].z), z(model[2].x, model[2].z);
  const float lx = glm::length(x), lz = glm::length(z);
  const float width = std::min(lx, lz), length = std::max(lx, lz);
  if (width <= 0.0f || length < 2.5f * width) return {};
  const glm::vec2 along = lx > lz ? x / lx : z / lz;
  return {glm::vec4(model[3].x, model[3].z, along.x, along.y), width / 2.0f};
}

// The sun's light on a face turned to it, linear; the sky and ground add the ambient.
constexpr glm::vec3 kSunLight{1.05f, 0.98f, 0.88f};
constexpr glm::vec3 kGroundBounce{0.16f, 0.14f, 0.11f};
// Shadows reach this far from the camera (or to its far plane); the map is this many texels
// a side; casters up to this far beyond the shadowed slice, towards the sun, still count.
constexpr float kShadowDistance = 40.0f;
constexpr int kShadowMapSize = 1024;
constexpr float kShadowReach = 60.0f;

// An sRGB colour in linear light, by the gamma of 2 the shaders write back with.
glm::vec3 Linear(const glm::vec3& c) {
  // A channel of 0.5 becomes 0.25, and the shaders' final square root brings 0.25 back to 0.5.
  return c * c;
}

// The first of the four locations of the shadow pass's per-instance model matrix.
constexpr GLuint kInstanceModel = 4;

// Moves each channel the share `t` of the way to white: 0.5 with a `t` of 0.2 gives 0.6.
glm::vec3 Lighten(const glm::vec3& c, float t) {
  return c + (glm::vec3(1.0f) - c) * t;
}

// The caller owns the texture, which is left bound on the active unit. Batched triangles do not
// suffer from that, as Flush binds its own texture just before it draws.
GLuint SingleChannelTexture(int width, int height, const unsigned char* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // The rows are bytes without padding. GL's default alignment of 4 would expect padding after
  // each row whose width is not a multiple of 4, and read a skewed picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

// Returns null when Init fails, with the reason in `error`; what had been made until then goes
// through the destructor.
std::unique_ptr<Renderer> Renderer::Create(const std::filesystem::path& fontFile,
                                           std::string& error) {
  auto r = std::make_unique<Renderer>();
  if (!r->Init(fontFile, error)) return nullptr;
  return r;
}

// The high quality's program for `surface` (0: the flat colour).
GLuint LinkSurfaceProgram(size_t surface, std::string& error) {
  // The order of the pieces matters: kSurface tests SURFACE against the SURFACE_ names in its #if
  // lines, so these must be defined above it, and the main function below calls Shade from
  // kLighting and SurfaceColour from kSurface.
  const std::string defines =
      "#define SURFACE " + std::to_string(surface) + "\n" + kLighting + SurfaceNumbers() + kSurface;
  return Link(kMeshVertex, WithAfterFirstLine(kMeshFragment, defines).c_str(), error);
}

bool Renderer::Init(const std::filesystem::path& fontFile, std::string& error) {
  const std::string lighting(kLighting);
  const std::string surface = SurfaceNumbers() + kSurface;
  // Items index surfaceLit_ by their surface number, so it needs a slot for each surface and slot
  // 0 for the flat colour.
  static_assert(std::tuple_size_v<decltype(surfaceLit_)> == MeshRenderer::kSurfaces.size() + 1);
  // The flat colour's now, so a shader that does not build stops the start; the surfaces'
  // when first drawn (LinkSurfaces), as each costs memory, and low draws none of them.
  surfaceLit_[0] = LitProgramOf(LinkSurfaceProgram(0, error));
  if (!surfaceLit_[0].id) return false;
  // For the low quality the lighting goes into the vertex shader, and the fragment shader gets
  // only the surface code, which it needs for the road paint. SURFACE 0 cuts the noise out of that
  // code.
  const std::string perVertex = "#define PER_VERTEX 1\n#define SURFACE 0\n";
  vertexLit_ =
      LitProgramOf(Link(WithAfterFirstLine(kMeshVertex, perVertex + lighting).c_str(),
                        WithAfterFirstLine(kMeshFragment, perVertex + surface).c_str(), error));
  // Each program is linked only if the one before it was, so `error` keeps the first failure and
  // the test of the last program covers the whole chain.
  if (vertexLit_.id) depthProgram_ = Link(kDepthVertex, kDepthFragment, error);
  if (depthProgram_) smoothProgram_ = Link(kSkyVertex, kSmoothFragment, error);
  if (smoothProgram_) skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
  if (skyProgram_) uiProgram_ = Link(kUiVertex, kUiFragment, error);
  if (uiProgram_) particleProgram_ = Link(kParticleVertex, kParticleFragment, error);
  if (!particleProgram_) return false;
  font_ = Font::Load(fontFile);
  if (!font_) {
    error = "cannot read the font " + fontFile.string();
    return false;
  }
  // Core GL needs a vertex array bound for a draw, even for one that reads no attributes. The sky
  // and the smoothing pass use this one, as they make their corners from gl_VertexID.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindVertexArray(uiVao_);
  // An attribute pointer remembers the buffer bound at the time it is set, so the buffer is bound
  // first. Flush later refills this same buffer, and the layout below goes on holding.
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  // Holds one matrix from the start, so that a mesh's instance attributes always point into it.
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const glm::mat4 identity(1.0f);
  glBufferData(GL_ARRAY_BUFFER, sizeof(identity), glm::value_ptr(identity), GL_STREAM_DRAW);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // The layout matches kParticleVertex: a position in three floats, since particles stay in world
  // space, then uv and colour.
  const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, colour)));
  glBindVertexArray(0);
  // One full texel: whatever uv a plain shape has, it reads 1 here and keeps its own alpha.
  const unsigned char white = 255;
  whiteTexture_ = SingleChannelTexture(1, 1, &white);
  return true;
}

// Needs the GL context that the objects were made in to be current.
Renderer::~Renderer() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [atlas, t] : atlasTextures_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteProgram(particleProgram_);
  // A surface whose program did not link shares that of slot 0, which must be deleted just once.
  // Slots that were not linked hold 0, which GL ignores.
  for (size_t s = 0; s < surfaceLit_.size(); ++s)
    if (s == 0 || surfaceLit_[s].id != surfaceLit_[0].id) glDeleteProgram(surfaceLit_[s].id);
  glDeleteProgram(depthProgram_);
  glDeleteProgram(vertexLit_.id);
  glDeleteProgram(smoothProgram_);
  ReleaseShadowMap();
  ReleaseSceneTarget();
  glDeleteProgram(skyProgram_);
  glDeleteProgram(uiProgram_);
}

// Builds and uploads a mesh when its key is first asked for. Items, casters and lastMesh_ keep
// pointers to the entries, so `meshes_` must be a container that leaves its entries in place as it
// grows.
const Renderer::GpuMesh& Renderer::Mesh(const std::string& key) {
  // Runs of meshes of one kind are the rule (a level's crates, posts, cones).
  if (lastMesh_ && key == lastKey_) return *lastMesh_;
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, Upload(BuildPrimitive(key))).first;
  lastKey_ = key;
  lastMesh_ = &it->second;
  return it->second;
}

// Goes through this frame's visible items and links the programs they need that are not there yet,
// so Gather has to run first. If one fails, its slot takes the flat program; the id is then set,
// and the link is neither tried nor logged again.
void Renderer::LinkSurfaces() {
  for (const std::vector<Item>* items : {&opaque_, &blended_})
    for (const Item& item : *items) {
      const auto s = static_cast<size_t>(item.surface);
      if (s == 0 || s >= surfaceLit_.size() || surfaceLit_[s].id) continue;
      std::string error;
      surfaceLit_[s] = LitProgramOf(LinkSurfaceProgram(s, error));
      if (surfaceLit_[s].id) continue;
      Log::Write("renderer: the " + std::string(MeshRenderer::kSurfaces[s - 1]) +
                 " surface is drawn in its flat colour: " + error);
      surfaceLit_[s] = surfaceLit_[0];
    }
}

// Looks up once the uniforms that change from item to item, where asking GL by name for each mesh
// would be slow. The values go in by position, so their order has to follow the fields of
// LitProgram.
Renderer::LitProgram Renderer::LitProgramOf(GLuint program) {
  return {program,
          Uniform(program, "uModel"),
          Uniform(program, "uNormalMatrix"),
          Uniform(program, "uColour"),
          Uniform(program, "uSurface"),
          Uniform(program, "uRoad"),
          Uniform(program, "uRoadHalfWidth")};
}

// Sends the vertices and indices to GL and records their layout in a vertex array; the locations 0
// to 3 are those that kMeshVertex declares. The data is not needed afterwards.
Renderer::GpuMesh Renderer::Upload(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array itself keeps the index buffer, so this has to be bound while m.vao is, and
  // drawing then needs nothing but the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, occlusion)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, colour)));
  // The shadow pass's per-instance model matrix, a column a location; the lit pass reads none.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kInstanceModel + c);
    // A divisor of 1 moves on to the next matrix once an instance instead of once a vertex.
    glVertexAttribDivisor(kInstanceModel + c, 1);
  }
  PointInstances(0);
  glBindVertexArray(0);
  m.count = static_cast<GLsizei>(data.indices.size());
  return m;
}

// Aims the matrix columns of the bound vertex array at the matrix `offset` bytes into the bound
// array buffer, so both must be bound by the caller. A run that starts at caster 3 passes 3 * 64 =
// 192, and its columns are read from 192, 208, 224 and 240.
void Renderer::PointInstances(size_t offset) const {
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(offset + c * sizeof(glm::vec4)));
}

void Renderer::Draw(const Engine& engine, int width, int height, const UiPointers* pointers) {
  // Without this, a height of 0 would be divided by when the aspect ratio is made.
  if (width <= 0 || height <= 0) return;
  // The low quality keeps neither the shadow map nor the offscreen target in memory.
  if (quality_ == Quality::kLow) {
    ReleaseShadowMap();
    ReleaseSceneTarget();
  }
  // Comes before the rest, since the camera, the drawn objects, the emitters and the canvases are
  // all taken from this index.
  index_.Refresh(engine);
  const Camera* camera = index_.ActiveCamera();
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // The scene is drawn aside and copied into the window through an edge-smoothing pass
  // (multisampling costs llvmpipe several times more), which covers the whole window; the UI
  // is drawn straight into the window, crisp as it is. A frame of UI alone has no edges to
  // smooth.
  sceneTarget_ = quality_ == Quality::kHigh && camera ? SceneTarget(width, height) : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawScene(engine, *camera, width, height);
  if (sceneTarget_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneTarget_ = 0;
    // With an offscreen target the window's own depth was not cleared this frame, so the copy must
    // not be tested against it. Blending, which DrawScene leaves on, goes off too, as this is to
    // replace the window's pixels.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(smoothProgram_);
    glUniform2f(Uniform(smoothProgram_, "uTexel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    glUniform1i(Uniform(smoothProgram_, "uScene"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, offscreen_.colour);
    glBindVertexArray(emptyVao_);
    // A single triangle with corners at (-1, -1), (3, -1) and (-1, 3) covers the whole window, and
    // what sticks out is clipped.
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  DrawUi(width, height, pointers);
}

// Fills the frame's lists: opaque and blended items in view, and shadow casters, which may lie out
// of view. An opaque object in view that casts a shadow is in two of them. On the low quality the
// caster list stays empty.
void Renderer::Gather(const glm::mat4& viewProjection, const glm::vec3& eyePosition) {
  const Frustum seen(viewProjection);
  const bool shadows = quality_ == Quality::kHigh;
  opaque_.clear();
  blended_.clear();
  casters_.clear();
  auto add = [&](const PrimitiveFit& fit, const glm::mat4& world, const glm::vec4& colour,
                 bool castShadows, int surface) {
    if (colour.a <= 0.0f) return;
    glm::mat4 model = world * fit.local;
    // A scale of 0 leaves a matrix without an inverse, and the draw step needs that inverse for
    // the normals.
    if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;
    // What is not opaque is drawn after the sky, writes no depth and casts no shadow.
    const bool opaque = colour.a >= 0.999f;
    // A plane lies on what is under it: it has nothing to shadow but costs the map's whole
    // area. Casters out of view still shadow what is in it.
    const bool casts = shadows && opaque && castShadows && fit.meshKey != "plane";
    const bool inView = seen.TouchesUnitBox(model);
    if (!inView && !casts) return;
    const RoadPaint paint = surface == kAsphalt ? RoadPaintOf(model) : RoadPaint{};
    Item item{&Mesh(fit.meshKey),
              model,
              colour,
              glm::length(glm::vec3(model[3]) - eyePosition),
              surface,
              paint.frame,
              paint.halfWidth};
    if (casts) casters_.push_back({item.mesh, item.model});
    if (inView) (opaque ? opaque_ : blended_).push_back(item);
  };
  for (const DrawIndex::Drawn& d : index_.drawn()) {
    const glm::mat4 world = d.object->transform().worldMatrix();
    // The mesh's own turn goes in to the right of the world matrix, so it turns the picture about
    // the object's origin and leaves the transform alone.
    if (d.MeshShown())
      add(d.mesh->Fit(), world * glm::mat4_cast(d.mesh->turn), d.mesh->colour, d.mesh->castShadows,
          d.mesh->surfaceIndex());
    // Parts have no setting for shadows or surfaces: an opaque part is put forward as a caster,
    // and all are drawn in their flat colour.
    if (d.SceneryShown())
      for (const SceneryPart& part : d.scenery->parts)
        add(part.Fit(), world * part.Local(), part.colour, true, 0);
  }
  // Near to far, so the depth test spares the pixels hidden behind what is already drawn (ties
  // keep the scene's order, as before sorting); see-through things far to near, so they blend
  // over what is behind them.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Item& a, const Item& b) { return a.distance < b.distance; });
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

void Renderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& background) {
  // Must match the horizon in DrawScene, whose square is the fog colour. The mesh shader's square
  // root turns that back into this colour, so far meshes melt into the sky without a line.
  const glm::vec3 horizon = Lighten(background, 0.18f);
  // The sky lies at depth 1, the very value the depth buffer was cleared to, and GL_LESS would
  // reject it there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(Uniform(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(Uniform(skyProgram_, "uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(Uniform(skyProgram_, "uZenith"), 1, glm::value_ptr(background * 0.82f));
  glUniform3fv(Uniform(skyProgram_, "uGround"), 1, glm::value_ptr(horizon * 0.9f));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Depth writes stay off from here. The blended meshes and particles that follow are still hidden
  // by opaque ones but do not cut holes into each other; DrawScene turns writing on again at its
  // end.
  glDepthFunc(GL_LESS);
}

// Expects the target framebuffer bound and cleared and the index refreshed. It draws opaque
// meshes, then the sky, then see-through meshes and particles: each step relies on the depth or
// the colours that those before it left.
void Renderer::DrawScene(const Engine& engine, const Camera& camera, int width, int height) {
  const Transform& eye = camera.transform();
  // The shake offset is turned with the camera, so it moves the view along the camera's own axes.
  // Position and rotation alone go in, which keeps a scaled camera object from stretching the
  // picture.
  glm::mat4 cameraWorld =
      glm::translate(glm::mat4(1.0f), eye.position() + eye.rotation() * index_.ShakeOffset()) *
      glm::mat4_cast(eye.rotation());
  // A circling view moves only the picture, not the camera object.
  auto* orbit = camera.gameObject().GetComponent<CameraOrbit>();
  // Replaces the whole matrix made above, the shake offset included.
  if (orbit && orbit->isActiveAndEnabled()) cameraWorld = orbit->Eye();
  // Our cameras look along +z with x to the right; GL's look along -z.
  glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraWorld);
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  // The projection needs a near plane above 0 and a far plane beyond it. A camera with both at 0
  // gets 0.01 and 0.02.
  float nearClip = std::max(camera.nearClip, 0.01f);
  float farClip = std::max(camera.farClip, nearClip * 2.0f);
  glm::mat4 projection = glm::perspective(
      glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect, nearClip, farClip);
  glm::mat4 viewProjection = projection * view;
  const glm::vec3 background(camera.background);
  const glm::vec3 horizon = Lighten(background, 0.18f);
  const glm::vec3 eyePosition(cameraWorld[3]);
  Gather(viewProjection, eyePosition);

  const glm::vec3 toSun = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));
  const float shadowFar = std::min(farClip, kShadowDistance);
  glm::mat4 shadowMatrix(0.0f);
  bool shadows = quality_ == Quality::kHigh;
  if (shadows) {
    // The same view with its far plane drawn in to shadowFar. Its inverse takes the corners of the
    // clip cube back to the world, where DrawShadowMap fits the map around them.
    glm::mat4 slice = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)),
                                       aspect, nearClip, shadowFar) *
                      view;
    shadowMatrix = DrawShadowMap(glm::inverse(slice), toSun);
    // MakeShadowMap may just have failed and lowered the quality; the rest of this frame then
    // already uses the vertex-lit program.
    shadows = shadowTexture_ != 0;
    // The shadow pass leaves the viewport at the map's size.
    glViewport(0, 0, width, height);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // On high a program a surface, on low one for all.
  if (shadows) LinkSurfaces();
  // On high the span is indexed by surface number. On low it holds one program, and the clamp in
  // `draw` leads all surfaces to it.
  const std::span<const LitProgram> programs = shadows
                                                   ? std::span<const LitProgram>(surfaceLit_)
                                                   : std::span<const LitProgram>(&vertexLit_, 1);
  for (const LitProgram& lit : programs) {
    const GLuint program = lit.id;
    // A slot is empty until its surface is first seen, and has no uniforms to set until then.
    if (!program) continue;
    glUseProgram(program);
    // Uniforms belong to their program, so what is the same for the whole frame still has to be
    // given to each one.
    glUniformMatrix4fv(Uniform(program, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(Uniform(program, "uToSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(Uniform(program, "uSun"), 1, glm::value_ptr(kSunLight));
    // The sky lights from above in its own colour; the ground bounces a warm grey from below.
    glUniform3fv(Uniform(program, "uSkyAmbient"), 1,
                 glm::value_ptr(glm::mix(Linear(background), glm::vec3(1.0f), 0.35f) * 0.55f));
    glUniform3fv(Uniform(program, "uGroundAmbient"), 1, glm::value_ptr(kGroundBounce));
    glUniform3fv(Uniform(program, "uEye"), 1, glm::value_ptr(eyePosition));
    glUniform3fv(Uniform(program, "uFogColour"), 1, glm::value_ptr(Linear(horizon)));
    // Scaled to the far plane, so that the fog hides where it cuts the scene. At that distance `d`
    // is 1.3 and 1 - exp(-1.69) gives about 82% fog; half way there it is about 34%.
    glUniform1f(Uniform(program, "uFogDensity"), 1.3f / farClip);
    glUniform1f(Uniform(program, "uTime"), static_cast<float>(engine.time().time()));
    if (shadows) {
      glUniformMatrix4fv(Uniform(program, "uShadowMatrix"), 1, GL_FALSE,
                         glm::value_ptr(shadowMatrix));
      // One texel in the map's 0..1 coordinates. The shader uses it both as the step between its
      // samples and as the base of its depth bias.
      glUniform1f(Uniform(program, "uShadowTexel"), 1.0f / static_cast<float>(kShadowMapSize));
      glUniform1f(Uniform(program, "uShadowFar"), shadowFar);
      glUniform1i(Uniform(program, "uShadowMap"), 1);
    }
  }
  if (shadows) {
    // The map sits on unit 1, as uShadowMap was told. Unit 0 is made active again, so that later
    // glBindTexture calls do not push the map out.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
  }
  const LitProgram* using_ = nullptr;
  auto draw = [&](const Item& item) {
    // The surface is an index here, and the clamp keeps it inside the span whatever its length.
    const LitProgram& lit =
        programs[std::clamp<size_t>(static_cast<size_t>(item.surface), 0, programs.size() - 1)];
    if (&lit != using_) {
      using_ = &lit;
      glUseProgram(lit.id);
    }
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: a box
    // stretched by 2 along x has the x part of its normals halved. The shader brings them back to
    // length 1.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // Squared here once for each item instead of in the shader; 0.8 goes in as 0.64. Alpha is a
    // share, not a light, and stays as it is.
    const glm::vec4 colour(Linear(glm::vec3(item.colour)), item.colour.a);
    glUniform4fv(lit.colour, 1, glm::value_ptr(colour));
    // The low quality's single program needs this to tell asphalt, which gets paint, from the
    // other surfaces.
    glUniform1i(lit.surface, item.surface);
    glUniform4fv(lit.road, 1, glm::value_ptr(item.road));
    glUniform1f(lit.roadHalfWidth, item.roadHalfWidth);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
  };
  for (const Item& item : opaque_) draw(item);
  // The sky only where no opaque mesh is, rather than under all of them.
  DrawSky(viewProjection, background);
  // DrawSky has switched to its own program, so the next item must bind one anew even if it uses
  // the same as the last opaque item.
  using_ = nullptr;
  glEnable(GL_BLEND);
  // Colour blends by the source's alpha, but alpha itself is added with a factor of 1, so an
  // opaque target stays opaque: 0.3 + 1 * (1 - 0.3) = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Item& item : blended_) draw(item);
  DrawParticles(viewProjection, cameraWorld);
  // Off since DrawSky. The depth mask also holds for glClear, so without this the next frame could
  // clear neither its depth buffer nor the shadow map.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

// Draws the casters' depth as the sun sees them and returns the matrix from the world to the map's
// 0..1 coordinates. When no map can be made it returns a zero matrix and leaves shadowTexture_ at
// 0, which is what the caller tests. It takes casters_ from Gather, and changes the framebuffer
// and viewport when it draws.
glm::mat4 Renderer::DrawShadowMap(const glm::mat4& inverseSlice, const glm::vec3& toSun) {
  if (!shadowTexture_ && !MakeShadowMap()) return glm::mat4(0.0f);
  // A sphere around the part of the view that gets shadows: its size does not change as the
  // camera turns, and snapping its centre to whole texels keeps the edges from crawling.
  glm::vec3 corners[8];
  glm::vec3 centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    // The low three bits of `i` pick the side along x, y and z: 5 gives (1, -1, 1). Dividing by w
    // below undoes the perspective.
    glm::vec4 c = inverseSlice *
                  glm::vec4(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
    corners[i] = glm::vec3(c) / c.w;
    centre += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounded up, 48.2 to 49, so that the tiny differences which come with a turning camera do not
  // change the texel size, unless they cross a whole number.
  radius = std::ceil(radius);
  // lookAt needs an up direction that is not parallel to the view. DrawScene's sun has a y of
  // about 0.87 once normalized, so the y axis serves for it.
  const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), -toSun, up);
  // How much of the world a texel covers: with a radius of 49 it is 98 / 1024, a little under 0.1
  // m.
  const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
  // The light stands at the origin and looks along its own -z, so the centre lies -lc.z in front
  // of it; the near and far planes below are measured from that.
  glm::vec3 lc = glm::vec3(lightView * glm::vec4(centre, 1.0f));
  // With a texel of 0.1, a centre at 3.27 goes to 3.2. The map thus moves in whole texels, and a
  // still edge falls on the same ones in the next frame.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  // Casters behind the slice, towards the sun, still throw their shadows into it.
  glm::mat4 lightProjection = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                         -lc.z - radius - kShadowReach, -lc.z + radius);
  const glm::mat4 lightViewProjection = lightProjection * lightView;
  // Halves and then shifts by 0.5, taking -1 to 0, 0 to 0.5 and 1 to 1, in depth as well as
  // across.
  const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                              glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

  // Only the casters inside the light's box; by mesh, for fewer switches.
  const Frustum lit(lightViewProjection);
  std::erase_if(casters_, [&](const Caster& c) { return !lit.TouchesUnitBox(c.model); });
  // A stable sort leaves casters of one mesh in the order Gather found them. An unchanged scene
  // then gives an equal list, which the comparison below relies on to reuse the map.
  std::stable_sort(casters_.begin(), casters_.end(),
                   [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
  // Nothing moved in the light's box, nor the box itself: last frame's map still holds.
  if (shadowValid_ && lightViewProjection == drawnLight_ && casters_ == drawnCasters_)
    return toTexture * lightViewProjection;
  drawnLight_ = lightViewProjection;
  // Keeps this list for the next frame's comparison without copying it; casters_ gets the old one,
  // which Gather clears.
  drawnCasters_.swap(casters_);
  shadowValid_ = true;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the sun, more so on steep faces, to keep lit faces
  // from shadowing themselves. It adds to the bias in the shader's SunVisible.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depthProgram_);
  glUniformMatrix4fv(Uniform(depthProgram_, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(lightViewProjection));
  casterModels_.clear();
  for (const Caster& caster : drawnCasters_) casterModels_.push_back(caster.model);
  // Stays bound through the loop below, where PointInstances needs it: changing the vertex array
  // does not change the array buffer binding.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterModels_.size() * sizeof(glm::mat4)),
               casterModels_.data(), GL_STREAM_DRAW);
  // One draw a run of one mesh (they are sorted by mesh), in the same order as one at a time.
  for (size_t first = 0, end = 0; first < drawnCasters_.size(); first = end) {
    const GpuMesh& mesh = *drawnCasters_[first].mesh;
    // Moves `end` past the last caster of the same mesh. For meshes A, A, B the runs are 0 to 2
    // and 2 to 3, so two draws cover three casters.
    for (end = first; end < drawnCasters_.size() && drawnCasters_[end].mesh == &mesh;) ++end;
    glBindVertexArray(mesh.vao);
    PointInstances(first * sizeof(glm::mat4));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Back to where the scene is being drawn, the offscreen target or the window. Resetting the
  // viewport is left to the caller.
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
  return toTexture * lightViewProjection;
}

// On failure it frees what it made and lowers the quality, so that the following frames do not try
// again and fill the log.
bool Renderer::MakeShadowMap() {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With this mode a sampler2DShadow read gives the result of comparing depths, 1 where the point
  // is no farther than the stored one, instead of the depth itself. The shader's reads would be
  // undefined without it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, and desktop GL may call the framebuffer incomplete if it is
  // still set to draw to or read from one.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
  if (!ok) {
    Log::Write("renderer: no shadow map on this GL; drawing without shadows");
    ReleaseShadowMap();
    quality_ = Quality::kLow;
  }
  return ok;
}

// Returns the offscreen framebuffer, made anew when the window's size has changed. A return of 0
// names the window itself, so drawing goes on without smoothing. The failure is remembered,
// because Draw asks again each frame and would else log it each time.
GLuint Renderer::SceneTarget(int width, int height) {
  if (offscreen_.fbo && offscreen_.size == glm::ivec2(width, height)) return offscreen_.fbo;
  ReleaseSceneTarget();
  if (offscreen_.failed) return 0;
  glGenTextures(1, &offscreen_.colour);
  glBindTexture(GL_TEXTURE_2D, offscreen_.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The depth is needed for testing alone and is not sampled later, so a renderbuffer does.
  glGenRenderbuffers(1, &offscreen_.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, offscreen_.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &offscreen_.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreen_.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, offscreen_.depth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Write("renderer: no offscreen target on this GL; drawing without anti-aliasing");
    ReleaseSceneTarget();
    offscreen_.failed = true;
    return 0;
  }
  offscreen_.size = {width, height};
  return offscreen_.fbo;
}

// May be called with nothing made, since GL ignores the name 0; Draw does so each frame on low
// quality. `failed` is left as it is, so a new size or a change of quality does not bring another
// try.
void Renderer::ReleaseSceneTarget() {
  glDeleteFramebuffers(1, &offscreen_.fbo);
  glDeleteTextures(1, &offscreen_.colour);
  glDeleteRenderbuffers(1, &offscreen_.depth);
  offscreen_.fbo = offscreen_.colour = offscreen_.depth = 0;
  offscreen_.size = {0, 0};
}

// Also marks the map as out of date. A new texture holds no depths, and with shadowValid_ still
// set an unchanged scene would skip drawing into it.
void Renderer::ReleaseShadowMap() {
  shadowValid_ = false;
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  shadowFbo_ = shadowTexture_ = 0;
}

// Builds a quad for each visible particle on the CPU and draws them in two batches, by how they
// blend. It relies on DrawScene for the state: depth test and blending on, depth writes off.
void Renderer::DrawParticles(const glm::mat4& viewProjection, const glm::mat4& cameraWorld) {
  glowing_.clear();
  smoky_.clear();
  // The first two columns of the camera's matrix are its right and up directions in the world;
  // quads spanned by them face the camera.
  const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0]));
  const glm::vec3 up = glm::normalize(glm::vec3(cameraWorld[1]));
  const Frustum seen(viewProjection);
  for (const ParticleEmitter* emitter : index_.emitters()) {
    if (!emitter->enabled() || emitter->particles().empty()) continue;
    auto& out = emitter->glows() ? glowing_ : smoky_;
    // Solid chips are turned by their tumble and flagged to the shader by uvs past 2.
    const bool solid = emitter->solid();
    const glm::vec2 uv0 = solid ? glm::vec2(2.0f) : glm::vec2(0.0f);
    for (const ParticleEmitter::Particle& p : emitter->particles()) {
      // A quad's corners are this far from its centre.
      if (p.size <= 0.0f || p.colour.a <= 0.0f || !seen.Touches(p.position, p.size * 0.71f))
        continue;
      glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      if (solid) {
        const float cs = std::cos(p.angle), sn = std::sin(p.angle);
        // Turns both half axes by the particle's angle within the quad's plane: at 90 degrees `r`
        // becomes `u`, and `u` becomes `-r`. The new `r` waits in `turned`, as the line for `u`
        // still needs the old one.
        const glm::vec3 turned = cs * r + sn * u;
        u = cs * u - sn * r;
        r = turned;
      }
      ParticleVertex a{p.position - r - u, uv0 + glm::vec2(0, 0), p.colour};
      ParticleVertex b{p.position + r - u, uv0 + glm::vec2(1, 0), p.colour};
      ParticleVertex d{p.position + r + u, uv0 + glm::vec2(1, 1), p.colour};
      ParticleVertex e{p.position - r + u, uv0 + glm::vec2(0, 1), p.colour};
      // Two triangles sharing the diagonal from `a` to `d`; the quads are drawn without an index
      // buffer.
      out.insert(out.end(), {a, b, d, a, d, e});
    }
  }
  if (glowing_.empty() && smoky_.empty()) return;
  glUseProgram(particleProgram_);
  glUniformMatrix4fv(Uniform(particleProgram_, "uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  auto draw = [](const std::vector<ParticleVertex>& v) {
    if (v.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ParticleVertex)),
                 v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  };
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw(smoky_);
  // Adds light to what is there, so the order of the glowing particles among themselves does not
  // matter. They come after the smoke, which would otherwise dim them. The last two factors leave
  // the target's alpha alone.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  draw(glowing_);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Sets the viewport, program, projection and buffers that the batch functions rely on. It returns
// false when the window leaves no room for the canvas; the caller must then draw nothing and not
// call EndUi.
bool Renderer::BeginUi(int width, int height) {
  Letterbox box = Letterbox::Fit(width, height);
  if (box.width <= 0 || box.height <= 0) return false;
  uiScale_ = box.scale;
  // The box is measured from the top of the window, GL's viewport from the bottom: in a window 720
  // high, a box at 10 that is 600 high starts at 720 - 610 = 110.
  glViewport(box.x, height - (box.y + box.height), box.width, box.height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_);
  const glm::vec2 half = Canvas::kReferenceSize / 2.0f;
  // Canvas coordinates have their origin in the middle, with y running up.
  glm::mat4 projection = glm::ortho(-half.x, half.x, -half.y, half.y);
  glUniformMatrix4fv(Uniform(uiProgram_, "uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(Uniform(uiProgram_, "uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // No texture has been chosen yet, so the first UseTexture call with a real one sets it.
  batchTexture_ = 0;
  return true;
}

// Triangles still in the batch reach the screen here; without this call they would wait and turn
// up in the next UI pass.
void Renderer::EndUi(int width, int height) {
  Flush();
  glBindVertexArray(0);
  glViewport(0, 0, width, height);
}

// Draws the entries in list order, so later ones cover earlier ones, and within one object the
// image comes first, then the slider, then the text. `pointers` may be null, and no button then
// looks hovered or pressed.
void Renderer::DrawUi(int width, int height, const UiPointers* pointers) {
  if (!BeginUi(width, height)) return;
  Button* hovered = pointers ? pointers->mouse().Hovered() : nullptr;
  int layer = 0;
  for (const UiEntry& entry : UiDrawList(index_.canvases())) {
    GameObject& o = *entry.object;
    const glm::mat4& m = entry.toCanvas;
    // A change of layer is seen at the first entry of the new one. The veil therefore goes over
    // all that was drawn before and under the panel itself. Counting starts at 0, so the lowest
    // layer brings no veil.
    if (entry.layer != layer) {
      layer = entry.layer;
      // What is under a dimmed panel stays in sight but plainly out of reach; a panel that
      // fills the canvas is its own veil.
      if (ModalKind(o) == Image::kModalDimmed) {
        const glm::vec2 panel = o.GetComponent<Image>()->size;
        if (!Contains(m, panel, kDimmedArea) || !Contains(m, panel, -kDimmedArea))
          Rect(glm::mat4(1.0f), -kDimmedArea, kDimmedArea, kModalDim);
      }
    }
    auto* button = o.GetComponent<Button>();
    bool live = button && button->isActiveAndEnabled() && button->interactable;
    // Each finger presses on its own; the mouse alone hovers.
    bool held = pointers && pointers->ShowsPressed(button);
    bool pressed = pointers && pointers->Holds(button);
    // A button's look: lighter under the pointer, darker held down, dimmed when it cannot
    // be used.
    auto tint = [&](glm::vec4 c) {
      // The first case that fits wins: out of use, then held, then hovered. A channel of 0.5
      // becomes 0.3, 0.36 or 0.61 for these. Objects without an active button keep their colour.
      if (!button || !button->isActiveAndEnabled()) return c;
      if (!live) return glm::vec4(glm::vec3(c) * 0.6f, c.a * 0.7f);
      if (held) return glm::vec4(glm::vec3(c) * 0.72f, c.a);
      if (button == hovered) return glm::vec4(Lighten(glm::vec3(c), 0.22f), c.a);
      return c;
    };
    // A button with an active image shows its state in the image's tint. One without gets a
    // see-through rectangle over its own area instead, and just while it is hovered or pressed.
    auto* image = o.GetComponent<Image>();
    if (image && image->isActiveAndEnabled()) {
      DrawImage(*image, m, tint(image->colour), tint(image->iconColour));
    } else if (live && (button == hovered || pressed)) {
      glm::vec4 overlay = held ? glm::vec4(0, 0, 0, 0.2f) : glm::vec4(1, 1, 1, 0.15f);
      Rect(m, -button->size / 2.0f, button->size / 2.0f, overlay);
    }
    auto* slider = o.GetComponent<Slider>();
    if (slider && slider->isActiveAndEnabled())
      DrawSlider(*slider, m, pointers && pointers->Drags(slider));
    auto* text = o.GetComponent<Text>();
    if (text && text->isActiveAndEnabled() && !text->text.empty()) DrawText(*text, m);
  }
  EndUi(width, height);
}

// Draws plain rectangles and centred text in canvas units, in list order and without any objects
// behind them. It has to come after Draw, which repaints the window.
void Renderer::DrawOverlay(const std::vector<OverlayItem>& items, int width, int height) {
  if (items.empty() || !BeginUi(width, height)) return;
  for (const OverlayItem& item : items) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(item.centre, 0.0f));
    if (item.text.empty())
      Rect(m, -item.size / 2.0f, item.size / 2.0f, item.colour);
    else
      DrawLine(item.text, item.fontSize, 1, item.colour, m);
  }
  EndUi(width, height);
}

// A batch can hold the triangles of one texture only, so the ones collected are drawn before a
// switch. That also keeps shapes on screen in the order of the calls.
void Renderer::UseTexture(GLuint texture) {
  if (texture == batchTexture_) return;
  Flush();
  batchTexture_ = texture;
}

// Draws the batch with the program, vertex array and buffer that BeginUi bound, so it must not run
// outside BeginUi and EndUi. Clearing keeps the vector's memory for the next triangles.
void Renderer::Flush() {
  if (batch_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : whiteTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiVertex)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  batch_.clear();
}

// The corners go through the matrix here, not in the shader, so triangles of different objects can
// share a draw call. The uv is the middle of the white texel.
void Renderer::Triangle(const glm::mat4& m, glm::vec2 a, glm::vec2 b, glm::vec2 c,
                        const glm::vec4& colour) {
  UseTexture(whiteTexture_);
  for (glm::vec2 p : {a, b, c})
    batch_.push_back({glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)), {0.5f, 0.5f}, colour});
}

// Two triangles that share the diagonal from `lo` to `hi`. An empty or inverted rectangle draws
// nothing, so a bar that is not filled needs no test by the caller.
void Renderer::Rect(const glm::mat4& m, glm::vec2 lo, glm::vec2 hi, const glm::vec4& colour) {
  if (hi.x <= lo.x || hi.y <= lo.y || colour.a <= 0.0f) return;
  Triangle(m, lo, {hi.x, lo.y}, hi, colour);
  Triangle(m, lo, hi, {lo.x, hi.y}, colour);
}

// The fill goes first, so that the icon lies on top of it.
void Renderer::DrawImage(const Image& image, const glm::mat4& m, const glm::vec4& colour,
                         const glm::vec4& iconColour) {
  DrawFill(image, m, colour);
  if (!image.icon.empty()) DrawIcon(image.icon, m, image.iconOffset, image.iconSize, iconColour);
}

// Draws the filled share of an image. A vertical fill rises from the bottom: an image 100 high at
// 0.25 is filled from -50 to -25. The default grows from the left in the same way.
void Renderer::DrawFill(const Image& image, const glm::mat4& m, const glm::vec4& colour) {
  const glm::vec2 h = image.size / 2.0f;
  const float fill = image.fillAmount();
  if (fill <= 0.0f || colour.a <= 0.0f) return;
  // A named shape takes the place of the fill methods. It is drawn whole at any amount above 0, as
  // large as the image's shorter side allows.
  if (!image.shape.empty()) {
    DrawIcon(image.shape, m, {0.0f, 0.0f}, std::min(image.size.x, image.size.y), colour);
    return;
  }
  switch (image.fillMethod) {
    case Image::kVertical:
      Rect(m, -h, {h.x, -h.y + image.size.y * fill}, colour);
      return;
    case Image::kRadial: {
      // A full turn is the whole rectangle, which the call after the switch draws with two
      // triangles instead of a fan.
      if (fill >= 1.0f) break;
      // Clockwise from the top, as a fan of thin slices clipped to the rectangle.
      constexpr int kSlices = 96;
      // Goes from the centre in the angle's direction to the rectangle's border, the nearer of the
      // two sides it would meet. In an image of 100 by 60, a quarter turn gives (50, 0). A side
      // the direction runs along is put at 1e30, which avoids a division by 0.
      auto edge = [&](float angle) {
        glm::vec2 d(std::sin(angle), std::cos(angle));
        float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return d * std::min(tx, ty);
      };
      const float end = fill * 2.0f * 3.14159265f;
      // The number of slices follows the fill, so they stay about 3.75 degrees wide: a quarter
      // turn takes 24. At least one is drawn for the smallest amounts.
      int slices = std::max(1, static_cast<int>(std::ceil(kSlices * fill)));
      for (int i = 0; i < slices; ++i) {
        float a0 = end * static_cast<float>(i) / static_cast<float>(slices);
        float a1 = end * static_cast<float>(i + 1) / static_cast<float>(slices);
        Triangle(m, {0.0f, 0.0f}, edge(a0), edge(a1), colour);
      }
      return;
    }
    default:
      Rect(m, -h, {-h.x + image.size.x * fill, h.y}, colour);
      return;
  }
  Rect(m, -h, h, colour);
}

// Draws an icon's layers in order, each as solid triangles with a rim around it that fades out
// over one pixel. This gives smooth edges without multisampling. A name with no icon draws
// nothing.
void Renderer::DrawIcon(std::string_view name, const glm::mat4& m, glm::vec2 centre, float size,
                        const glm::vec4& colour) {
  const std::vector<IconLayer>* layers = FindIcon(name);
  if (!layers || size <= 0.0f || colour.a <= 0.0f) return;
  UseTexture(whiteTexture_);
  // A pixel in the icon's own units, for the feathered rim; the object may be scaled (popping
  // in), so it is measured through its matrix.
  const float pixels = glm::length(glm::vec2(m[0])) * size * uiScale_;
  if (pixels <= 0.0f) return;
  // An icon 50 units in size, unscaled and with 2 pixels a unit, covers 100 pixels, so its rim is
  // 0.01 in the outline's units.
  const float rim = 1.0f / pixels;
  auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(centre + p * size, 0.0f, 1.0f)); };
  for (const IconLayer& layer : *layers) {
    const glm::vec4 inside(Shaded(glm::vec3(colour), layer.shade), colour.a);
    // The same colour with no alpha, so the rim fades to clear without darkening on the way.
    const glm::vec4 outside(glm::vec3(inside), 0.0f);
    const std::vector<glm::vec2>& o = layer.outline;
    for (uint32_t i : layer.triangles) batch_.push_back({at(o[i]), {0.5f, 0.5f}, inside});
    // Each corner pushed out along the mean of its two edges' normals, far enough that the
    // rim keeps its width along both, but not without end at a sharp point.
    const size_t n = o.size();
    std::vector<glm::vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
      // Neighbouring points of an outline have to differ, as an edge of length 0 cannot be
      // normalized.
      const glm::vec2 e0 = glm::normalize(o[i] - o[(i + n - 1) % n]);
      const glm::vec2 e1 = glm::normalize(o[(i + 1) % n] - o[i]);
      // These normals point outwards for an outline that runs counter-clockwise with y up: an edge
      // going right along the bottom gets (0, -1).
      const glm::vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);
      glm::vec2 mid = n0 + n1;
      // Where the outline doubles back on itself the two normals cancel out, and the first one is
      // used.
      mid = glm::length(mid) > 1e-6f ? glm::normalize(mid) : n0;
      // At a square corner the dot product is about 0.71, so the point moves 1.41 rims out. The
      // limit of 0.3 stops this at about 3.3 rims.
      out[i] = o[i] + mid * (rim / std::max(glm::dot(mid, n0), 0.3f));
    }
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const UiVertex a{at(o[i]), {0.5f, 0.5f}, inside}, b{at(o[j]), {0.5f, 0.5f}, inside};
      const UiVertex c{at(out[j]), {0.5f, 0.5f}, outside}, d{at(out[i]), {0.5f, 0.5f}, outside};
      // A quad from this edge to its pushed-out copy. Neighbouring quads share their corner
      // points, so the rim closes without gaps.
      batch_.insert(batch_.end(), {a, b, c, a, c, d});
    }
  }
}

// Draws the track, the filled part up to the value and the knob over both. `dragging` only greys
// the knob.
void Renderer::DrawSlider(const Slider& slider, const glm::mat4& m, bool dragging) {
  const glm::vec2 h = slider.size / 2.0f;
  float range = slider.maxValue - slider.minValue;
  // A slider whose range is 0 or negative shows its knob at the left end instead of dividing by
  // it.
  float t = range > 0.0f ? (slider.value() - slider.minValue) / range : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  // A thumb-high slider keeps a slim track and a knob inside its touch area.
  const float track = std::clamp(slider.size.y * 0.15f, 3.0f, 12.0f);
  // At 3 in a range of 0 to 10, `t` is 0.3, and a slider 200 wide has its knob at -100 + 60 = -40.
  const float x = -h.x + slider.size.x * t;
  Rect(m, {-h.x, -track}, {h.x, track}, {0.12f, 0.12f, 0.12f, 0.85f});
  Rect(m, {-h.x, -track}, {x, track}, {0.95f, 0.62f, 0.10f, 1.0f});
  // These are half sizes, as `track` is: a slider 40 high has a knob of 28 by 44 on a track 12
  // high.
  const glm::vec2 knob{std::clamp(slider.size.y * 0.35f, 12.0f, 22.0f),
                       std::clamp(slider.size.y * 0.55f, 16.0f, 45.0f)};
  glm::vec4 colour = dragging ? glm::vec4(0.8f, 0.8f, 0.8f, 1.0f) : glm::vec4(1.0f);
  Rect(m, {x - knob.x, -knob.y}, {x + knob.x, knob.y}, colour);
}

// Uploads an atlas when it is first used. The address can serve as the key because Font keeps the
// atlases it has baked, and their pixels do not change after that.
GLuint Renderer::AtlasTexture(const FontAtlas& atlas) {
  GLuint& t = atlasTextures_[&atlas];
  if (!t) t = SingleChannelTexture(atlas.width(), atlas.height(), atlas.pixels().data());
  return t;
}

// Passes the same uiScale_ that DrawLine uses, so the text is fitted with the scale it is then
// drawn at.
void Renderer::DrawText(const Text& text, const glm::mat4& m) {
  DrawLine(text.text, DrawnFontSize(*font_, text, uiScale_), text.alignment, text.colour, m);
}

// Takes several lines, split at line breaks, and centres the block in height on the origin of `m`.
// Glyphs join the same batch as the shapes, with the atlas as their texture.
void Renderer::DrawLine(std::string_view text, float fontSize, int alignment,
                        const glm::vec4& colour, const glm::mat4& m) {
  if (fontSize <= 0.0f || colour.a <= 0.0f) return;
  // The same cut as in DrawnFontSize, so what is drawn is what was measured.
  text = FirstGlyphs(text, kMaxTextGlyphs);
  // Baked at the size the text has on screen, so it stays sharp in any window.
  const FontAtlas& atlas = font_->Atlas(fontSize * uiScale_);
  const float unit = fontSize / atlas.pixelSize();  // canvas units per atlas pixel
  UseTexture(AtlasTexture(atlas));

  const std::vector<std::string_view> lines = SplitLines(text);

  const float ascent = atlas.ascent() * unit, descent = atlas.descent() * unit;
  const float lineHeight = atlas.lineHeight() * unit;
  // The same sum as in FontAtlas::Measure; the two must agree for fitted text to fill its room.
  const float block = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
  std::vector<FontAtlas::Quad> quads;
  for (size_t i = 0; i < lines.size(); ++i) {
    quads.clear();
    float width = atlas.Layout(lines[i], &quads) * unit;
    // 0 starts the line at the origin, 2 ends it there, and other values centre it. The shift uses
    // each line's own width, so lines are aligned one by one.
    float x0 = alignment == 0 ? 0.0f : alignment == 2 ? -width : -width / 2.0f;
    // For two lines with an ascent of 8, a descent of -2 and a line height of 12, the block is 22
    // high. The baselines lie at 3 and -9, and the lowest descender at -11 is half the block below
    // the middle.
    float baseline = block / 2.0f - ascent - lineHeight * static_cast<float>(i);
    for (const auto& q : quads) {
      // Atlas quads have y running down from the baseline, the canvas has it running up, hence the
      // minus.
      glm::vec2 p0{x0 + q.p0.x * unit, baseline - q.p0.y * unit};
      glm::vec2 p1{x0 + q.p1.x * unit, baseline - q.p1.y * unit};
      auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f)); };
      UiVertex a{at(p0), q.uv0, colour};
      UiVertex b{at({p1.x, p0.y}), {q.uv1.x, q.uv0.y}, colour};
      UiVertex c{at(p1), q.uv1, colour};
      UiVertex d{at({p0.x, p1.y}), {q.uv0.x, q.uv1.y}, colour};
      batch_.insert(batch_.end(), {a, b, c, a, c, d});
    }
  }
}

// Waits until GL has carried out all commands given so far.
void Renderer::Finish() const {
  glFinish();
}

// Returns width * height * 4 bytes of RGBA, top row first. It reads the framebuffer that is bound,
// which after Draw is the window, and the size asked for should be the one that was drawn.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run from the bottom; images from the top. The window is opaque.
  std::vector<uint8_t> out(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  // Copies whole rows in reverse: row 0 of the image is row height - 1 of what GL returned.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                out.data() + static_cast<size_t>(y) * stride);
  // Steps through the alpha bytes at 3, 7, 11 and so on, replacing whatever blending left in them.
  for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return out;
}

}  // namespace rh::gl
