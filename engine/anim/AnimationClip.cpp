/*
 * Builds clips from JSON, either from an asset file by name or from an object written in place.
 * Both ways end in FromJson, which replaces unusable values with defaults instead of failing. Only
 * clips loaded by name enter the cache, so their callers share one object, while each in-place
 * clip is a new one.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AnimationClip>> c;
  return c;
}

// Length and loop flag from a clip's JSON; a missing or unusable length reads as 1 s.
std::shared_ptr<AnimationClip> FromJson(const std::string& name, const nlohmann::json& j) {
  float length = 1;
  // Zero is accepted, but a negative number or a string is not: {"length": -2} gives a clip of 1
  // s.
  if (auto it = j.find("length"); it != j.end() && it->is_number()) {
    double l = it->get<double>();
    if (std::isfinite(l) && l >= 0) length = static_cast<float>(l);
  }
  bool loop = false;
  if (auto it = j.find("loop"); it != j.end() && it->is_boolean()) loop = it->get<bool>();
  return std::make_shared<AnimationClip>(name, length, loop);
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& name) {
  // Only successes are cached. A missing or broken file is looked up and logged again on the next
  // call.
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto text = Resources::LoadText("animations/" + name);
  if (!text) {
    Log::Error("AnimationClip '" + name + "' not found");
    return nullptr;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check catches along with valid JSON that is not an object.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("AnimationClip '" + name + "': not valid JSON");
    return nullptr;
  }
  auto clip = FromJson(name, j);
  cache[name] = clip;
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::ReadInline(const nlohmann::json& j) {
  auto it = j.find("name");
  if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
    Log::Error("AnimationClip written in place needs a \"name\"");
    return nullptr;
  }
  return FromJson(it->get<std::string>(), j);
}

// Clips still held elsewhere stay alive; the next load by name makes a new object.
void AnimationClip::ClearCache() { Cache().clear(); }

}  // namespace engine
