#pragma once
#include <memory>
#include <vector>

#include "cloudsave/CloudSave_Checkbox.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "services/content/TextureWWWDownloader.h"
#include "services/promo/GamePromoScreen.h"

// The scrolling list of the maker's other games, a row each, with the newsletter box;
// a row's buttons open its store page, its web page or its detail page.
class GamesPromoListScreen : public engine::Component {
 public:
  static constexpr const char* resourcesFolder = "GamesPromo";

  engine::Ref<engine::GameObject> scroller;
  engine::Ref<engine::GameObject> initializingInfo;
  // A row, and a marker whose offset from it is the step between rows.
  engine::Ref<engine::GameObject> itemTemplate;
  engine::Ref<engine::GameObject> itemTemplateNextPos;
  engine::Ref<CloudSave_Checkbox> newsletterCheckbox;
  engine::Ref<engine::GameObject> newsletterCheckboxDisabled;
  engine::Ref<GamePromoScreen> gameScreen;
  int showMoreInfoIdx = -1;
  float showMoreInfoClickTime = 0;

  void OnClickMoreInfo(int gameIdx);
  void OnClickLink(int gameIdx);
  void OnClickInstall(int gameIdx);
  void OnChangedSignToNewsletterCheckbox(bool signedUp);

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::TypeBuilder<GamesPromoListScreen>& t);

 private:
  const GamesPromoConfig::GameInfo* Game(int i) const;
  void ShowRows();
  void FillRows();
  // Rows whose icon was still on its way when they were made get it once it is done.
  struct PendingIcon {
    engine::Ref<engine::Renderer> renderer;
    std::shared_ptr<TextureWWWDownloader::DownloadedTexture> picture;
  };
  std::vector<PendingIcon> pendingIcons_;
};
