/*
 * Loads textures and materials by name, and holds the shader values that apply to the whole
 * process. Both loaders look in a cache first, so callers asking for the same name share one
 * object and see each other's changes. A material is built from its JSON text and loads the
 * textures it names along the way. Lookups of unset parameters give a default instead of failing.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
// Reads the pixel size from a PNG or JPEG header.
bool ImageSize(const std::string& bytes, int& w, int& h) {
  // char may be signed, so bytes are widened as unsigned; otherwise 0xFF would compare as -1 and
  // high bytes would spoil the shifts.
  auto u = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // A PNG holds its width at byte 16 and its height at byte 20, highest byte first: 00 00 01 00 is
  // 256. The 24 bytes tested for are just enough to read both.
  if (bytes.size() >= 24 && bytes.compare(1, 3, "PNG") == 0) {
    w = (u(16) << 24) | (u(17) << 16) | (u(18) << 8) | u(19);
    h = (u(20) << 24) | (u(21) << 16) | (u(22) << 8) | u(23);
    return true;
  }
  if (bytes.size() > 4 && u(0) == 0xFF && u(1) == 0xD8) {
    // Starts after the two-byte start marker and walks from segment to segment until a frame
    // header turns up. The loop bound keeps the furthest read, at i + 8, inside the bytes.
    size_t i = 2;
    while (i + 9 < bytes.size()) {
      if (u(i) != 0xFF) return false;
      unsigned char marker = u(i + 1);
      size_t len = (u(i + 2) << 8) | u(i + 3);
      if (marker >= 0xC0 && marker <= 0xC3) {
        // The marker, the length and one precision byte come first, which puts the height at i +
        // 5, ahead of the width.
        h = (u(i + 5) << 8) | u(i + 6);
        w = (u(i + 7) << 8) | u(i + 8);
        return true;
      }
      // The stored length counts its own two bytes but not the two of the marker: a segment at 2
      // with length 16 is followed by one at 20.
      i += 2 + len;
    }
  }
  return false;
}

std::map<std::string, std::shared_ptr<Texture>>& TextureCache() {
  static std::map<std::string, std::shared_ptr<Texture>> c;
  return c;
}
std::map<std::string, std::shared_ptr<Material>>& MaterialCache() {
  static std::map<std::string, std::shared_ptr<Material>> c;
  return c;
}
struct Globals {
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
};
Globals& G() {
  static Globals g;
  return g;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& name) {
  auto& cache = TextureCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string file = Resources::FindFile("textures/" + name, {".png", ".jpg", ".jpeg"});
  if (file.empty()) {
    Log::Error("Texture '" + name + "' not found");
    return nullptr;
  }
  auto t = std::make_shared<Texture>(name);
  if (auto bytes = ReadFile(file)) {
    // The size must be read before the next line moves the bytes away. If no header is recognised,
    // width and height stay 0.
    ImageSize(*bytes, t->width, t->height);
    t->pixelsPng = std::move(*bytes);
  }
  cache[name] = t;
  return t;
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // The first write makes a full white picture; later calls find the size unchanged and resize
  // does nothing. Drawers learn of the new pixels through Apply, which is not called here.
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height), Color(1, 1, 1, 1));
  // In a picture 4 wide, x = 1 and y = 2 give index 9.
  pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
}

Color Texture::GetPixel(int x, int y) const {
  size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  // A negative x or y wraps around in i, but is rejected here before i is used.
  if (x < 0 || y < 0 || x >= width || y >= height || i >= pixels.size()) return Color(1, 1, 1, 1);
  return pixels[i];
}

bool Material::HasProperty(const std::string& n) const {
  // Scales and offsets do not count: a name with just a scale set is not a property.
  return floats.count(n) || colors.count(n) || textures.count(n);
}
float Material::GetFloat(const std::string& n) const {
  auto it = floats.find(n);
  return it == floats.end() ? 0.0f : it->second;
}
Color Material::GetColor(const std::string& n) const {
  auto it = colors.find(n);
  // White leaves a colour unchanged when multiplied by it, unlike the transparent black that
  // GetGlobalColor gives for an unset name.
  return it == colors.end() ? Color(1, 1, 1, 1) : it->second;
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  auto it = textures.find(n);
  return it == textures.end() ? nullptr : it->second;
}
Vector2 Material::GetTextureScale(const std::string& n) const {
  auto it = textureScales.find(n);
  return it == textureScales.end() ? Vector2(1, 1) : it->second;
}
Vector2 Material::GetTextureOffset(const std::string& n) const {
  auto it = textureOffsets.find(n);
  return it == textureOffsets.end() ? Vector2(0, 0) : it->second;
}

// data/materials/NAME.json: {"shader": "...", "floats": {..}, "colors": {"_Color": [r,g,b,a]},
// "textures": {"_MainTex": "name"}, "scales": {"_MainTex": [x,y]}, "offsets": {...}}
std::shared_ptr<Material> Material::LoadAsset(const std::string& name) {
  auto& cache = MaterialCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto text = Resources::LoadText("materials/" + name);
  if (!text) {
    Log::Error("Material '" + name + "' not found");
    return nullptr;
  }
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Material '" + name + "': not valid JSON");
    return nullptr;
  }
  auto m = std::make_shared<Material>(name, j.value("shader", std::string("Unlit/Texture")));
  // Copies the first n numbers to out. It writes as it goes, so on failure out may be partly
  // filled, and callers use it only on success or after setting defaults.
  auto vec = [](const nlohmann::json& a, size_t n, float* out) {
    if (!a.is_array() || a.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!a[i].is_number()) return false;
      out[i] = a[i].get<float>();
    }
    return true;
  };
  if (j.contains("floats") && j["floats"].is_object())
    for (auto& [k, v] : j["floats"].items())
      if (v.is_number()) m->floats[k] = v.get<float>();
  if (j.contains("colors") && j["colors"].is_object())
    for (auto& [k, v] : j["colors"].items()) {
      // Alpha is optional: [1, 0.5, 0] gives an alpha of 1. If a fourth element is not a number,
      // the second call fails there and alpha also stays 1.
      float c[4] = {1, 1, 1, 1};
      if (vec(v, 3, c)) {
        if (v.size() >= 4) vec(v, 4, c);
        m->colors[k] = Color(c[0], c[1], c[2], c[3]);
      }
    }
  // A texture that cannot be found is stored as null, so HasProperty is true for it while
  // GetTexture gives null.
  if (j.contains("textures") && j["textures"].is_object())
    for (auto& [k, v] : j["textures"].items())
      if (v.is_string()) m->textures[k] = Texture::LoadAsset(v.get<std::string>());
  if (j.contains("scales") && j["scales"].is_object())
    for (auto& [k, v] : j["scales"].items()) {
      float s[2];
      if (vec(v, 2, s)) m->textureScales[k] = {s[0], s[1]};
    }
  if (j.contains("offsets") && j["offsets"].is_object())
    for (auto& [k, v] : j["offsets"].items()) {
      float s[2];
      if (vec(v, 2, s)) m->textureOffsets[k] = {s[0], s[1]};
    }
  // Stored only once complete, so a missing or invalid file is tried again on the next call.
  cache[name] = m;
  return m;
}

void Material::ClearCaches() {
  // Objects still held elsewhere live on, but the next LoadAsset makes new ones that are not
  // shared with them.
  MaterialCache().clear();
  TextureCache().clear();
}

void Shader::SetGlobalFloat(const std::string& n, float v) { G().floats[n] = v; }
float Shader::GetGlobalFloat(const std::string& n) {
  auto it = G().floats.find(n);
  return it == G().floats.end() ? 0.0f : it->second;
}
void Shader::SetGlobalColor(const std::string& n, Color c) { G().colors[n] = c; }
Color Shader::GetGlobalColor(const std::string& n) {
  auto it = G().colors.find(n);
  return it == G().colors.end() ? Color(0, 0, 0, 0) : it->second;
}
void Shader::SetGlobalTexture(const std::string& n, std::shared_ptr<Texture> t) {
  G().textures[n] = std::move(t);
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(const std::string& n) {
  auto it = G().textures.find(n);
  return it == G().textures.end() ? nullptr : it->second;
}
void Shader::ResetGlobals() { G() = Globals{}; }

}  // namespace engine
