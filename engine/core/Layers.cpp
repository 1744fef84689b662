/*
 * Keeps one process-wide table of 32 layer names, built with the defaults on first use. Define and
 * Reset change it, and lookups and masks read it afresh on each call.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Strings.h"

namespace engine {

namespace {
std::array<std::string, 32> BuiltIn() {
  std::array<std::string, 32> a;
  a[0] = "Default";
  a[1] = "TransparentFX";
  a[2] = "Ignore Raycast";
  a[4] = "Water";
  a[5] = "UI";
  return a;
}
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = BuiltIn();
  return n;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& n = Names();
  // Unnamed layers are skipped, so an empty name gives -1.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && Str::EqualsIgnoreCase(n[i], name)) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

void Layers::Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}

int Layers::GetMask(std::string_view name) {
  int l = NameToLayer(name);
  // Layer 5 gives 1 << 5, which is 32.
  return l < 0 ? 0 : (1 << l);
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace engine
