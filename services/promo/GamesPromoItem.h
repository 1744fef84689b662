#pragma once
#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"

// The parts of one row of the games list, which the list screen fills.
class GamesPromoItem : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bkgNormal;
  engine::Ref<engine::GameObject> bkgNewGame;
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::GameObject> newLabel;
  engine::Ref<engine::TextMesh> title;
  engine::Ref<engine::TextMesh> info;
  // Their click components call the list screen with the row's index.
  engine::Ref<engine::GameObject> buttonMore;
  engine::Ref<engine::GameObject> buttonLink;
  engine::Ref<engine::GameObject> buttonInstall;

  static void Describe(engine::TypeBuilder<GamesPromoItem>& t);
};
