#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Camera;
class Font;
class GlyphAtlas;
class Material;
class Mesh;
class Renderer;
class Texture;

// Draws the engine's rendering state with OpenGL 3.3: every enabled camera in depth
// order over the layers of its mask, opaque things first, then transparent ones back to
// front, then the overlay. Everything is an instanced draw of a mesh, batched by mesh,
// picture and blending (transparent things only where the order between them cannot
// show); texts are glyph quads from a distance-field atlas. The frame is
// drawn off screen, so the last one can be read back for a screenshot.
class GLRenderer {
 public:
  GLRenderer();
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // Needs a current OpenGL 3.3 core context; false (with an error line) when the shaders
  // or the frame target cannot be made.
  bool Init();
  // Draws a frame of `width` × `height` pixels and copies it to the window's back buffer.
  void DrawFrame(int width, int height);
  // The last drawn frame.
  bool ReadFrame(Image& out);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
  };
  const Stats& stats() const { return stats_; }

 private:
  struct Instance {
    float model[16];
    float color[4];
    float uvST[4];    // texture scale (xy) and offset (zw)
    float clip[4];    // world x min, x max, y min, y max
    float params[4];  // lit, frozen, distance-field text, fogged
  };
  struct Item {
    uint64_t key;  // mesh, picture, blending
    float depth;   // distance along the camera's view, for sorting back to front
    int order;     // the renderer's sorting order
    uint32_t instance;
    bool transparent;
    float screen[4];  // the box it covers in clip space (x0, x1, y0, y1)
  };
  struct GpuMesh {
    std::weak_ptr<Mesh> source;
    unsigned version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint32_t id = 0;
    float lo[3] = {}, hi[3] = {};  // the vertices' box
  };
  // A draw of transparent things being put together: their key and the box they cover.
  struct Batch {
    uint64_t key;
    float screen[4];
    uint32_t count;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> source;
    size_t bytes = 0;
    int revision = -1;
    std::vector<Color> small;  // a small run-time picture's pixels as last uploaded
    unsigned tex = 0;
    uint32_t id = 0;
  };
  struct GpuAtlas {
    unsigned tex = 0;
    unsigned version = 0;
    uint32_t id = 0;
  };
  struct TextCache {
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0, anchor = 0, alignment = 0;
    float characterSize = 0, lineSpacing = 0;
    unsigned atlasVersion = 0;
    long seen = 0;
    std::vector<GlyphQuad> quads;
  };
  // What a material asks of the drawing.
  struct Look {
    float color[4];
    float uvST[4];
    float clip[4];
    bool lit, frozen, fogged;
    int blend;  // 0 opaque, 1 alpha, 2 additive
    uint32_t texture;
  };

  void DrawCamera(Camera& cam, bool first, int width, int height);
  void DrawOverlay(int width, int height);
  // `pixelsPerUnit`: the on-screen pixels of one unit at distance 1 (orthographic: any).
  void Gather(Camera& cam, const Matrix4x4& view, float pixelsPerUnit);
  void Submit(const Matrix4x4& viewProj, const Vector3& cameraPos);
  // Puts transparent items that overlap nothing drawn between them into one draw.
  void BatchTransparent(size_t first);
  Look LookOf(const Renderer& r, bool text);
  void Add(const Look& look, const Matrix4x4& model, const float* color, const GpuMesh& mesh,
           uint32_t texture, const float* uvST, float depth, int order, bool sdf,
           bool closed = false);
  GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
  uint32_t TextureFor(const std::shared_ptr<Texture>& texture);
  GpuAtlas& AtlasFor(const Font& font);
  const std::vector<GlyphQuad>& GlyphsFor(const class TextMesh& text);
  void EnsureTarget(int width, int height);
  void Sweep();

  unsigned program_ = 0;
  int uViewProj_ = -1, uTex_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1, uSky_ = -1,
      uFogColor_ = -1, uFog_ = -1, uFogTex_ = -1, uFogTexOn_ = -1, uCamera_ = -1;
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  unsigned whiteTex_ = 0;
  unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0, resolveFbo_ = 0, resolveRb_ = 0;
  int targetW_ = 0, targetH_ = 0, samples_ = 4;
  long frame_ = 0;
  uint32_t nextId_ = 1;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<const Font*, GpuAtlas> atlases_;
  std::unordered_map<uint32_t, unsigned> texById_;
  std::unordered_set<uint32_t> seeThrough_;  // pictures with pixels that are not opaque
  std::unordered_map<uint32_t, const GpuMesh*> meshById_;
  std::unordered_map<const class TextMesh*, TextCache> texts_;
  std::shared_ptr<Mesh> glyphQuad_;

  // Reused every frame, so that drawing allocates nothing once warm.
  std::vector<Instance> instances_;
  std::vector<Instance> sorted_;
  std::vector<Item> items_;
  std::vector<Item> reordered_;
  std::vector<Batch> batches_;
  std::vector<uint32_t> batchOf_;
  std::vector<Matrix4x4> pose_;
  Matrix4x4 viewProj_;  // of the camera being gathered
  ShapeRenderer::ClipState clip_;
  Stats stats_;
};

}  // namespace engine
