#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"

// The scene "OfferWall": one button per offer of the wall below an anchor, which opens
// an open offer's store page or pays a ready one; the scene reloads itself after either,
// and the back key leaves for the upgrade screen of the current mode.
class OfferWallBuilder : public engine::Component {
 public:
  static constexpr float buttonStep = 5.5f;  // world units between two buttons

  engine::Ref<engine::GameObject> anchor;
  std::shared_ptr<engine::Template> buttonTemplate;
  engine::Ref<engine::TextMesh> debug;
  std::vector<engine::Ref<engine::GameObject>> button;
  bool ending = false;

  engine::Task Install(int i);
  engine::Task GetReward(int i);
  // The way back; runs once.
  void Back();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<OfferWallBuilder>& t);

 private:
  engine::Task Build();
  engine::Task Ending();
  void AddDebug(const std::string& line);
};
