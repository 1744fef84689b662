#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"
#include "services/promo/GamesPromoConfig.h"

// The detail page of one promoted game: its title and description, install and link
// buttons placed below the description, and its screenshots, each for four seconds of
// game time. Its layout and screenshots start afresh each time it is shown.
class GamePromoScreen : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> title;
  engine::Ref<engine::TextMesh> description;
  engine::Ref<engine::GameObject> screenshotTex;
  engine::Ref<engine::GameObject> screenshotFrame;
  engine::Ref<engine::GameObject> buttonInstall;
  engine::Ref<engine::GameObject> buttonLink;

  static constexpr float screenshotShowTime = 4.0f;

  std::optional<GamesPromoConfig::GameInfo> gameInfo;
  bool updateGame = false;
  float lastShowScreenshotTime = 0;  // 0: the clock has not started
  int currScreenshotIndex = 0;

  void Init(const GamesPromoConfig::GameInfo& game) { gameInfo = game; }
  void OnInstall();
  void OnLink();
  void OnNextScreenshot();

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  static void Describe(engine::TypeBuilder<GamePromoScreen>& t);

 private:
  void Layout();
  void ShowScreenshot(int i);
};
