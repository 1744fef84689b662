/*
 * Builds the offer scene's buttons from the wall's slots and carries out their taps. Build makes
 * one copy of the template per offer that is not closed and gives it a message name and the slot
 * index to send back; Install and GetReward look the slot up again by that index. Neither changes
 * the buttons: both reload the scene, and the next Build shows the new state.
 */
#include "services/offerwall/OfferWallBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "services/content/DownloadedLink.h"
#include "services/offerwall/OfferWall.h"
#include "shell/campaign/MissionManager.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/Format.h"
#include "toolkit/MUI_Input.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
constexpr const char* kSceneName = "OfferWall";

GameObject* Child(GameObject* parent, std::string_view name) {
  Transform* t = parent->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void OfferWallBuilder::AddDebug(const std::string& line) {
  if (TextMesh* t = debug.Get()) t->text += line;
}

void OfferWallBuilder::Start() { StartCoroutine(Build()); }

Task OfferWallBuilder::Build() {
  if (TextMesh* t = debug.Get()) t->text = "start";
  SendMessage("FadeIn", 1, SendMessageOptions::DontRequireReceiver);
  GameObject* a = anchor.Get();
  if (a) a->transform()->localScale = Vector3::one();
  // One entry per slot, so button[i] belongs to slot i and stays null when the slot is skipped.
  // The max keeps a negative count from turning into a huge size_t.
  button.assign(static_cast<size_t>(std::max(OfferWall::offersCount, 0)), nullptr);
  co_await WaitForSeconds(0.1f);

  float y = 0;
  for (size_t i = 0; i < button.size(); ++i) {
    int index = static_cast<int>(i);
    AddDebug("\n GetOffer: " + std::to_string(index));
    Offer* o = OfferWall::GetOffer(index);
    if (o && !o->ID.empty()) AddDebug("    [" + o->ID + "]  " + std::to_string(o->ID.size()));
    // A free slot is closed by default, so it is skipped here too. y does not grow for a skipped
    // slot: with only slots 0 and 2 shown, they sit 0 and 5.5 units below the anchor, without a
    // gap.
    if (!o || o->state == OfferState::closed || !buttonTemplate || !a) continue;

    Vector3 at = a->transform()->position();
    GameObject* copy = Instantiate(*buttonTemplate, {at.x, at.y - y, 0}, Quaternion::identity());
    y += buttonStep;
    bool open = o->state == OfferState::open;
    if (GameObject* d = Child(copy, "Description"))
      if (auto* text = d->GetComponent<TextMesh>())
        text->text = o->name + "\n\n" +
                     (open ? Trl::Get("tInstallAndGet") + " " + Format::Cash(o->reward)
                           : Format::Cash(o->reward) + " " + Trl::Get("tReadyToGet"));
    if (GameObject* b = Child(copy, "Button")) {
      if (auto* btn = b->GetComponent<::Button>()) {
        // These names must match the messages registered in Describe.
        btn->SetParentFunParam(gameObject(), open ? "Install" : "GetReward", index);
        btn->SetText(open ? "tInstall" : "tGetReward");
      }
      b->SendMessage(open ? "StopPulse" : "StartPulse");
    }
    if (GameObject* icon = Child(copy, "Icon"))
      if (auto* r = icon->GetComponent<Renderer>()) r->material()->SetTexture("_MainTex", o->icon);
    copy->transform()->SetParent(a->transform());
    button[i] = copy;
    // The offer is fetched anew after each wait, so a list that arrives in the meantime leaves no
    // old pointer in use.
    co_await NextFrame();
  }
  // Sent only once the last copy is parented, so the receiver finds all buttons in place.
  if (a) a->SendMessage("UpdateScale");
}

Task OfferWallBuilder::Install(int i) {
  Offer* o = OfferWall::GetOffer(i);
  if (!o || o->state != OfferState::open) co_return;
  if (!(Platform::linuxStandalone && Platform::steam)) DownloadedLink::Open(o->url, "Offer: ");
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene(kSceneName);
}

Task OfferWallBuilder::GetReward(int i) {
  Offer* o = OfferWall::GetOffer(i);
  if (!o || o->state != OfferState::rewardReady) co_return;
  // CloseOffer leaves the state closed, so a second tap within the half second returns at the
  // check above.
  OfferWall::CloseOffer(o);
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene(kSceneName);
}

void OfferWallBuilder::Update() {
  if (MUI_Input::backKeyCode != KeyCode::None && Input::GetKey(MUI_Input::backKeyCode)) Back();
}

void OfferWallBuilder::Back() {
  // The key may be down for several frames, and each of them calls Back; only the first may start
  // Ending.
  if (ending) return;
  ending = true;
  StartCoroutine(Ending());
}

Task OfferWallBuilder::Ending() {
  SendMessage("FadeOut", 0.55f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.5f);
  SceneManager::LoadScene(MissionManager::difficulty <= 0 ? "menu" : "menuGold");
}

void OfferWallBuilder::Describe(TypeBuilder<OfferWallBuilder>& t) {
  t.Field("anchor", &OfferWallBuilder::anchor)
      .Field("buttonTemplate", &OfferWallBuilder::buttonTemplate)
      .Field("debug", &OfferWallBuilder::debug)
      .Field("button", &OfferWallBuilder::button)
      .Field("ending", &OfferWallBuilder::ending)
      .Message("Install", &OfferWallBuilder::Install)
      .Message("GetReward", &OfferWallBuilder::GetReward)
      .Message("Back", &OfferWallBuilder::Back);
}
