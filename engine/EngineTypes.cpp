#include "engine/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"

void RegisterEngineTypes() {
  using namespace engine;
  Register<Camera>("Camera");
  Register<Renderer>("Renderer");
  Register<MeshRenderer, Renderer>("MeshRenderer");
  Register<ShapeRenderer, Renderer>("ShapeRenderer");
  Register<MeshFilter>("MeshFilter");
  Register<TextMesh>("TextMesh");
  Register<BoxCollider>("BoxCollider");
  Register<AudioSource>("AudioSource");
}
