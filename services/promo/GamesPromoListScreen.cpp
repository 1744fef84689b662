/*
 * Fills the games list and leads from its rows to a link or to the detail page. Start shows the
 * rows at once if the list is read; otherwise Update waits for the list and its icons, with
 * initializingInfo's active state as the sign that it is still waiting. A click for details only
 * notes the row and the time, and Update later hands that game to gameScreen and switches over to
 * it. The row number sent to the buttons is the index in the shared list.
 */
#include "services/promo/GamesPromoListScreen.h"

#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "services/content/DownloadedLink.h"
#include "services/promo/GamesPromoItem.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
// Hidden, or shown and told its row.
void RowButton(const Ref<GameObject>& g, bool hidden, int row) {
  GameObject* o = g.Get();
  if (!o) return;
  o->SetActive(!hidden);
  if (!hidden) o->SendMessage("MUI_SetParam", row);
}
}  // namespace

// Reads the shared list directly, so a click does not start a load. The pointer leads into that
// list and holds only while the list is unchanged; null means no list or no such row.
const GamesPromoConfig::GameInfo* GamesPromoListScreen::Game(int i) const {
  const auto* games = GamesPromoConfig::games ? &*GamesPromoConfig::games : nullptr;
  if (!games || i < 0 || i >= static_cast<int>(games->size())) return nullptr;
  return &(*games)[static_cast<size_t>(i)];
}

void GamesPromoListScreen::Start() {
  if (GamesPromoConfig::GetGames()) {
    ShowRows();
  } else {
    SetActive(scroller, false);
    SetActive(initializingInfo, true);
  }
}

// To be run once: FillRows adds copies and removes none, so a second run would double the rows.
void GamesPromoListScreen::ShowRows() {
  SetActive(scroller, true);
  SetActive(initializingInfo, false);
  FillRows();
}

void GamesPromoListScreen::Update() {
  GamesPromoConfig::StepDownload();
  GameObject* info = initializingInfo.Get();
  if (info && info->activeSelf()) {
    if (const auto* games = GamesPromoConfig::GetGames()) {
      bool allDone = true;
      // GetTexture stands before allDone so that each icon is asked for even while an earlier one
      // is loading; the other way round they would load one after another. An empty list counts as
      // done.
      for (const auto& g : *games)
        allDone = TextureWWWDownloader::GetTexture(g.iconFile, resourcesFolder)->done && allDone;
      if (allDone) ShowRows();
    }
  }
  // An entry goes once its picture is done, even if its renderer is gone by then.
  std::erase_if(pendingIcons_, [](const PendingIcon& p) {
    if (!p.picture->done) return false;
    if (Renderer* r = p.renderer.Get()) r->material()->SetTexture("_MainTex", p.picture->texture);
    return true;
  });

  if (showMoreInfoIdx < 0) return;
  const auto* game = Game(showMoreInfoIdx);
  if (!game) {
    showMoreInfoIdx = -1;
    return;
  }
  // Waits up to a second for the first screenshot, so the page opens with a picture.
  if (!game->screensFiles.empty() &&
      !TextureWWWDownloader::GetTexture(game->screensFiles[0])->done &&
      Time::time() - showMoreInfoClickTime < 1)
    return;
  // The page gets its own copy, apart from the shared list, and gets it before it is switched on.
  // Without a gameScreen the click is dropped and the list stays up.
  GamesPromoConfig::GameInfo chosen = *game;
  showMoreInfoIdx = -1;
  showMoreInfoClickTime = 0;
  if (GamePromoScreen* page = gameScreen.Get()) {
    page->gameInfo = std::move(chosen);
    gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
  }
}

void GamesPromoListScreen::FillRows() {
  GameObject* tmpl = itemTemplate.Get();
  GameObject* next = itemTemplateNextPos.Get();
  const auto* games = GamesPromoConfig::GetGames();
  if (!tmpl || !games) return;
  Vector3 at = tmpl->transform()->position();
  // The marker gives the step in x and y, while z stays the template's. With the template at y 2
  // and the marker at 1.5, the rows stand at 2, 1.5 and 1. Without a marker the step is zero.
  Vector3 step = next ? next->transform()->position() - at : Vector3{};
  tmpl->SetActive(false);
  if (next) next->SetActive(false);
  for (size_t i = 0; i < games->size(); ++i) {
    const auto& game = (*games)[i];
    int row = static_cast<int>(i);
    GameObject* copy = Instantiate(*tmpl, tmpl->transform()->parent());
    copy->transform()->SetPosition(at);
    copy->transform()->localRotation = tmpl->transform()->localRotation;
    copy->transform()->localScale = tmpl->transform()->localScale;
    copy->SetActive(true);
    at.x += step.x;
    at.y += step.y;
    auto* item = copy->GetComponent<GamesPromoItem>();
    // The position has already moved on, so a copy without the component still takes up a row.
    if (!item) continue;
    if (GameObject* icon = item->icon.Get()) {
      auto picture = TextureWWWDownloader::GetTexture(game.iconFile, resourcesFolder);
      if (auto* r = icon->GetComponent<Renderer>()) {
        r->material()->SetTexture("_MainTex", picture->texture);
        if (!picture->done) pendingIcons_.push_back({r, picture});
      }
      icon->SendMessage("MUI_SetParam", row, SendMessageOptions::DontRequireReceiver);
    }
    SetActive(item->bkgNormal, !game.isNew);
    SetActive(item->bkgNewGame, game.isNew);
    SetActive(item->newLabel, game.isNew && !game.installLink.empty());
    for (auto [text, value] :
         {std::pair{item->title.Get(), &game.title}, {item->info.Get(), &game.info}})
      if (text) {
        text->text = *value;
        text->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
      }
    // More needs an empty openLink and Link a filled one, so a row shows at most one of them. With
    // a description, Link leads to the detail page instead of the address. An openLink of "null"
    // gets its button only with a description, so the click does not try to open it.
    RowButton(item->buttonMore, game.descr.empty() || !game.openLink.empty(), row);
    RowButton(item->buttonInstall, game.installLink.empty(), row);
    RowButton(item->buttonLink,
              game.openLink.empty() || (game.openLink == "null" && game.descr.empty()), row);
  }
  if (auto* scroll = gameObject()->GetComponentInChildren<MUI_ClippedScroll>())
    scroll->AutoAdjustToContents(false);
}

// Each time the screen is enabled the box is usable again and shows the session's choice, even if
// a logged-out click had swapped it for the disabled look.
void GamesPromoListScreen::OnEnable() {
  if (CloudSave_Checkbox* box = newsletterCheckbox.Get()) {
    box->gameObject()->SetActive(true);
    box->SetChecked(CloudSave_UserSession::newsletter_agree);
  }
  SetActive(newsletterCheckboxDisabled, false);
}

// Forgets a waiting click; otherwise the detail page would open when the list is next enabled.
void GamesPromoListScreen::OnDisable() {
  showMoreInfoIdx = -1;
  showMoreInfoClickTime = 0;
}

// A second click before the page opens replaces the first and restarts the wait.
void GamesPromoListScreen::OnClickMoreInfo(int gameIdx) {
  if (!Game(gameIdx)) return;
  showMoreInfoIdx = gameIdx;
  showMoreInfoClickTime = Time::time();
}

void GamesPromoListScreen::OnClickLink(int gameIdx) {
  const auto* game = Game(gameIdx);
  if (!game) return;
  if (game->descr.empty())
    DownloadedLink::Open(game->openLink, "GamesPromo: ");
  else
    OnClickMoreInfo(gameIdx);
}

void GamesPromoListScreen::OnClickInstall(int gameIdx) {
  if (const auto* game = Game(gameIdx)) DownloadedLink::Open(game->installLink, "GamesPromo: ");
}

void GamesPromoListScreen::OnChangedSignToNewsletterCheckbox(bool signedUp) {
  if (CloudSave_UserSession::IsLoggedIn()) {
    if (GamesPromoConfig::WWWRequest_SetNewsletterSetting)
      GamesPromoConfig::WWWRequest_SetNewsletterSetting(signedUp);
    return;
  }
  // Only a logged-in player can sign up: the box gives way to its disabled look.
  if (CloudSave_Checkbox* box = newsletterCheckbox.Get()) {
    box->SetChecked(false);
    box->gameObject()->SetActive(false);
  }
  SetActive(newsletterCheckboxDisabled, true);
}

void GamesPromoListScreen::Describe(TypeBuilder<GamesPromoListScreen>& t) {
  t.Field("scroller", &GamesPromoListScreen::scroller)
      .Field("initializingInfo", &GamesPromoListScreen::initializingInfo)
      .Field("itemTemplate", &GamesPromoListScreen::itemTemplate)
      .Field("itemTemplateNextPos", &GamesPromoListScreen::itemTemplateNextPos)
      .Field("newsletterCheckbox", &GamesPromoListScreen::newsletterCheckbox)
      .Field("newsletterCheckboxDisabled", &GamesPromoListScreen::newsletterCheckboxDisabled)
      .Field("gameScreen", &GamesPromoListScreen::gameScreen)
      .Message("OnClickMoreInfo", &GamesPromoListScreen::OnClickMoreInfo)
      .Message("OnClickLink", &GamesPromoListScreen::OnClickLink)
      .Message("OnClickInstall", &GamesPromoListScreen::OnClickInstall)
      .Message("OnChangedSignToNewsletterCheckbox",
               &GamesPromoListScreen::OnChangedSignToNewsletterCheckbox);
}
