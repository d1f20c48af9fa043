#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawIndex.h"
#include "engine/render/gl/Font.h"
#include "engine/render/gl/Gl.h"
#include "engine/ui/UiLayout.h"

namespace rh {
class Camera;
struct MeshData;
class Engine;
class Text;
class Image;
class Slider;
class Button;
class UiPointers;
}  // namespace rh

namespace rh::gl {

// Something the host draws over the whole frame, in canvas units (origin at the centre, y up):
// a filled rectangle, or a line of text centred on `centre` when `text` is set.
struct OverlayItem {
  glm::vec2 centre{0.0f};
  glm::vec2 size{0.0f};
  glm::vec4 colour{1.0f};
  std::string text;
  float fontSize = 0.0f;
};

// Draws the active scene into the current GL context: the mesh primitives from the shown
// camera of the highest depth, lit by one sun (with shadows on the high quality) and the sky,
// over a sky gradient in the camera's background colour and faded into it with distance; then
// every shown canvas over it, letterboxed.
class Renderer {
 public:
  // High: shadows and smoothed edges. Low: neither, for machines that cannot draw them in
  // time.
  enum class Quality { kLow, kHigh };

  // Needs a current OpenGL 3.3 core context. Empty with a message when the shaders fail.
  static std::unique_ptr<Renderer> Create(const std::filesystem::path& fontFile,
                                          std::string& error);
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // `pointers` (may be null) give buttons their hover and pressed look.
  void Draw(const Engine& engine, int width, int height, const UiPointers* pointers);

  // Draws `items` in order over what Draw left, above every canvas.
  void DrawOverlay(const std::vector<OverlayItem>& items, int width, int height);

  void SetQuality(Quality quality) { quality_ = quality; }
  Quality quality() const { return quality_; }

  // Waits until the GPU (or llvmpipe) has drawn everything asked of it, for frame timing.
  void Finish() const;

  // The last drawn frame as RGBA rows from the top.
  std::vector<uint8_t> ReadPixels(int width, int height) const;

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
  };
  struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
  };
  struct FontTexture {
    GLuint texture = 0;
  };

  struct Item {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 colour;
    float distance;
    // 1 + the place in MeshRenderer::kSurfaces, 0 for the flat colour; where an asphalt
    // strip's paint runs (a half width of 0 for none).
    int surface;
    glm::vec4 road;
    float roadHalfWidth;
  };
  struct Caster {
    const GpuMesh* mesh;
    glm::mat4 model;
    bool operator==(const Caster&) const = default;
  };
  // A mesh program and where its per-draw uniforms are.
  struct LitProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, colour = -1, surface = -1, road = -1, roadHalfWidth = -1;
  };

  bool Init(const std::filesystem::path& fontFile, std::string& error);
  static LitProgram LitProgramOf(GLuint program);
  // Links the program of each surface this frame draws that has none yet.
  void LinkSurfaces();
  // Draws the opaque casters' depth as seen from the sun, over a square fitted around the
  // view slice whose corners `inverseSlice` gives (unless the same casters stood in the same
  // square last frame); the matrix from world to shadow-map texture coordinates and depth.
  glm::mat4 DrawShadowMap(const glm::mat4& inverseSlice, const glm::vec3& toSun);
  bool MakeShadowMap();
  void ReleaseShadowMap();
  // The framebuffer the scene is drawn into before its edges are smoothed, at this size, made
  // on first use; 0 when the GL cannot give one.
  GLuint SceneTarget(int width, int height);
  void ReleaseSceneTarget();
  const GpuMesh& Mesh(const std::string& key);
  GpuMesh Upload(const MeshData& data);
  // Points the bound mesh's instance attributes at the instance buffer from `offset` bytes.
  void PointInstances(size_t offset) const;
  void DrawScene(const Engine& engine, const Camera& camera, int width, int height);
  // The meshes to draw this frame: those in view, opaque and see-through, each in the order
  // to draw them, and on the high quality the shadow casters wherever they are.
  void Gather(const glm::mat4& viewProjection, const glm::vec3& eyePosition);
  // The sky gradient wherever the depth buffer is still clear.
  void DrawSky(const glm::mat4& viewProjection, const glm::vec3& background);
  // Every shown emitter's particles as quads facing the camera: glowing effects add light,
  // smoke blends over what is behind it.
  void DrawParticles(const glm::mat4& viewProjection, const glm::mat4& cameraWorld);
  void DrawUi(int width, int height, const UiPointers* pointers);
  // The GL state of the UI pass, for the letterboxed canvas; false when nothing shows.
  bool BeginUi(int width, int height);
  void EndUi(int width, int height);

  // The UI batch: solid triangles and glyphs, flushed when the texture changes.
  void UseTexture(GLuint texture);
  void Flush();
  void Rect(const glm::mat4& m, glm::vec2 lo, glm::vec2 hi, const glm::vec4& colour);
  void Triangle(const glm::mat4& m, glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& colour);
  // `iconColour`: the colour of the image's icon, in the button's look like `colour`.
  void DrawImage(const Image& image, const glm::mat4& m, const glm::vec4& colour,
                 const glm::vec4& iconColour);
  // The image's rectangle, the part of it its fill amount shows, or its shape.
  void DrawFill(const Image& image, const glm::mat4& m, const glm::vec4& colour);
  // The named icon filling a square of `size` at `centre`, its outline feathered over about a
  // pixel so its edges stay smooth.
  void DrawIcon(std::string_view name, const glm::mat4& m, glm::vec2 centre, float size,
                const glm::vec4& colour);
  void DrawSlider(const Slider& slider, const glm::mat4& m, bool dragging);
  void DrawText(const Text& text, const glm::mat4& m);
  void DrawLine(std::string_view text, float fontSize, int alignment, const glm::vec4& colour,
                const glm::mat4& m);
  GLuint AtlasTexture(const FontAtlas& atlas);

  Quality quality_ = Quality::kHigh;
  DrawIndex index_;
  std::vector<Item> opaque_, blended_;
  std::vector<Caster> casters_, drawnCasters_;
  std::vector<glm::mat4> casterModels_;
  GLuint instanceVbo_ = 0;
  // What the shadow map holds: drawnCasters_ seen through drawnLight_.
  glm::mat4 drawnLight_{0.0f};
  bool shadowValid_ = false;
  // One lit a pixel a surface (0: the flat colour; 0 ids: not linked yet) for high; one lit
  // a vertex for low.
  std::array<LitProgram, 7> surfaceLit_{};
  LitProgram vertexLit_;
  GLuint depthProgram_ = 0, smoothProgram_ = 0, shadowFbo_ = 0, shadowTexture_ = 0;
  struct Offscreen {
    GLuint fbo = 0, colour = 0, depth = 0;
    glm::ivec2 size{0};
    bool failed = false;
  } offscreen_;
  // The framebuffer the scene is drawn into (0: the window's).
  GLuint sceneTarget_ = 0;
  GLuint skyProgram_ = 0, uiProgram_ = 0, particleProgram_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  std::vector<ParticleVertex> glowing_, smoky_;
  GLuint emptyVao_ = 0, uiVao_ = 0, uiVbo_ = 0, whiteTexture_ = 0;
  std::map<std::string, GpuMesh> meshes_;
  std::string lastKey_;
  const GpuMesh* lastMesh_ = nullptr;
  std::unique_ptr<Font> font_;
  std::map<const FontAtlas*, GLuint> atlasTextures_;
  std::vector<UiVertex> batch_;
  GLuint batchTexture_ = 0;
  float uiScale_ = 1.0f;
};

}  // namespace rh::gl
