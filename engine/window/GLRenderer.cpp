/*
 * Draws each frame with OpenGL 3.3: every camera's view and then the overlay's pictures go into an
 * off-screen target, which is resolved and copied to the window. For each camera Gather turns the
 * renderers into instance records and sort items, Submit orders them with BatchTransparent's help,
 * and each run of equal keys becomes one instanced draw. Meshes, pictures, glyph atlases and text
 * layouts are cached by the address of their source and refreshed when it changes; Sweep drops
 * meshes, pictures and texts no longer in use. Init has to run before DrawFrame, with the GL
 * context current.
 */
#include "engine/window/GLRenderer.h"

#include "engine/render/Display.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {
// Locations 0 to 2 advance per vertex and are laid out in MeshFor; 3 to 10 advance per instance
// and are pointed at the Instance fields in Submit, so a change here needs one there. iM0 to iM3
// are the model matrix's columns. iParams holds lit, frozen, distance-field text and fogged, as
// Add packs them. The normal rule by example: a scale of 2 along x gives that axis a squared
// length of 4, so a normal's x becomes 1 / 4 * 2 = 0.5, as the inverse scale would.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvST;
layout(location = 9) in vec4 iClip;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vClip;
flat out vec4 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // The normal matrix of a turn times a scale, without an inverse: each axis divided by
  // its squared length.
  mat3 r = mat3(m);
  vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
  vNormal = iParams.x > 0.5 ? r * (aNormal / max(s2, vec3(1e-8))) : vec3(0.0, 0.0, -1.0);
  vUv = aUv * iUvST.xy + iUvST.zw;
  vColor = iColor;
  vClip = iClip;
  vParams = iParams;
  gl_Position = uViewProj * w;
}
)";

// vClip is a world-space box as min x, max x, min y, max y. For text the picture's red channel is
// a distance with the glyph's edge at 0.5, softened over about a pixel by fwidth. Height fog is
// full at the base height and gone at base plus height; distance fog starts 40 units from the
// camera and stops growing at 0.7, reached at 96 units, and the stronger of the two counts. Nearly
// invisible pixels are discarded, so they leave no depth either.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vClip;
flat in vec4 vParams;
uniform sampler2D uTex;
uniform sampler2D uFogTex;
uniform int uFogTexOn;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec4 uFogColor;
uniform vec4 uFog;  // base height, height, picture scale, strength
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
  if (vWorld.x < vClip.x || vWorld.x > vClip.y || vWorld.y < vClip.z || vWorld.y > vClip.w)
    discard;
  vec4 c = vColor;
  if (vParams.z > 0.5) {
    float d = texture(uTex, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.004);
    c.a *= smoothstep(0.5 - w, 0.5 + w, d);
  } else {
    c *= texture(uTex, vUv);
  }
  if (vParams.x > 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -uLightDir), 0.0);
    c.rgb *= uAmbient + uSky * (0.5 + 0.5 * n.y) + uLightColor * sun;
  }
  if (vParams.y > 0.5) c.rgb = mix(c.rgb, vec3(0.659, 0.847, 1.0), 0.6);
  if (vParams.w > 0.5 && uFogColor.a > 0.0) {
    float low = clamp((uFog.x + uFog.y - vWorld.y) / max(uFog.y, 0.01), 0.0, 1.0);
    float far = clamp((distance(vWorld, uCamera) - 40.0) / 80.0, 0.0, 0.7);
    float f = max(low, far);
    if (uFogTexOn != 0) f *= texture(uFogTex, vWorld.xz * uFog.z).r * max(uFog.w, 0.0);
    c.rgb = mix(c.rgb, uFogColor.rgb, clamp(f * uFogColor.a, 0.0, 1.0));
  }
  if (c.a < 0.003) discard;
  fragColor = c;
}
)";

// Returns 0 when the source does not compile, after logging the driver's message; Init tests for
// that.
unsigned Compile(GLenum kind, const char* src) {
  unsigned s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  int ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("GLRenderer: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test that
// does not scan the whole string.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool Has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

// The world matrix of an object from its transform chain.
Matrix4x4 WorldMatrix(const Transform* t) {
  // Each parent's matrix goes on the left, so a point passes through the object's own transform
  // first and the root's last. A child at x = 1 under a parent at x = 10 with scale 2 ends up at x
  // = 12.
  Matrix4x4 m = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
  for (const Transform* p = t->parent(); p; p = p->parent())
    m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
  return m;
}

// Undoes the camera's placement: the matrix on the right moves the camera to the origin first,
// then the inverse turn lines its axes up. No scale enters, so a scaled camera object does not
// stretch the picture.
Matrix4x4 ViewMatrix(const Camera& c) {
  Quaternion inv = c.transform()->rotation().Inverse();
  return Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-c.transform()->position());
}

// Camera space looks along +z; OpenGL's clip space wants z from -1 (near) to 1 (far).
Matrix4x4 ProjectionMatrix(const Camera& c) {
  Matrix4x4 p;
  // The far plane stays at least 0.01 beyond the near one, so the divisions by f - n below never
  // meet zero.
  float n = c.nearClipPlane, f = std::max(c.farClipPlane, n + 0.01f);
  float aspect = c.aspect();
  if (c.orthographic) {
    // The size is half the view's height: with 5, a point 5 units above the centre lands on the
    // top edge (1). The lower bound avoids dividing by zero.
    float h = std::max(c.orthographicSize, 1e-4f);
    p.at(0, 0) = 1 / (h * aspect);
    p.at(1, 1) = 1 / h;
    p.at(2, 2) = 2 / (f - n);
    p.at(2, 3) = -(f + n) / (f - n);
  } else {
    // One over the tangent of half the vertical angle: 90 degrees give 1, so at distance 10 a
    // point 10 units up is on the top edge. The clamp keeps the tangent away from 0 and from
    // infinity.
    float t = 1 / std::tan(std::clamp(c.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    p.at(0, 0) = t / aspect;
    p.at(1, 1) = t;
    // With near 1 and far 3 these two are 2 and -3. A point at z = 1 gives (2 - 3) / 1 = -1 and
    // one at z = 3 gives (6 - 3) / 3 = 1, the division being by w, which the next entry sets to z.
    p.at(2, 2) = (f + n) / (f - n);
    p.at(2, 3) = -2 * f * n / (f - n);
    p.at(3, 2) = 1;
    p.at(3, 3) = 0;
  }
  return p;
}

void Copy4(float* dst, const Color& c) { dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a; }

// Min x, max x, min y, max y, so wide that the fragment shader's clip test lets everything
// through.
constexpr float kNoClip[4] = {-1e30f, 1e30f, -1e30f, 1e30f};
// Texture scale 1 and offset 0, in the shader's order of scale first, then offset.
constexpr float kUnitST[4] = {1, 1, 0, 0};

// Round parts whose circles are drawn narrower than this many pixels take their coarse
// mesh (eight sides, its outline within a pixel and a half of the round one): at that size
// the finer one only costs vertices, and the software renderer works through each of them
// on the calling thread.
constexpr float kCoarseBelowPixels = 40;

// Key bits of a batch: blending, back faces culled, picture, mesh.
constexpr int kBlendShift = 61, kCullShift = 60, kTextureShift = 30;
// Thirty bits for each id: the mesh takes bits 0 to 29, the texture bits 30 to 59, just under the
// cull bit at 60. Blending runs from 0 to 2 and takes bits 61 and 62. Ids that outgrow the mask
// would share keys.
constexpr uint64_t kIdMask = 0x3fffffff;

// The box in clip space's x and y that a mesh box covers under `mvp`, grown by a margin
// against rounding (the whole screen when part of it lies behind the eye); false when the
// box lies wholly outside the view, so nothing of it can show.
bool ScreenBox(const Matrix4x4& mvp, const float* lo, const float* hi, float* out) {
  // Clip space is linear in the point: the centre's place plus or minus each half edge.
  const float* m = mvp.m;
  // In clip space, `c` is the box's centre and e[a] the step from it to the face along axis a.
  // This saves transforming the eight corners one by one.
  float c[4], e[3][4];
  float mid[3], half[3];
  for (int a = 0; a < 3; ++a) mid[a] = (lo[a] + hi[a]) * 0.5f, half[a] = (hi[a] - lo[a]) * 0.5f;
  for (int r = 0; r < 4; ++r) {
    c[r] = m[r] * mid[0] + m[4 + r] * mid[1] + m[8 + r] * mid[2] + m[12 + r];
    for (int a = 0; a < 3; ++a) e[a][r] = m[4 * a + r] * half[a];
  }
  // Corner k is the lowest one plus the full edges its bits name.
  float p[8][4];
  // Each pass over an axis doubles the corners known so far. Corner 5 (binary 101) is made in the
  // last pass from corner 1 plus the full z edge, and corner 1 was corner 0 plus the full x edge.
  for (int r = 0; r < 4; ++r) {
    p[0][r] = c[r] - e[0][r] - e[1][r] - e[2][r];
    for (int a = 0; a < 3; ++a)
      for (int k = 0; k < (1 << a); ++k) p[k + (1 << a)][r] = p[k][r] + 2 * e[a][r];
  }
  float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  for (int k = 0; k < 8; ++k) {
    // At or behind the eye, dividing by w would blow the place up or mirror it, so the box counts
    // as visible and as covering the whole screen.
    if (p[k][3] < 1e-5f) {
      out[0] = out[2] = -1e30f, out[1] = out[3] = 1e30f;
      return true;
    }
    float inv = 1 / p[k][3], x = p[k][0] * inv, y = p[k][1] * inv, z = p[k][2] * inv;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    z0 = std::min(z0, z), z1 = std::max(z1, z);
  }
  constexpr float kMargin = 1e-3f;
  out[0] = x0 - kMargin, out[1] = x1 + kMargin, out[2] = y0 - kMargin, out[3] = y1 + kMargin;
  // The view spans -1 to 1 on each axis. A box from x = 0.9 to 1.2 is kept, while one from 1.01 to
  // 1.2 is dropped, as even 1.01 less the margin is beyond 1.001.
  constexpr float kEdge = 1 + kMargin;
  return out[1] > -kEdge && out[0] < kEdge && out[3] > -kEdge && out[2] < kEdge && z1 > -kEdge &&
         z0 < kEdge;
}

// Boxes are min x, max x, min y, max y. Ones that merely touch do not overlap; the margin
// ScreenBox adds to each side covers that case.
bool Overlap(const float* a, const float* b) {
  return a[0] < b[1] && b[0] < a[1] && a[2] < b[3] && b[2] < a[3];
}

// How many draws back a transparent item looks for one of its kind.
constexpr size_t kBatchLookBack = 64;

// Of the matrix's turn and scale part. Only the sign matters to Add: it is negative for a
// mirroring matrix, for example -1 for a scale of (-1, 1, 1).
float Determinant3(const Matrix4x4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// How wide a round shape's circles come out: round shapes circle the y axis, so this is
// the longer of the lengths the matrix gives the unit x and z edges.
float RoundWidth(const Matrix4x4& m) {
  // The squared length of column c; the root is taken once, of the larger. A scale of (3, 9, 2)
  // gives 3, the height along y being ignored.
  auto len2 = [&](int c) {
    return m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c);
  };
  return std::sqrt(std::max(len2(0), len2(2)));
}
}  // namespace

GLRenderer::GLRenderer() {
  // Only capacity: these vectors are cleared and filled again for every camera, so they seldom
  // have to grow.
  instances_.reserve(4096);
  sorted_.reserve(4096);
  items_.reserve(4096);
}

GLRenderer::~GLRenderer() {
  // The context may already be gone with the window; the driver frees what it held.
}

bool GLRenderer::Init() {
  unsigned vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  // Returning before program_ is set leaves DrawFrame with nothing to draw with, and it then
  // returns early.
  if (!vs || !fs) return false;
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // The program keeps attached shaders alive, so GL frees them only along with it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  int ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Error(std::string("GLRenderer: shaders do not link: ") + log);
    return false;
  }
  auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
  uViewProj_ = u("uViewProj"), uTex_ = u("uTex"), uLightDir_ = u("uLightDir");
  uLightColor_ = u("uLightColor"), uAmbient_ = u("uAmbient"), uSky_ = u("uSky");
  uFogColor_ = u("uFogColor"), uFog_ = u("uFog"), uFogTex_ = u("uFogTex");
  uFogTexOn_ = u("uFogTexOn"), uCamera_ = u("uCamera");
  glGenBuffers(1, &instanceVbo_);
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  const unsigned char white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Id 0 stands for this white pixel. TextureFor returns 0 for things without a picture, and
  // multiplying by white leaves their colour as it is.
  texById_[0] = whiteTex_;
  // Glyph quads span 0..1 so that a glyph's box scales and moves them into place.
  glyphQuad_ = std::make_shared<Mesh>("glyph");
  glyphQuad_->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  glyphQuad_->normals.assign(4, {0, 0, -1});
  glyphQuad_->uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};  // atlas rows run top down
  // Both triangles run clockwise with x to the right and y up, matching the front face that
  // DrawFrame sets.
  glyphQuad_->triangles = {0, 3, 1, 3, 0, 2};
  glyphQuad_->RecalculateBounds();
  // GL keeps errors until they are read, so one left over from before this call would also make
  // Init return false.
  return glGetError() == GL_NO_ERROR;
}

// Remakes the off-screen buffers only when the size or the sample count changed. The colour and
// depth buffers must have the same number of samples, or the framebuffer is incomplete.
void GLRenderer::EnsureTarget(int w, int h) {
  // The graphics quality chooses the smoothing of edges: none, 2 or 4 samples a pixel.
  static constexpr int samplesByQuality[] = {0, 2, 4};
  // The clamp keeps the index inside the table: a level of 5 is treated as 2 and gives 4 samples.
  int samples = samplesByQuality[std::clamp(Display::qualityLevel(), 0, 2)];
  if (w == targetW_ && h == targetH_ && fbo_ && samples == samples_) return;
  samples_ = samples;
  if (fbo_) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    glDeleteRenderbuffers(1, &resolveRb_);
  }
  targetW_ = w, targetH_ = h;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  // A second framebuffer with one sample per pixel. The frame is resolved into it, and ReadFrame
  // reads from it because glReadPixels cannot read multisampled buffers. It stays bound on return,
  // so DrawFrame binds fbo_ again.
  glGenFramebuffers(1, &resolveFbo_);
  glGenRenderbuffers(1, &resolveRb_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
}

// Returns the GPU copy of a mesh, uploading it when it is new or its version moved. The returned
// entry also holds the bounding box that Add uses to leave out what cannot be seen.
GLRenderer::GpuMesh& GLRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  // The cache is keyed by address, and a new mesh may be allocated where a freed one was. The weak
  // reference tells them apart, and a fresh entry counts as stale as well.
  bool stale = g.source.expired() || g.source.lock() != mesh;
  if (g.vao && !stale && g.version == mesh->version) return g;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    g.id = nextId_++;
    // Submit finds meshes by the id in the key, through this pointer. The entry must therefore
    // keep its address until Sweep removes both together.
    meshById_[g.id] = &g;
  }
  g.source = mesh;
  g.version = mesh->version;
  // Interleaved position, normal, texture coordinate.
  const Mesh& m = *mesh;
  std::vector<float> v;
  v.reserve(m.vertices.size() * 8);
  // An empty mesh gets a box of zero size at the origin instead of an inside-out one from 1e30 to
  // -1e30.
  for (int a = 0; a < 3; ++a) g.lo[a] = m.vertices.empty() ? 0 : 1e30f;
  for (int a = 0; a < 3; ++a) g.hi[a] = m.vertices.empty() ? 0 : -1e30f;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Vector3 p = m.vertices[i];
    const float xyz[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a)
      g.lo[a] = std::min(g.lo[a], xyz[a]), g.hi[a] = std::max(g.hi[a], xyz[a]);
    // A mesh may have fewer normals or texture coordinates than vertices; the rest get a normal
    // facing -z and the coordinate (0, 0).
    Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3{0, 0, -1};
    Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
    v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  std::vector<unsigned> idx;
  idx.reserve(m.triangles.size());
  // Indexes outside the vertex list are left out, so the GPU never reads past the buffer.
  for (int t : m.triangles)
    if (t >= 0 && static_cast<size_t>(t) < m.vertices.size())
      idx.push_back(static_cast<unsigned>(t));
  // Cut to whole triangles: 8 indexes leave 6.
  idx.resize(idx.size() / 3 * 3);
  g.indexCount = static_cast<int>(idx.size());
  // The vertex array has to be bound first, since it records the index buffer and the attribute
  // layout set below; Submit then binds only the array to get them.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)),
               idx.data(), GL_STATIC_DRAW);
  // Eight floats make 32 bytes: the position at byte 0, the normal at 12, the texture coordinate
  // at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // The per-instance attributes are only switched on here, advancing once per instance. Their
  // pointers are set in Submit, because the start in the buffer differs for each draw.
  for (int a = 3; a <= 10; ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    glVertexAttribDivisor(static_cast<GLuint>(a), 1);
  }
  glBindVertexArray(0);
  return g;
}

// Pictures are uploaded with their bottom row first, so texture coordinate (0, 0) is the
// picture's bottom left corner, as meshes expect.
uint32_t GLRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
  // 0 means no picture, for a null pointer and for a texture with neither pixels nor encoded data
  // alike.
  if (!texture) return 0;
  bool runtime = !texture->pixels.empty();
  if (!runtime && texture->pixelsPng.empty()) return 0;
  GpuTexture& g = textures_[texture.get()];
  bool stale = g.source.expired() || g.source.lock() != texture;
  // Pixels held in memory count as changed when the revision moved. Up to 256 of them are also
  // compared with a kept copy, which catches writes that did not raise the revision. An encoded
  // picture counts as changed when its byte count differs.
  bool changed = runtime ? g.revision != texture->revision ||
                               (texture->pixels.size() <= 256 && g.small != texture->pixels)
                         : g.bytes != texture->pixelsPng.size();
  if (g.tex && !stale && !changed) return g.id;
  g.source = texture;
  g.bytes = texture->pixelsPng.size();
  g.revision = texture->revision;
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  if (runtime) {
    w = texture->width, h = texture->height;
    // Without a usable size or enough pixels nothing is uploaded, and an earlier upload stays in
    // use.
    if (w <= 0 || h <= 0 || texture->pixels.size() < static_cast<size_t>(w) * h) return g.id;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // Clamps to 0..1 before scaling, so values out of range cannot wrap round in a byte; 0.5 gives
    // 127.5, which rounds to 128.
    auto byte = [](float f) {
      return static_cast<unsigned char>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
    };
    // Pixels are copied in the order they stand, so their first row becomes the picture's bottom
    // one.
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
      const Color& c = texture->pixels[i];
      rgba[i * 4] = byte(c.r), rgba[i * 4 + 1] = byte(c.g), rgba[i * 4 + 2] = byte(c.b),
               rgba[i * 4 + 3] = byte(c.a);
    }
    if (texture->pixels.size() <= 256) g.small = texture->pixels;
  } else {
    Image img;
    if (!Image::Decode(texture->pixelsPng, img)) {
      if (!g.tex) Log::Warning("GLRenderer: picture '" + texture->name + "' does not decode");
      return g.id;
    }
    w = img.width, h = img.height;
    rgba.resize(img.rgba.size());
    size_t row = static_cast<size_t>(w) * 4;
    // Decoded rows start at the top and are turned over here: in a picture 4 rows high, row 0 goes
    // to row 3.
    for (int y = 0; y < h; ++y)
      std::memcpy(rgba.data() + static_cast<size_t>(h - 1 - y) * row,
                  img.rgba.data() + static_cast<size_t>(y) * row, row);
  }
  if (!g.tex) {
    glGenTextures(1, &g.tex);
    g.id = nextId_++;
    texById_[g.id] = g.tex;
  }
  // Looks at every fourth byte, the alpha, and stops at the first that is not full. Add asks
  // seeThrough_ whether a blended shape may be drawn as opaque, so the answer has to be renewed
  // with every upload.
  bool opaque = true;
  for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
  if (opaque)
    seeThrough_.erase(g.id);
  else
    seeThrough_.insert(g.id);
  glBindTexture(GL_TEXTURE_2D, g.tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // Pictures made at run time keep hard pixel edges, while loaded ones are smoothed, using mipmaps
  // when drawn small.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  runtime ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, runtime ? GL_NEAREST : GL_LINEAR);
  return g.id;
}

// The first call for a font uploads the whole atlas; later ones send just the band of rows that
// changed since, and nothing when the version is the same.
GLRenderer::GpuAtlas& GLRenderer::AtlasFor(const Font& font) {
  GlyphAtlas& atlas = GlyphAtlas::For(font);
  GpuAtlas& g = atlases_[&font];
  if (!g.tex) {
    glGenTextures(1, &g.tex);
    g.id = nextId_++;
    texById_[g.id] = g.tex;
    // The texture has no alpha channel, as coverage comes out of the shader, so it is entered as
    // see-through by hand.
    seeThrough_.insert(g.id);
    glBindTexture(GL_TEXTURE_2D, g.tex);
    // Rows of one byte a pixel need not be a multiple of 4 bytes long, which is what GL assumes by
    // default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas.ClearDirty();
    g.version = atlas.version;
  } else if (g.version != atlas.version && atlas.dirtyFirst <= atlas.dirtyLast) {
    glBindTexture(GL_TEXTURE_2D, g.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent: with rows 10 to 14 changed, that is 5 rows starting 10 * kSize bytes
    // into the pixels.
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, atlas.dirtyFirst, GlyphAtlas::kSize,
        atlas.dirtyLast - atlas.dirtyFirst + 1, GL_RED, GL_UNSIGNED_BYTE,
        atlas.pixels().data() + static_cast<size_t>(atlas.dirtyFirst) * GlyphAtlas::kSize);
    atlas.ClearDirty();
    g.version = atlas.version;
  }
  return g;
}

// Returns the glyph boxes of a text, laying it out again only when one of the compared properties
// changed. A new property that affects the layout has to join both the comparison and the copies
// below, or the old layout stays on screen.
const std::vector<GlyphQuad>& GLRenderer::GlyphsFor(const TextMesh& t) {
  TextCache& c = texts_[&t];
  // Noted even when nothing changed, since Sweep drops layouts that have not been asked for
  // lately.
  c.seen = frame_;
  const Font* font = &t.usedFont();
  if (c.font != font || c.text != t.text || c.fontSize != t.fontSize ||
      c.characterSize != t.characterSize || c.lineSpacing != t.lineSpacing ||
      c.anchor != static_cast<int>(t.anchor) || c.alignment != static_cast<int>(t.alignment)) {
    c.font = font;
    c.text = t.text;
    c.fontSize = t.fontSize;
    c.characterSize = t.characterSize;
    c.lineSpacing = t.lineSpacing;
    c.anchor = static_cast<int>(t.anchor);
    c.alignment = static_cast<int>(t.alignment);
    LayoutText(t, c.quads);
  }
  return c.quads;
}

// Turns a material into the drawing choices Add needs. The shader's name is only matched as text
// to choose lighting, fog and blending; no shader is looked up. Without a material the look is
// white and opaque, lit and fogged unless it is for text.
GLRenderer::Look GLRenderer::LookOf(const Renderer& r, bool text) {
  Look k{};
  std::shared_ptr<Material> m = r.sharedMaterial();
  Color c{1, 1, 1, 1};
  std::memcpy(k.uvST, kUnitST, sizeof k.uvST);
  std::memcpy(k.clip, kNoClip, sizeof k.clip);
  k.lit = !text;
  k.fogged = !text;
  if (m) {
    const std::string& sh = m->shader;
    if (m->colors.count("_Color")) c = m->colors.at("_Color");
    // The particle convention: the tint counts twice, so 0.5 grey leaves colours as they are.
    if (auto it = m->colors.find("_TintColor"); it != m->colors.end()) {
      Color t = it->second;
      // A colour of 0.8 with a tint of 0.5 stays 0.8 * 0.5 * 2 = 0.8. Alpha is held at 1, while
      // the colours may go above it and brighten.
      c = {c.r * t.r * 2, c.g * t.g * 2, c.b * t.b * 2, std::min(c.a * t.a * 2, 1.0f)};
    }
    bool unlit = text || StartsWith(sh, "Unlit") || StartsWith(sh, "UI") || StartsWith(sh, "GUI") ||
                 StartsWith(sh, "Particles") || StartsWith(sh, "Sprites") || Has(sh, "Text") ||
                 Has(sh, "Unlit");
    k.lit = !unlit;
    k.fogged = !text && !StartsWith(sh, "UI") && !StartsWith(sh, "GUI");
    k.frozen = sh == "Frozen";
    // Tested first, so a name such as "Particles/Additive" gets additive blending (2) and not the
    // ordinary kind (1) that its "Particles" start would give.
    if (Has(sh, "Additive"))
      k.blend = 2;
    else if (Has(sh, "Transparent") || StartsWith(sh, "Particles") || Has(sh, "Fade") ||
             StartsWith(sh, "Sprites") || StartsWith(sh, "UI") || Has(sh, "Text") || c.a < 0.999f)
      k.blend = 1;
    // Text brings its own atlas and texture coordinates, so the material's picture and its scale
    // and offset are left aside.
    if (!text) {
      k.texture = TextureFor(m->mainTexture());
      Vector2 s = m->GetTextureScale("_MainTex"), o = m->GetTextureOffset("_MainTex");
      k.uvST[0] = s.x, k.uvST[1] = s.y, k.uvST[2] = o.x, k.uvST[3] = o.y;
    }
    // The presence of _ClipMinX switches the clip box on, so a material that sets it has to set
    // the other three as well.
    if (auto it = m->floats.find("_ClipMinX"); it != m->floats.end()) {
      k.clip[0] = it->second;
      k.clip[1] = m->GetFloat("_ClipMaxX");
      k.clip[2] = m->GetFloat("_ClipMinY");
      k.clip[3] = m->GetFloat("_ClipMaxY");
    }
  }
  // Text needs blending for its soft edges even with an opaque material or none; additive text
  // keeps its 2.
  if (text) k.blend = std::max(k.blend, 1);
  Copy4(k.color, c);
  return k;
}

void GLRenderer::Add(const Look& look, const Matrix4x4& model, const float* color,
                     const GpuMesh& mesh, uint32_t texture, const float* uvST, float depth,
                     int order, bool sdf, bool closed) {
  // What lies wholly outside the view is left out: the software renderer would still run
  // every vertex of it through the vertex shader and the clipper on this thread.
  float screen[4];
  // Uses viewProj_, so the caller must set it before adding anything, as DrawCamera and
  // DrawOverlay do.
  if (!ScreenBox(viewProj_ * model, mesh.lo, mesh.hi, screen)) return;
  Instance in;
  std::memcpy(in.model, model.m, sizeof in.model);
  // The part's or text's colour times the material's, alpha included: 0.5 on a material of alpha
  // 0.8 gives 0.4.
  for (int i = 0; i < 4; ++i) in.color[i] = color[i] * look.color[i];
  std::memcpy(in.uvST, uvST, sizeof in.uvST);
  std::memcpy(in.clip, look.clip, sizeof in.clip);
  in.params[0] = look.lit ? 1.0f : 0.0f;
  in.params[1] = look.frozen ? 1.0f : 0.0f;
  in.params[2] = sdf ? 1.0f : 0.0f;
  in.params[3] = look.fogged ? 1.0f : 0.0f;
  bool transparent = look.blend != 0 || in.color[3] < 0.999f;
  // Blending at full alpha over an opaque picture replaces what is behind, so a closed
  // shape drawn so (a model whose shader blends) is an opaque one: it may write depth and
  // join the draw of its kind instead of a back-to-front draw of its own. A sorting order
  // asks for a place among the transparent ones, so such a shape keeps it.
  if (transparent && look.blend == 1 && closed && !sdf && order == 0 && in.color[3] >= 0.999f &&
      !seeThrough_.count(texture))
    transparent = false;
  // Something see-through only through its alpha, with a material that does not blend, gets
  // ordinary blending. The result is 0 exactly when the item is opaque, which Submit relies on to
  // choose the depth writes.
  int blend = !transparent ? 0 : look.blend == 0 ? 1 : look.blend;
  // The back faces of an opaque closed shape are always behind its front ones: culling
  // them spares the rasteriser half the triangles. A mirroring matrix turns the faces
  // round, so those parts keep both sides, as do see-through ones (their inside shows).
  bool cull = closed && !transparent && Determinant3(model) > 0;
  uint64_t key = static_cast<uint64_t>(blend) << kBlendShift |
                 static_cast<uint64_t>(cull) << kCullShift |
                 (static_cast<uint64_t>(texture) & kIdMask) << kTextureShift | (mesh.id & kIdMask);
  // The item notes the place its instance is about to take, so the two pushes below belong
  // together. Sorting then moves the small items and leaves the instances where they are.
  Item item{key, depth, order, static_cast<uint32_t>(instances_.size()), transparent, {}};
  std::memcpy(item.screen, screen, sizeof screen);
  items_.push_back(item);
  instances_.push_back(in);
}

// Fills items_ and instances_ with what this camera shows. Each renderer is handled as a shape
// made of parts, a text or a plain mesh, tried in that order.
void GLRenderer::Gather(Camera& cam, const Matrix4x4& view, float pixelsPerUnit) {
  items_.clear();
  instances_.clear();
  const float white[4] = {1, 1, 1, 1};
  for (Renderer* r : Renderer::Enabled()) {
    GameObject* go = r->gameObject();
    // One mask bit for each of 32 layers; the `& 31` keeps the shift within the integer.
    if (!(cam.cullingMask & (1 << (go->layer & 31)))) continue;
    Matrix4x4 world = WorldMatrix(r->transform());
    // The distance along the camera's view direction to the object's origin. All parts and glyphs
    // of one object share it, so Submit needs a further rule to order them among themselves.
    float depth = view.MultiplyPoint(world.MultiplyPoint({0, 0, 0})).z;
    if (auto* shape = dynamic_cast<ShapeRenderer*>(r)) {
      if (shape->parts.empty()) continue;
      Look look = LookOf(*r, false);
      bool playing = shape->CurrentClip(clip_);
      shape->Pose(playing ? &clip_ : nullptr, pose_);
      // Pixels per unit of size at the model's distance (an orthographic camera: any).
      float scale = cam.orthographic            ? pixelsPerUnit
                    : depth > cam.nearClipPlane ? pixelsPerUnit / depth
                                                : 1e30f;
      for (size_t i = 0; i < shape->parts.size(); ++i) {
        float color[4];
        Copy4(color, shape->parts[i].color);
        Matrix4x4 m = world * pose_[i];
        Primitives::Shape kind = shape->PartShape(i);
        // With 600 pixels per unit at distance 1, a model 30 units away gets 20 per unit. A round
        // part 1.5 wide is then 30 pixels across, under the limit of 40, and takes the coarse
        // mesh; closer than 22.5 units it takes the fine one.
        bool coarse = Primitives::IsRound(kind) && RoundWidth(m) * scale < kCoarseBelowPixels;
        Add(look, m, color, MeshFor(shape->PartMesh(i, coarse)), look.texture, look.uvST, depth,
            r->sortingOrder, false, Primitives::IsClosed(kind));
      }
      continue;
    }
    if (auto* text = go->GetComponent<TextMesh>()) {
      const auto& quads = GlyphsFor(*text);
      if (quads.empty()) continue;
      Look look = LookOf(*r, true);
      float color[4];
      Copy4(color, text->color);
      uint32_t atlas = AtlasFor(text->usedFont()).id;
      const GpuMesh& mesh = MeshFor(glyphQuad_);
      for (const GlyphQuad& q : quads) {
        // The shared quad spans 0 to 1, so scaling by the glyph box's size and moving to its
        // corner fits it exactly.
        Matrix4x4 m = world * Matrix4x4::TRS({q.x0, q.y0, 0}, {}, {q.x1 - q.x0, q.y1 - q.y0, 1});
        // Maps the quad's 0..1 onto the glyph's part of the atlas: u from 0.25 to 0.5 gives scale
        // 0.25 and offset 0.25, so 1 becomes 0.5.
        float st[4] = {q.u1 - q.u0, q.v1 - q.v0, q.u0, q.v0};
        Add(look, m, color, mesh, atlas, st, depth, r->sortingOrder, true);
      }
      continue;
    }
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->triangles.empty()) continue;
    Look look = LookOf(*r, false);
    Add(look, world, white, MeshFor(filter->mesh), look.texture, look.uvST, depth, r->sortingOrder,
        false);
  }
}

// Transparent things must be drawn back to front only where they cover the same pixels.
// Walking them in that order, each joins the latest draw of its kind when none of the
// draws after that one overlaps it on screen, and starts a draw of its own otherwise;
// the items are then laid out draw by draw, keeping their order inside each.
void GLRenderer::BatchTransparent(size_t first) {
  size_t n = items_.size() - first;
  if (n < 2) return;
  batches_.clear();
  batchOf_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const Item& it = items_[first + k];
    size_t target = batches_.size();
    // Limits the search to the latest 64 draws, so a long list of items costs at most that many
    // comparisons each.
    size_t stop = batches_.size() > kBatchLookBack ? batches_.size() - kBatchLookBack : 0;
    for (size_t b = batches_.size(); b-- > stop;) {
      // Tested before the overlap, because covering a draw of the same kind does no harm: the item
      // goes behind the others inside that draw and is still painted after them.
      if (batches_[b].key == it.key) {
        target = b;
        break;
      }
      // The item must be painted after this draw, so it cannot join an earlier one. For kinds A,
      // B, A the third joins the first, making two draws, unless it overlaps B.
      if (Overlap(batches_[b].screen, it.screen)) break;
    }
    if (target == batches_.size()) {
      batches_.push_back({it.key, {it.screen[0], it.screen[1], it.screen[2], it.screen[3]}, 0});
    } else {
      // The draw's box grows to hold the new item, so later items are tested against all that the
      // draw covers.
      float* s = batches_[target].screen;
      s[0] = std::min(s[0], it.screen[0]), s[1] = std::max(s[1], it.screen[1]);
      s[2] = std::min(s[2], it.screen[2]), s[3] = std::max(s[3], it.screen[3]);
    }
    ++batches_[target].count;
    batchOf_[k] = static_cast<uint32_t>(target);
  }
  if (batches_.size() == n) return;  // nothing joined: the order stands
  uint32_t start = 0;
  for (Batch& b : batches_) {
    uint32_t c = b.count;
    // Counts of 2, 1 and 3 become starting places 0, 2 and 3; the loop below then raises each as
    // it places an item.
    b.count = start;  // from here on: where the draw's next item goes
    start += c;
  }
  reordered_.resize(n);
  for (size_t k = 0; k < n; ++k) reordered_[batches_[batchOf_[k]].count++] = items_[first + k];
  std::copy(reordered_.begin(), reordered_.end(),
            items_.begin() + static_cast<std::ptrdiff_t>(first));
}

void GLRenderer::Submit(const Matrix4x4& viewProj, const Vector3& cameraPos) {
  if (items_.empty()) return;
  // Opaque first, batched by key; then transparent back to front (by sorting order first).
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (!a.transparent) return a.key < b.key;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.instance < b.instance;
  });
  size_t firstTransparent = 0;
  while (firstTransparent < items_.size() && !items_[firstTransparent].transparent)
    ++firstTransparent;
  BatchTransparent(firstTransparent);
  sorted_.clear();
  // The instances are copied in the items' final order, so each run of items is one unbroken
  // stretch of the buffer.
  for (const Item& it : items_) sorted_.push_back(instances_[it.instance]);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = sorted_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    // At least doubles, so a scene that grows slowly does not ask for a new size at every frame.
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  } else {
    // Allocating again at the same size lets the driver hand out new memory instead of waiting for
    // earlier draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());

  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
  glUniform3f(uCamera_, cameraPos.x, cameraPos.y, cameraPos.z);
  glUniform1i(uTex_, 0);
  glUniform1i(uFogTex_, 1);
  bool culling = false;
  size_t i = 0;
  while (i < items_.size()) {
    // Finds the end of the run of items with this key: i is the first of them and j the first past
    // it, so the draw has j - i instances.
    size_t j = i + 1;
    while (j < items_.size() && items_[j].key == items_[i].key &&
           items_[j].transparent == items_[i].transparent)
      ++j;
    uint64_t key = items_[i].key;
    // Needs no mask, since blending sits at the top of the key with nothing above it.
    int blend = static_cast<int>(key >> kBlendShift);
    bool cull = (key >> kCullShift) & 1;
    uint32_t texture = static_cast<uint32_t>((key >> kTextureShift) & kIdMask);
    uint32_t mesh = static_cast<uint32_t>(key & kIdMask);
    auto mit = meshById_.find(mesh);
    // Kinds without a mesh or without indexes are passed over and do not count as draw calls.
    if (mit != meshById_.end() && mit->second->indexCount > 0) {
      const GpuMesh& g = *mit->second;
      if (blend == 0) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, blend == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Blended things still test against the depth buffer but leave no depth, so one cannot
        // hide another that is drawn after it.
        glDepthMask(GL_FALSE);
      }
      // GL is told only when the state changes. That works because culling is off on entry:
      // DrawFrame turns it off, and this method does so again at its end.
      if (cull != culling) {
        cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        culling = cull;
      }
      auto tit = texById_.find(texture);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tit == texById_.end() ? whiteTex_ : tit->second);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
      // The draw starts at instance i by way of the attribute pointers, as OpenGL 3.3 has no draw
      // call that takes a first instance. The matrix fills locations 3 to 6, one column of 16
      // bytes each.
      size_t base = i * sizeof(Instance);
      for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(
            static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, color)));
      glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, uvST)));
      glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, clip)));
      glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, params)));
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(j - i));
      ++stats_.drawCalls;
      stats_.instances += static_cast<int>(j - i);
    }
    i = j;
  }
  glBindVertexArray(0);
  // Depth writes have to be on again, because glClear leaves the depth buffer alone while they are
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void GLRenderer::DrawCamera(Camera& cam, bool first, int width, int height) {
  Rect px = cam.pixelRect();
  // The corner is rounded down and the size up, then cut at the target's right and top edges: x =
  // 10.5 and width 100.2 become 10 and 101. A view with nothing left is skipped.
  int x = static_cast<int>(std::floor(px.x)), y = static_cast<int>(std::floor(px.y));
  int w = static_cast<int>(std::ceil(px.width)), h = static_cast<int>(std::ceil(px.height));
  w = std::min(w, width - x), h = std::min(h, height - y);
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so without the scissor box a small camera would wipe the whole
  // target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  GLbitfield clear = 0;
  // 2 clears the colour for every camera, 1 only for the first in the list. Of the rest, 4 clears
  // nothing and other values clear the depth alone.
  if (cam.clearFlags == 2 || (cam.clearFlags == 1 && first)) {
    Color b = cam.backgroundColor;
    glClearColor(b.r, b.g, b.b, 1);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (cam.clearFlags != 4) clear |= GL_DEPTH_BUFFER_BIT;
  if (clear) {
    glDepthMask(GL_TRUE);
    glClear(clear);
  }
  glDisable(GL_SCISSOR_TEST);
  Matrix4x4 view = ViewMatrix(cam);
  Matrix4x4 projection = ProjectionMatrix(cam);
  // Has to be set before Gather, since Add uses it to leave out what lies outside the view.
  viewProj_ = projection * view;
  // The last argument is the pixels one unit covers at distance 1: a 90 degree view 1080 pixels
  // high gives 1 * 1080 / 2 = 540. For an orthographic camera it holds at any distance.
  Gather(cam, view, projection.at(1, 1) * static_cast<float>(h) / 2);
  Submit(viewProj_, cam.transform()->position());
}

// The overlay's pictures, in order, over everything: each stretched over its rectangle.
void GLRenderer::DrawOverlay(int width, int height) {
  const auto& draws = Overlay::draws();
  if (draws.empty()) return;
  items_.clear();
  instances_.clear();
  Look look{};
  std::memcpy(look.clip, kNoClip, sizeof look.clip);
  look.blend = 1;
  const float white[4] = {1, 1, 1, 1};
  // The quad has v = 1 at its bottom; times -1 plus 1 that becomes 0, the bottom row of an
  // uploaded picture.
  const float flipST[4] = {1, -1, 0, 1};  // the glyph quad's rows run top down
  const GpuMesh& mesh = MeshFor(glyphQuad_);
  float fw = static_cast<float>(width), fh = static_cast<float>(height);
  int order = 0;
  viewProj_ = Matrix4x4::identity();
  for (const OverlayDraw& d : draws) {
    Copy4(look.color, d.color);
    // From pixels to clip space, which runs from -1 to 1: in a window 800 wide, x = 400 and width
    // 200 become place 0 and width 0.5. Here y counts upwards from the bottom edge.
    Matrix4x4 m = Matrix4x4::TRS({d.rect.x / fw * 2 - 1, d.rect.y / fh * 2 - 1, 0}, {},
                                 {d.rect.width / fw * 2, d.rect.height / fh * 2, 1});
    // All depths are 0, so the rising order number is what keeps the pictures in list order
    // through Submit's sort.
    Add(look, m, white, mesh, TextureFor(d.texture), flipST, 0, order++, false);
  }
  glViewport(0, 0, width, height);
  // Off so that nothing in the scene can hide the overlay.
  glDisable(GL_DEPTH_TEST);
  Submit(Matrix4x4::identity(), {});
  glEnable(GL_DEPTH_TEST);
}

// Draws one whole frame into the window's framebuffer; presenting it is left to the caller. The
// counters restart even when there is nothing to draw, as with a window of no size.
void GLRenderer::DrawFrame(int width, int height) {
  ++frame_;
  stats_ = {};
  if (width <= 0 || height <= 0 || !program_) return;
  EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  // Must come before the clear, which skips the depth buffer otherwise. The black shows wherever
  // no camera draws.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // our meshes turn clockwise seen from outside

  // The scene's light: warm from above left, a cool sky and the scene's ambient.
  glUseProgram(program_);
  // The direction the light travels in, downwards here; the fragment shader turns it round to
  // compare it with the normals.
  Vector3 light = Vector3{0.45f, -1.0f, 0.3f}.normalized();
  glUniform3f(uLightDir_, light.x, light.y, light.z);
  glUniform3f(uLightColor_, 0.62f, 0.58f, 0.52f);
  Color amb = RenderSettings::ambientLight;
  glUniform3f(uAmbient_, amb.r, amb.g, amb.b);
  glUniform3f(uSky_, 0.30f, 0.33f, 0.38f);
  Color fog = Shader::GetGlobalColor("_ColorFog");
  glUniform4f(uFogColor_, fog.r, fog.g, fog.b, fog.a);
  glUniform4f(uFog_, Shader::GetGlobalFloat("_FogBase"), Shader::GetGlobalFloat("_FogHeight"),
              Shader::GetGlobalFloat("_FogUV"), Shader::GetGlobalFloat("_FogMul"));
  // Fetched before texture unit 1 is chosen, because an upload binds its picture to whichever unit
  // is active.
  uint32_t fogTex = TextureFor(Shader::GetGlobalTexture("_FogTexture"));
  glUniform1i(uFogTexOn_, fogTex != 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, fogTex ? texById_[fogTex] : whiteTex_);
  // Back to unit 0, so that uploads during Gather do not take the fog picture's place on unit 1.
  glActiveTexture(GL_TEXTURE0);

  bool first = true;
  for (Camera* cam : Camera::allCameras()) {
    DrawCamera(*cam, first, width, height);
    first = false;
  }
  DrawOverlay(width, height);

  // Resolve the samples, then show the frame.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Done in two steps: this copy merges the samples at equal size and leaves a plain picture that
  // ReadFrame can fetch later; the next one puts it in the window.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Once in 300 frames, or about every five seconds at 60 frames a second.
  if (frame_ % 300 == 0) Sweep();
}

// Copies the last resolved frame into `out`, replacing its contents; false until a target exists.
bool GLRenderer::ReadFrame(Image& out) {
  if (!resolveFbo_ || targetW_ <= 0) return false;
  out.width = targetW_;
  out.height = targetH_;
  out.rgba.resize(static_cast<size_t>(targetW_) * targetH_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL reads rows from the bottom; pictures list them from the top.
  size_t row = static_cast<size_t>(targetW_) * 4;
  std::vector<unsigned char> tmp(row);
  // Swaps rows from both ends towards the middle: with 5 rows, 0 with 4 and 1 with 3, while row 2
  // stays.
  for (int y = 0; y < targetH_ / 2; ++y) {
    unsigned char* a = out.rgba.data() + static_cast<size_t>(y) * row;
    unsigned char* b = out.rgba.data() + static_cast<size_t>(targetH_ - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return true;
}

// Frees what belonged to meshes, pictures and texts that are gone.
void GLRenderer::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired() && it->first != glyphQuad_.get()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // The id table goes first, as the entry still holds the id and the table points at the entry
      // that the next line destroys.
      meshById_.erase(it->second.id);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      if (it->second.tex) glDeleteTextures(1, &it->second.tex);
      texById_.erase(it->second.id);
      // Forgotten together with the picture, since its id will not be used again.
      seeThrough_.erase(it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  // Layouts hold no reference to their text, so age decides. One last used in frame 180 survives
  // the sweep at 300, as 120 is not more than 120, and goes at 600. A text that comes back later
  // is simply laid out again.
  for (auto it = texts_.begin(); it != texts_.end();)
    it = frame_ - it->second.seen > 120 ? texts_.erase(it) : std::next(it);
}

}  // namespace engine
