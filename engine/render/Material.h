#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

// A picture by name: data/textures/NAME.(png|jpg) (size read from the file) or made at
// run time (downloads).
class Texture : public Asset {
 public:
  explicit Texture(std::string textureName, int w = 0, int h = 0)
      : Asset(std::move(textureName)), width(w), height(h) {}
  int width = 0;
  int height = 0;
  std::string pixelsPng;  // encoded file bytes when made from a download or a file
  // Pixels written at run time (a flash's one pixel), row by row from the bottom left.
  std::vector<Color> pixels;
  int revision = 0;  // grows with each Apply, so a drawer knows to upload again

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;  // white outside the picture or before any SetPixel
  void Apply() { ++revision; }
  static std::shared_ptr<Texture> LoadAsset(const std::string& name);
};

// Named shader parameters: floats, colours, textures with their scale and offset.
// Shared materials come from data/materials/NAME.json; a renderer's own copy is made
// the first time its `material()` is asked for.
class Material : public Asset {
 public:
  explicit Material(std::string materialName, std::string shaderName = "Unlit/Texture")
      : Asset(std::move(materialName)), shader(std::move(shaderName)) {}
  Material(const Material& other) = default;

  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;
  std::map<std::string, std::shared_ptr<Texture>> textures;
  std::map<std::string, Vector2> textureScales;
  std::map<std::string, Vector2> textureOffsets;

  bool HasProperty(const std::string& n) const;
  float GetFloat(const std::string& n) const;
  void SetFloat(const std::string& n, float v) { floats[n] = v; }
  Color GetColor(const std::string& n) const;
  void SetColor(const std::string& n, Color c) { colors[n] = c; }
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { colors["_Color"] = c; }
  std::shared_ptr<Texture> GetTexture(const std::string& n) const;
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { textures[n] = std::move(t); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  Vector2 GetTextureScale(const std::string& n) const;
  void SetTextureScale(const std::string& n, Vector2 s) { textureScales[n] = s; }
  Vector2 GetTextureOffset(const std::string& n) const;
  void SetTextureOffset(const std::string& n, Vector2 o) { textureOffsets[n] = o; }

  static std::shared_ptr<Material> LoadAsset(const std::string& name);
  // Forgets loaded materials and textures (a fresh world for tests).
  static void ClearCaches();
};

// Values every shader can read ("_FogUV", "_ColorFog", ...).
class Shader {
 public:
  static void SetGlobalFloat(const std::string& n, float v);
  static float GetGlobalFloat(const std::string& n);
  static void SetGlobalColor(const std::string& n, Color c);
  static Color GetGlobalColor(const std::string& n);
  static void SetGlobalTexture(const std::string& n, std::shared_ptr<Texture> t);
  static std::shared_ptr<Texture> GetGlobalTexture(const std::string& n);
  static void ResetGlobals();
};

}  // namespace engine
