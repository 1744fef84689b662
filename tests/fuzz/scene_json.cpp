// A scene, layout or template file: parsed where the game reads it, its objects built as a
// scene load builds them, run for two frames and copied as Instantiate copies them.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  auto j = engine::SceneLoader::ParseText(gwfuzz::Text(data, size), "fuzz.json");
  if (!j) return 0;
  engine::LoadContext ctx;
  ctx.source = "scene fuzz";
  // A scene holds "objects" (and may name a layout and override objects); any other text
  // is read as one template object.
  if (j->is_object() && (j->contains("objects") || j->contains("layout"))) {
    engine::SceneLoader::BuildScene(*j, ctx);
  } else if (engine::GameObject* g = engine::SceneLoader::BuildObject(*j, nullptr, ctx)) {
    ctx.roots.push_back(g);
  }
  engine::SceneLoader::Finish(ctx);
  for (int i = 0; i < 2; ++i) engine::World::Frame(1.0f / 60.0f);
  auto roots = engine::World::Roots();
  if (!roots.empty()) engine::Instantiate(*roots.front());
  engine::World::Frame(1.0f / 60.0f);
  return 0;
}
