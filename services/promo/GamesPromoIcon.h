#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "services/content/TextureWWWDownloader.h"
#include "services/promo/GamesPromoConfig.h"

// A small rotating icon of the maker's other games: every three seconds of game time the
// next game's icon (then the default picture again), with a row of dots that tells which
// one shows, and a new-game look when the list names a new game or a new label.
class GamesPromoIcon : public engine::Component {
 public:
  engine::Ref<engine::GameObject> bkgNormal;
  engine::Ref<engine::GameObject> bkgNewGame;
  engine::Ref<engine::TextMesh> textNewGame;
  engine::Ref<engine::GameObject> iconGame;
  // Sample dots: point0 is copied, the x distance from point1 to point0 is the spacing.
  engine::Ref<engine::GameObject> point0;
  engine::Ref<engine::GameObject> point1;
  std::shared_ptr<engine::Material> pointMaterialNormal;
  std::shared_ptr<engine::Material> pointMaterialSelected;
  std::shared_ptr<engine::Material> pointMaterialNewGame;
  std::vector<engine::Ref<engine::GameObject>> objectsUnderIcon;  // the default picture

  static constexpr int maxPoints = 7;
  static constexpr float showIconTime = 3.0f;  // seconds of game time per icon
  static constexpr const char* resourcesFolder = "GamesPromo";

  bool initializing = false;
  std::vector<GamesPromoConfig::GameInfo> games;
  std::vector<engine::Ref<engine::GameObject>> points;
  std::string newLabel;
  int newGameIndex = -2;
  int currentIconIndex = -1;  // -1: the default picture
  float currentIconShowTime = 0;

  void ShowIcon(int i);

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<GamesPromoIcon>& t);

 private:
  void Setup(const std::vector<GamesPromoConfig::GameInfo>& list);
  void MakePoints();
  // The picture of the icon shown, while it is still on its way.
  std::shared_ptr<TextureWWWDownloader::DownloadedTexture> pendingPicture_;
};
