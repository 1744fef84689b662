/*
 * Connects the engine's modules at start and puts them back for a fresh run. RegisterEngineTypes
 * names the component classes, hands the world its per-frame steps and links placeholder models to
 * animation. Layers above the engine add their own reset through AddStateReset, and ResetAllState
 * runs those from the top layer down before the engine's. The list of resets is itself never
 * cleared, so a layer stays listed after a reset.
 */
#include "engine/EngineTypes.h"

#include <algorithm>
#include <vector>

#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/ads/SimulatedOfferWallSdk.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/SecretStore.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebRequest.h"

namespace {
// A static inside a function is built on first use, so a layer can list itself at any time without
// depending on the order in which files are initialised.
std::vector<void (*)()>& LayerResets() {
  static std::vector<void (*)()> resets;  // lowest layer first
  return resets;
}
}  // namespace

void RegisterEngineTypes() {
  using namespace engine;
  // Input opens before the pending scene load and closes after it.
  World::SetFrameStages({&Input::BeginFrame, &SceneManager::ProcessPendingLoad, &Input::EndFrame,
                         &NavMesh::FrameStep, &Overlay::BeginPass});
  Register<Camera>("Camera");
  Register<Renderer>("Renderer");
  Register<MeshRenderer, Renderer>("MeshRenderer");
  Register<ShapeRenderer, Renderer>("ShapeRenderer");
  Register<MeshFilter>("MeshFilter");
  Register<TextMesh>("TextMesh");
  Register<BoxCollider>("BoxCollider");
  Register<AudioSource>("AudioSource");
  Register<Light>("Light");
  Register<Animation>("Animation");
  Register<NavMeshAgent>("NavMeshAgent");
  Register<NavMeshObstacle>("NavMeshObstacle");
  Register<NavMeshGeometry>("NavMeshGeometry");
  Register<OffMeshLink>("OffMeshLink");
  // Placeholder models move by the clip their object's animation player shows most.
  ShapeRenderer::clipStateSource = [](const GameObject& g, ShapeRenderer::ClipState& out) {
    auto* anim = g.GetComponent<Animation>();
    const AnimationState* best = anim ? anim->Showing() : nullptr;
    // Without an animation player, or with no clip showing, the answer is false and the caller's
    // out is left untouched.
    if (!best) return false;
    out.name = best->name;  // into the caller's text, which keeps its room frame to frame
    out.time = best->time;
    out.length = best->length();
    return true;
  };
}

void ResetEngineState() {
  using namespace engine;
  // Goes first so that objects are torn down while the modules below still hold their state.
  World::Reset();
  Time::Reset();
  SceneManager::Reset();
  Input::Reset();
  TouchScreenKeyboard::Reset();
  Material::ClearCaches();
  Shader::ResetGlobals();
  RenderSettings::Reset();
  Display::Reset();
  // Placeholder models lose their link to animation here, so RegisterEngineTypes has to run again
  // before they follow clips.
  ShapeRenderer::clipStateSource = nullptr;
  Random::Reset();
  Overlay::Clear();
  AnimationClip::ClearCache();
  NavMesh::Reset();
  WallClock::UseSystem();
  ads::SimulatedAdsSdk::Reset();
  ads::SimulatedOfferWallSdk::Reset();
  AudioClip::ClearCache();
  AudioSource::ClearPlayed();
  Application::Reset();
  PlayerPrefs::Reset();
  SecretStore::ResetState();
  WebRequest::ResetState();
  Device::Reset();
  Layers::Reset();
  // Goes last, which also drops whatever the resets above have logged.
  Log::Reset();
}

void AddStateReset(void (*reset)()) {
  auto& resets = LayerResets();
  // Compares function addresses; a repeat keeps the place of the first listing, and that place
  // decides the reset order.
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ResetAllState() {
  // ResetEngineState resets the world again, but by then the layers have lost their state, so
  // objects must go here.
  engine::World::Reset();
  auto& resets = LayerResets();
  // Layers listed as A, then B are reset as B, then A, so a layer goes before those it was built
  // on.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  ResetEngineState();
}
