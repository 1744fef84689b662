#include "engine/EngineTypes.h"

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/Physics.h"
#include "engine/Reflection.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"

void RegisterEngineTypes() {
  using namespace engine;
  Register<Camera>("Camera");
  Register<Renderer>("Renderer");
  Register<MeshRenderer, Renderer>("MeshRenderer");
  Register<MeshFilter>("MeshFilter");
  Register<TextMesh>("TextMesh");
  Register<BoxCollider>("BoxCollider");
  Register<AudioSource>("AudioSource");
}
