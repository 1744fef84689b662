/*
 * Shows one promoted game and cycles its screenshots. Init stores the game, OnEnable resets the
 * page and raises updateGame, and the first LateUpdate that finds both runs Layout once. Update
 * handles the pictures: it waits for the first, shows it, asks for the others, and from then on
 * changes the picture when its time is up and the next one has loaded. Whether screenshotTex is
 * active tells these two phases apart.
 */
#include "services/promo/GamePromoScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "services/content/DownloadedLink.h"
#include "services/content/TextureWWWDownloader.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

namespace {
void SetActive(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
Renderer* RendererOf(GameObject* g) {
  return g ? g->GetComponentInChildren<Renderer>(true) : nullptr;
}
}  // namespace

void GamePromoScreen::OnEnable() {
  lastShowScreenshotTime = 0;
  currScreenshotIndex = 0;
  updateGame = true;
  if (TextMesh* t = title.Get()) t->text.clear();
  if (TextMesh* t = description.Get()) t->text.clear();
  SetActive(screenshotTex, false);
  SetActive(screenshotFrame, true);
  if (!gameInfo) Log::Error("GamePromoScreen - no gameInfo");
}

void GamePromoScreen::OnInstall() {
  if (gameInfo) DownloadedLink::Open(gameInfo->installLink, "GamesPromo: ");
}

void GamePromoScreen::OnLink() {
  if (gameInfo) DownloadedLink::Open(gameInfo->openLink, "GamesPromo: ");
}

void GamePromoScreen::OnNextScreenshot() {
  GameObject* tex = screenshotTex.Get();
  // Puts the start far enough back for Update to move on: at 20 s it becomes 16 s, and at 20.02 s
  // the picture has had more than its 4 s.
  if (tex && tex->activeSelf()) lastShowScreenshotTime = Time::time() - screenshotShowTime;
}

void GamePromoScreen::LateUpdate() {
  // updateGame stays set while there is no game, so Init may come after the page is enabled.
  // Calling Init on a page already laid out does not lay it out again.
  if (!gameInfo || !updateGame) return;
  updateGame = false;
  Layout();
}

void GamePromoScreen::Layout() {
  if (TextMesh* t = title.Get()) {
    t->text = gameInfo->title;
    t->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  TextMesh* desc = description.Get();
  if (desc) {
    desc->text = gameInfo->descr;
    desc->SendMessage("BreakNow");  // wrapped now, so the buttons can go below it
  }
  GameObject* install = buttonInstall.Get();
  if (install && desc) {
    Renderer* dr = RendererOf(desc->gameObject());
    Renderer* br = RendererOf(install);
    if (dr && br) {
      // Example: text ending at y = -3 and a button 1 unit high give half 0.5 and centre -4. If
      // the button's position is 0.2 below its drawn centre, offset is -0.2 and the position
      // becomes -4.2.
      float half = br->bounds().extents.y;
      Vector3 at = install->transform()->position();
      float before = install->transform()->localPosition.y;
      // The button's centre sits its whole height below the text's lower edge.
      float centre = dr->bounds().min().y - 2 * half;
      float offset = at.y - br->bounds().center.y;
      install->transform()->SetPosition({at.x, centre + offset, at.z});
      // The frame moves by the same local distance as the button; a second layout with the same
      // text moves it by 0, so repeated showings do not add up.
      if (GameObject* frame = screenshotFrame.Get())
        frame->transform()->localPosition.y += install->transform()->localPosition.y - before;
    }
  }
  // Hidden only after it is placed, because the link button takes its position either way.
  if (install) install->SetActive(!gameInfo->installLink.empty());
  if (GameObject* link = buttonLink.Get()) {
    if (install) link->transform()->SetPosition(install->transform()->position());
    link->SetActive(!gameInfo->openLink.empty() && gameInfo->openLink != "null");
  }
  if (gameInfo->screensFiles.empty()) {
    SetActive(screenshotTex, false);
    SetActive(screenshotFrame, false);
  }
  if (auto* scroll = gameObject()->GetComponentInChildren<MUI_ClippedScroll>())
    scroll->AutoAdjustToContents(false);
}

// The caller makes sure that there is a game, that `i` is a valid index and that the picture is
// done.
void GamePromoScreen::ShowScreenshot(int i) {
  currScreenshotIndex = i;
  GameObject* tex = screenshotTex.Get();
  if (!tex) return;
  tex->SetActive(true);
  auto shot = TextureWWWDownloader::GetTexture(gameInfo->screensFiles[static_cast<size_t>(i)]);
  if (auto* r = tex->GetComponent<Renderer>()) r->material()->SetTexture("_MainTex", shot->texture);
}

void GamePromoScreen::Update() {
  // Polled before the early returns, so the list's download goes on even when this page has no
  // game.
  GamesPromoConfig::StepDownload();
  GameObject* tex = screenshotTex.Get();
  if (!gameInfo || !tex || gameInfo->screensFiles.empty()) return;
  const auto& shots = gameInfo->screensFiles;
  if (!tex->activeSelf()) {
    if (!TextureWWWDownloader::GetTexture(shots[0])->done) return;
    ShowScreenshot(0);
    for (const auto& s : shots) TextureWWWDownloader::GetTexture(s);  // all start loading
    return;
  }
  float now = Time::time();
  if (lastShowScreenshotTime == 0) lastShowScreenshotTime = now;
  if (now - lastShowScreenshotTime <= screenshotShowTime) return;
  // Wraps round: with three pictures, index 2 gives 3 % 3 = 0. While the next picture is not
  // loaded the current one stays, and each frame asks again.
  int next = (currScreenshotIndex + 1) % static_cast<int>(shots.size());
  if (!TextureWWWDownloader::GetTexture(shots[static_cast<size_t>(next)])->done) return;
  ShowScreenshot(next);
  lastShowScreenshotTime = now;
}

void GamePromoScreen::Describe(TypeBuilder<GamePromoScreen>& t) {
  t.Field("title", &GamePromoScreen::title)
      .Field("description", &GamePromoScreen::description)
      .Field("screenshotTex", &GamePromoScreen::screenshotTex)
      .Field("screenshotFrame", &GamePromoScreen::screenshotFrame)
      .Field("buttonInstall", &GamePromoScreen::buttonInstall)
      .Field("buttonLink", &GamePromoScreen::buttonLink)
      .Message("OnInstall", &GamePromoScreen::OnInstall)
      .Message("OnLink", &GamePromoScreen::OnLink)
      .Message("OnNextScreenshot", &GamePromoScreen::OnNextScreenshot);
}
