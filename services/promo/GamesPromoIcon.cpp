/*
 * Rotates through the promoted games' pictures on one object. Update finishes the download and
 * waits for the list; Setup then copies the games that have a link, picks the look and makes the
 * dots. From there Update calls ShowIcon when the current picture's time is up, and ShowIcon sets
 * index and timer together, so the rotation goes on from whatever it last showed. With an empty
 * list Setup is not run and the pieces hidden by Start stay hidden.
 */
#include "services/promo/GamesPromoIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

void GamesPromoIcon::Start() {
  initializing = true;
  for (const auto* g : {&bkgNormal, &bkgNewGame, &iconGame, &point0, &point1}) SetActive(*g, false);
  for (const auto& g : objectsUnderIcon) SetActive(g, false);
  GamesPromoConfig::GetGames();
}

void GamesPromoIcon::Update() {
  GamesPromoConfig::StepDownload();
  if (initializing) {
    if (const auto* list = GamesPromoConfig::GetGames()) {
      // The list is taken once. If it is empty, games stays empty too and the timer check below
      // returns each frame.
      initializing = false;
      games.clear();
      if (!list->empty()) Setup(*list);
    }
    return;
  }
  // An icon shown before its picture came takes it once it is there.
  if (pendingPicture_ && pendingPicture_->done) {
    if (GameObject* icon = iconGame.Get())
      if (auto* r = icon->GetComponent<Renderer>())
        r->material()->SetTexture("_MainTex", pendingPicture_->texture);
    pendingPicture_ = nullptr;
  }
  if (games.empty() || Time::time() - currentIconShowTime <= showIconTime) return;
  // After the last game comes the default picture: with two games the index runs -1, 0, 1, -1.
  if (currentIconIndex >= static_cast<int>(games.size()) - 1) {
    ShowIcon(-1);
    return;
  }
  int next = currentIconIndex + 1;
  // Waits for the next icon; a failed one counts as done and shows nothing.
  if (TextureWWWDownloader::GetTexture(games[static_cast<size_t>(next)].iconFile, resourcesFolder)
          ->done)
    ShowIcon(next);
}

// Indexes kept here count in games, not in list, as entries without a link are skipped: if the
// first entry has none and the second is the new game, newGameIndex is 0.
void GamesPromoIcon::Setup(const std::vector<GamesPromoConfig::GameInfo>& list) {
  std::string own = GamesPromoConfig::GameConfig_GetConfigValue
                        ? GamesPromoConfig::GameConfig_GetConfigValue("GameID")
                        : std::string();
  const std::string& newID = GamesPromoConfig::newGameID;
  for (const auto& game : list) {
    TextureWWWDownloader::GetTexture(game.iconFile);  // starts its loading
    if (game.installLink.empty() && game.openLink.empty()) continue;
    games.push_back(game);
    if (!newID.empty() && newID != own && newID == game.ID)
      newGameIndex = static_cast<int>(games.size()) - 1;
    if (!game.newLabel.empty()) newLabel = game.newLabel;
  }
  // ShowIcon gets no index of -2, so no game's dot takes the new-game material; the default
  // picture's dot does instead.
  if (!newLabel.empty()) newGameIndex = -2;  // the label wins over a new game
  bool newLook = newGameIndex >= 0 || !newLabel.empty();
  SetActive(bkgNormal, !newLook);
  SetActive(bkgNewGame, newLook);
  if (TextMesh* t = textNewGame.Get(); t && !newLabel.empty()) {
    t->text = newLabel;
    t->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  // The dots are counted from games and lit by ShowIcon, so this order matters. Index 0 is valid
  // here: a first entry with an openLink was kept above as games[0].
  MakePoints();
  ShowIcon(list.front().openLink.empty() ? -1 : 0);
}

void GamesPromoIcon::MakePoints() {
  GameObject* p0 = point0.Get();
  GameObject* p1 = point1.Get();
  if (!p0 || !p1) return;
  p0->SetActive(true);
  p1->SetActive(true);
  int n = std::min(static_cast<int>(games.size()) + 1, maxPoints);
  Vector3 first = p1->transform()->position();
  float d = p0->transform()->position().x - first.x;
  for (int k = 0; k < n; ++k) {
    GameObject* dot = Instantiate(*p0, p0->transform()->parent());
    // Centres the row on point1: three dots get the offsets -d, 0 and d, four get -1.5d, -0.5d,
    // 0.5d and 1.5d.
    dot->transform()->SetPosition(
        {first.x - (n / 2.0f - 0.5f) * d + static_cast<float>(k) * d, first.y, first.z});
    dot->transform()->localRotation = p0->transform()->localRotation;
    dot->transform()->localScale = p0->transform()->localScale;
    points.push_back(dot);
  }
  p0->SetActive(false);
  p1->SetActive(false);
}

void GamesPromoIcon::ShowIcon(int i) {
  currentIconIndex = i;
  currentIconShowTime = Time::time();
  int n = static_cast<int>(points.size());
  // Dot 0 is the default picture and dot i + 1 is game i. With nine games there are seven dots,
  // and games 5 to 8 all light dot 6.
  for (int k = 0; k < n; ++k) {
    // The last dot stands for every later game.
    bool lit = k == i + 1 || (k == n - 1 && i + 1 >= n);
    bool newLook = i == newGameIndex || (i == -1 && !newLabel.empty());
    const auto& m = !lit      ? pointMaterialNormal
                    : newLook ? pointMaterialNewGame
                              : pointMaterialSelected;
    if (GameObject* dot = points[static_cast<size_t>(k)].Get())
      if (auto* r = dot->GetComponent<Renderer>(); r && m) r->SetSharedMaterial(m);
  }
  // A picture still awaited belongs to the icon shown before and must not land on this one.
  pendingPicture_ = nullptr;
  if (GameObject* icon = iconGame.Get()) {
    icon->SetActive(i >= 0);
    if (i >= 0) {
      auto picture =
          TextureWWWDownloader::GetTexture(games[static_cast<size_t>(i)].iconFile, resourcesFolder);
      if (auto* r = icon->GetComponent<Renderer>())
        r->material()->SetTexture("_MainTex", picture->texture);
      if (!picture->done) pendingPicture_ = picture;
    }
  }
  for (const auto& g : objectsUnderIcon) SetActive(g, i == -1);
}

void GamesPromoIcon::Describe(TypeBuilder<GamesPromoIcon>& t) {
  t.Field("bkgNormal", &GamesPromoIcon::bkgNormal)
      .Field("bkgNewGame", &GamesPromoIcon::bkgNewGame)
      .Field("textNewGame", &GamesPromoIcon::textNewGame)
      .Field("iconGame", &GamesPromoIcon::iconGame)
      .Field("point0", &GamesPromoIcon::point0)
      .Field("point1", &GamesPromoIcon::point1)
      .Field("pointMaterialNormal", &GamesPromoIcon::pointMaterialNormal)
      .Field("pointMaterialSelected", &GamesPromoIcon::pointMaterialSelected)
      .Field("pointMaterialNewGame", &GamesPromoIcon::pointMaterialNewGame)
      .Field("objectsUnderIcon", &GamesPromoIcon::objectsUnderIcon);
}
