/*
 * Gives the body one randomly chosen material at start, then removes the component. A missing body
 * or an empty list leaves the look unchanged.
 */
#include "shell/widgets/CarSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

using namespace engine;

void CarSetup::Start() {
  Renderer* r = body.Get();
  if (r && !mat.empty())
    r->SetSharedMaterial(mat[static_cast<size_t>(Random::Range(0, static_cast<int>(mat.size())))]);
  Destroy(this);
}

void CarSetup::Describe(TypeBuilder<CarSetup>& t) {
  t.Field("mat", &CarSetup::mat).Field("body", &CarSetup::body);
}
