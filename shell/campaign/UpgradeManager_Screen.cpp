// The upgrade screen of UpgradeManager: its buttons, links, buy dialog and the panel
// inside a battle.
#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Button.h"
#include "shell/widgets/Format.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {
// Ids whose label or description is a shared key followed by the id's own figure.
struct Suffixed {
  // ids and suffixes run in parallel: suffixes[k] belongs to ids[k], so both lists of a row need
  // the same length.
  std::vector<int> ids;
  const char* key;
  std::vector<const char*> suffixes;  // in id order
};

// Built on the first call and kept. Id 36 is third in its row, so its label is the text of
// "tGDam50" followed by " 700".
const std::vector<Suffixed>& NameTable() {
  static const std::vector<Suffixed> t = {
      {{5, 6, 7, 8, 9}, "tTeamSize", {" 4", " 5", " 6", " 8", " 32"}},
      {{33, 34, 36, 37, 159, 160}, "tGDam50", {" 300", " 400", " 700", " 1200", " 2000", " 3000"}},
      {{121, 122, 123, 124}, "tGDam50", {" 500", " 800", " 1300", " 2000"}},
      {{45, 46, 47}, "tuHealPrice", {" -20%", " -40%", " -60%"}},
      {{48, 49, 50}, "tuAirstrikeDamage", {" 1000", " 1500", " 2000"}},
      {{146, 147}, "tuSlotUpgrade", {" 2", " 3"}},
      {{205, 206, 228, 229}, "tuIncreaseHP", {" +50%", " +100%", " +120%", " +150%"}},
      {{218, 219, 220, 221}, "tuExtraCash", {" +500$", " +1,000$", " +1,500$", " +2,000$"}},
      {{222, 223, 224}, "tuEndBonus", {" 20%", " 30%", " 40%"}},
      {{225, 226, 227}, "tuBullets", {" 1", " 2", " 3"}},
  };
  return t;
}

// Looked up apart from NameTable and grouped differently: id 160 stands with 121 to 124 here. A
// new id needs its own place in each table.
const std::vector<Suffixed>& DescriptionTable() {
  static const std::vector<Suffixed> t = {
      {{5, 6, 7, 8, 9}, "tTeamSizeD", {" 4", " 5", " 6", " 8", " 32"}},
      {{33, 34, 36, 37, 159}, "tGDam50D", {" 300", " 400", " 700", " 1200", " 2000"}},
      {{121, 122, 123, 124, 160},
       "tuDynamiteDamD",
       {" 500.", " 800.", " 1300.", " 2000.", " 3000."}},
      {{45, 46, 47}, "tuHealPriceD", {" 20%", " 40%", " 60%"}},
      {{48, 49, 50}, "tuAirstrikeDamageD", {" 1000", " 1500", " 2000"}},
      {{146, 147}, "tuSlotUpgradeD", {" 2", " 3"}},
      {{205, 206, 228, 229}, "tuIncreaseHPD", {" 50%", " 100%", " 120%", " 150%"}},
      {{218, 219, 220, 221}, "tuExtraCashD", {" 500$", " 1,000$", " 1,500$", " 2,000$"}},
      {{222, 223, 224}, "tuEndBonusD", {" 20%", " 30%", " 40%"}},
      {{225, 226, 227}, "tuBulletsD", {" 1", " 2", " 3"}},
  };
  return t;
}

// The first row holding the id wins. nullopt tells the caller to fall back on the record's own
// uName key.
std::optional<std::string> SuffixedText(const std::vector<Suffixed>& table, int id) {
  for (const Suffixed& row : table)
    for (size_t k = 0; k < row.ids.size(); ++k)
      if (row.ids[k] == id) return Trl::Get(row.key) + row.suffixes[k];
  return std::nullopt;
}

// Looks at direct children only and returns the first match, or null when none has the name.
GameObject* Child(GameObject* go, std::string_view name) {
  for (Transform* c : go->transform()->children())
    if (c->gameObject()->name == name) return c->gameObject();
  return nullptr;
}

// A null target drops the message, so StartDialogU needs no check before each send when the scene
// has no dialog.
void Send(GameObject* target, std::string_view message, const Value& arg = {}) {
  if (target) target->SendMessage(message, arg);
}

// A copy of a marker template on an upgrade object, hidden until the refresh shows it.
GameObject* Marker(const std::shared_ptr<Template>& tmpl, GameObject* on, float scale) {
  // A marker the scene leaves unset gives null; UpdateButtons tests each marker before it switches
  // it.
  if (!tmpl) return nullptr;
  GameObject* copy = Instantiate(*tmpl, on->transform());
  if (!copy) return nullptr;
  copy->transform()->localPosition = {};
  copy->transform()->localRotation = Quaternion();
  copy->transform()->localScale = Vector3{scale, scale, scale};
  copy->SetActive(false);
  return copy;
}
}  // namespace

// Init must come first, because it fills the lists the refresh walks. The refresh is then sent by
// name as well, and no receiver is demanded for it.
void UpgradeManager::Start() {
  Init();
  SendMessage("UpdateButtons", {}, SendMessageOptions::DontRequireReceiver);
  PrintCash();
}

// upgrade, buttonGO and button share one index, so both button lists are emptied and refilled in
// record order. Calling this again without fresh scene objects would add further locks, markers
// and links, as the earlier ones are not removed.
void UpgradeManager::Init() {
  CollectRecords();
  buttonGO.clear();
  button.clear();
  for (size_t i = 0; i < upgrade.size(); ++i) SetUpButton(upgrade[i]->gameObject());
  // A second pass, since a prerequisite may stand later in the list than the record that needs it,
  // and PlaceLink reads the buttons of both.
  for (size_t i = 0; i < upgrade.size(); ++i)
    if (int prev = GetPrevIndex(static_cast<int>(i)); prev >= 0)
      PlaceLink(i, static_cast<size_t>(prev));
  UpdateButtons();

  if (Log::isDebugBuild) {
    std::set<int> used;
    for (const auto& r : upgrade)
      if (r && r->uIndex >= 0) used.insert(r->uIndex);
    // The first free id is the highest used plus one, and gaps below it are listed separately:
    // with ids 0, 1 and 3 in use, first is 4 and the loop reports 2. Shop items have negative ids
    // and are left out.
    int first = used.empty() ? 0 : *used.rbegin() + 1;
    Log::Debug("First free upgrade index: " + std::to_string(first));
    Log::Debug("Free indexes: ");
    for (int id = 0; id < first; ++id)
      if (!used.contains(id)) Log::Debug("Free upgrade index:" + std::to_string(id));
  }
}

// Prepares one scene object as a button and appends it to both lists. Init relies on exactly one
// entry per call, in record order.
void UpgradeManager::SetUpButton(GameObject* go) {
  Transform* t = go->transform();
  t->localPosition.z = 0;
  t->localScale = uScale;

  auto* b = go->GetComponent<Button>();
  // A button already placed in the scene is kept with its settings; one is added only where it is
  // missing.
  if (!b) b = go->AddComponent<Button>();
  if (GameObject* caption = Child(go, "Text")) {
    if (auto* text = caption->GetComponent<TextMesh>()) {
      b->textMesh = text;
      text->anchor = TextAnchor::MiddleCenter;
      text->alignment = TextAlignment::Center;
    }
    caption->transform()->localScale.x = 0.9f;
    caption->transform()->localPosition = {0, -0.49f, 0};
  }
  if (lockGO) {
    Vector3 at = t->position();
    // A small step in depth keeps the lock out of the button's own plane. The lock is placed by
    // world position first and parented afterwards, unlike the markers, which are placed in local
    // space.
    at.z -= 0.001f;
    if (GameObject* lock = Instantiate(*lockGO, at, Quaternion())) {
      lock->transform()->SetParent(t);
      lock->SetActive(false);
      b->lockGO = lock;
    }
  }
  // The default pair holds for difficulties above 0. The premium shop is tested first, so its grey
  // wins whatever the difficulty is. The disabled colour differs from the enabled one only in its
  // alpha.
  Color on{0.8f, 0.6f, 0.4f, 1}, off{0.8f, 0.6f, 0.4f, 0.6f};
  if (isPremiumShop) {
    on = {0.8f, 0.8f, 0.8f, 1};
    off = {0.8f, 0.8f, 0.8f, 0.4f};
  } else if (MissionManager::difficulty <= 0) {
    on = {0.3f, 0.6f, 0.5f, 1};
    off = {0.3f, 0.6f, 0.5f, 0.4f};
  }
  b->colorEnable = on;
  b->colorDisable = off;
  // The caption takes its colour here from the button's present state, without waiting for the
  // next Enable or Disable.
  if (TextMesh* text = b->textMesh.Get()) text->color = b->enable ? on : off;
  // Marker scales are relative to the button: with uScale at 0.8 the glow comes to 0.8 * 1.14 =
  // 0.912 in the parent's units, slightly larger than the button itself.
  b->glow = Marker(glow, go, 1.14f);
  b->upgraded = Marker(upgraded, go, 1.13f);

  buttonGO.emplace_back(go);
  button.emplace_back(b);
}

// Sets the link at the midpoint of the two buttons: for positions (0, 0) and (2, 4) that is (1,
// 2). Both indexes must already have an entry in buttonGO.
void UpgradeManager::PlaceLink(size_t i, size_t prev) {
  if (!link) return;
  Transform* a = buttonGO[i]->transform();
  Transform* p = buttonGO[prev]->transform();
  Vector3 mid = (a->position() + p->position()) * 0.5f;
  GameObject* copy = Instantiate(*link, mid, p->rotation());
  if (!copy) return;
  Transform* t = copy->transform();
  t->localScale.z *= 0.5f;
  // Its flat side toward the screen, whichever way the two lie.
  t->LookAt(p->position(), p->rotation() * Vector3{0, 0, -1});
  // The depth is fixed only after LookAt, so the direction is taken from the true midpoint; moving
  // the link first would tilt it.
  Vector3 at = t->position();
  at.z = 0.03f;
  t->SetPosition(at);
  // The link becomes a sibling of the button, not its child, so it does not take on uScale or the
  // button's active state.
  t->SetParent(a->parent());
}

// Turns an id into a list index: with uPrev 5 and the record of id 5 at index 2, the result is 2.
// Should two records share an id, the first is taken. For Init, -1 just means that no link is
// drawn.
int UpgradeManager::GetPrevIndex(int k) const {
  const UpgradeSetup* r = Record(k);
  if (!r || r->uPrev < 0) return -1;
  for (size_t j = 0; j < upgrade.size(); ++j)
    if (const UpgradeSetup* o = upgrade[j].Get(); o && o->uIndex == r->uPrev)
      return static_cast<int>(j);
  return -1;
}

int UpgradeManager::ShownPrice(int i) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return 0;
  // An item the shop does not know counts as nothing to pay, which also keeps the buy button out
  // of the dialog.
  if (r->IsShopItem())
    return ShopManagerBase::GetSkuItem(r->premium_sku)
               ? ShopManagerBase::GetSkuInappsForGoldPrice(r->premium_sku)
               : 0;
  if (r->uPrice <= 0) return 0;
  // The fraction is dropped, not rounded: 999 at a factor of 0.8 is 799.2 and shows as 799. A
  // factor that gives infinity or NaN is caught before the cast, because converting such a value
  // to an integer is undefined.
  float p = Price(i);
  return std::isfinite(p) ? Num::SaturateToInt(static_cast<int64_t>(p)) : 0;
}

// Recomputes every button from the current store, so it can be run again after any purchase. It
// changes no ownership itself.
void UpgradeManager::UpdateButtons() {
  for (size_t k = 0; k < button.size() && k < upgrade.size(); ++k) {
    Button* b = button[k].Get();
    if (!b) continue;
    int i = static_cast<int>(k);
    std::string caption = GetUpgradeName(i);
    // Both markers are cleared first, so a state left from the previous refresh cannot linger.
    if (GameObject* g = b->glow.Get()) g->SetActive(false);
    if (GameObject* u = b->upgraded.Get()) u->SetActive(false);
    bool owned = Upgraded(i);
    if (owned) {
      if (GameObject* u = b->upgraded.Get()) u->SetActive(true);
    } else if (int price = ShownPrice(i); price > 0) {
      caption += "\n " + Format::Cash(price);
    }
    bool can = CanUpgrade(i);
    if (GameObject* g = b->glow.Get()) g->SetActive(can && !owned);
    // An owned record stays enabled although there is nothing left to buy, so its description can
    // still be opened.
    if (can || owned)
      b->Enable();
    else
      b->Disable();
    // The caption is already translated and may carry a price, so it must not be looked up as a
    // key again.
    b->SetTextNoTranslate(caption);
    // The button hands back the record's index, not its upgrade id; StartDialogU expects the
    // index.
    b->SetParentFunParam(gameObject(), "StartDialogU", i);
  }
}

std::string UpgradeManager::GetUpgradeName(int i) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return {};
  // Shop items skip the table and use their own uName key, as their negative ids name no upgrade.
  if (!r->IsShopItem())
    if (auto s = SuffixedText(NameTable(), r->uIndex)) return *s;
  return Trl::Get(r->uName);
}

std::string UpgradeManager::GetUpgradeDescr(int i) const {
  const UpgradeSetup* r = Record(i);
  if (!r) return {};
  if (r->IsShopItem()) return ShopManagerBase::GetSkuDescription(r->premium_sku);
  if (auto s = SuffixedText(DescriptionTable(), r->uIndex)) return *s;
  // Without a table row the description key is the label key plus "D": "name" gives "nameD".
  return Trl::Get(r->uName + "D");
}

// Fills and opens the dialog for one record. The index is checked before anything is hidden, so a
// bad one leaves the screen as it was.
void UpgradeManager::StartDialogU(int i) {
  const UpgradeSetup* r = Record(i);
  if (!r) {
    Log::Error("UpgradeManager: no upgrade record " + std::to_string(i));
    return;
  }
  if (GameObject* h = objectToHide.Get()) h->SetActive(false);
  GameObject* dialog = dialogGO.Get();
  if (dialog) dialog->SetActive(true);

  // The pair "\r\n" goes first, so that it becomes one space; replacing "\n" first would leave a
  // stray "\r". The blank line before the fee is added afterwards and therefore survives.
  std::string text = Str::Replace(Str::Replace(GetUpgradeDescr(i), "\r\n", " "), "\n", " ");
  bool owned = Upgraded(i);
  int price = ShownPrice(i);
  if (!r->IsShopItem() && !owned && r->uPrice > 0) {
    std::string fee = Format::Cash(price);
    // Shows the sum behind the fee: a price of 1000 reads as 1000 - 20% = 800, with each amount in
    // cash format. The 20% is fixed text that matches cheapPriceMul of 0.8, so the two have to
    // change together.
    if (SaveWrapper::HasKey(SaveKeys::shopCheapUpgrades))
      fee = Format::Cash(r->uPrice) + " - 20% = " + fee;
    text += "\n\n" + Trl::Get("tActivationFee") + ":  " + fee;
  } else if (r->IsShopItem() && CanUpgrade(i) && price > 0) {
    // What the shop charges, so the player reads the price before buying.
    text += "\n\n" + Trl::Get("tActivationFee") + ":  " + Format::Cash(price);
  }

  // Remembered for the buy button, which sends "Upgrade" without naming a record.
  numToUpgrade = i;
  Send(dialog, "SetText0", GetUpgradeName(i));
  Send(dialog, "SetText1", text);
  if (auto* renderer = r->gameObject()->GetComponent<Renderer>())
    if (auto m = renderer->sharedMaterial()) Send(dialog, "SetPictureMaterial", m);

  // The dialog is reused between records, so both buttons are hidden first; at most one of them is
  // shown again below.
  Send(dialog, "HideButton", 0);
  Send(dialog, "HideButton", 1);
  if (price <= 0) return;
  // Cash equal to the price is enough. With too little cash, button 0 appears only for an upgrade
  // not yet owned, and only where the platform has an in-app shop; a shop item then shows no
  // button.
  if (static_cast<int64_t>(price) > SaveWrapper::GetInt(SaveKeys::Cash)) {
    if (!r->IsShopItem() && !owned && !Platform::noIAPshop) Send(dialog, "ShowButton", 0);
  } else if (CanUpgrade(i)) {
    Send(dialog, "ShowButton", 1);
  }
}

// Decides by the open record which purchase path runs; anything that is not a shop item goes on to
// Upgrade(int).
void UpgradeManager::Upgrade() {
  const UpgradeSetup* r = Record(numToUpgrade);
  if (r && r->IsShopItem())
    BuyShopItem(numToUpgrade);
  else
    Upgrade(numToUpgrade);
}

void UpgradeManager::BuyShopItem(int i) {
  const UpgradeSetup* r = Record(i);
  // Tested again at the moment of buying, since the message can arrive without the dialog having
  // offered the button.
  if (!r || !r->IsShopItem() || !CanUpgrade(i)) return;
  // The callback may come after this component is destroyed, so it holds a Ref that can be tested
  // rather than a bare pointer. It refreshes whatever outcome is reported.
  Ref<UpgradeManager> self(this);
  ShopManagerBase::BuySku(r->premium_sku, false, false, [self](const std::string&, bool) {
    UpgradeManager* m = self.Get();
    if (!m) return;  // the screen is gone
    // Cheaper upgrades bought here lower every price shown from now on.
    m->RefreshPriceMul();
    m->SendMessage("UpdateButtons", {}, SendMessageOptions::DontRequireReceiver);
  });
}

// Leaves the text alone when the scene has no such label or no battle is running.
void UpgradeManager::PrintCash() {
  TextMesh* t = ingameCash.Get();
  if (!t || !battleCash) return;
  std::optional<int> mission = battleCash();
  if (!mission) return;
  t->text = Trl::Get("tCashInMissionLabel") + " " + Format::Cash(*mission) + "    " +
            Trl::Get("tCashForUpgradesLabel") + " " +
            Format::Cash(SaveWrapper::GetInt(SaveKeys::Cash));
}

// Inside a battle the panel stops the game while it shows.
void UpgradeManager::OnEnable() {
  if (!battleCash || !battleCash()) return;
  // A game already at scale 0 was stopped by something else. Nothing is recorded then, so closing
  // the panel does not set it going.
  if (Time::timeScale() > 0) {
    timeScalePrev = Time::timeScale();
    Time::SetTimeScale(0);
    stoppedTime = true;
  }
  PrintCash();
}

void UpgradeManager::OnDisable() {
  if (!stoppedTime) return;
  // Restores the saved speed, not a fixed 1: a battle running at 2 goes back to 2. Clearing the
  // flag keeps a later disable from overwriting the time scale.
  stoppedTime = false;
  Time::SetTimeScale(timeScalePrev);
}

// These strings are the contract with the scene and with messages: UpdateButtons wires each button
// to "StartDialogU" by name, so renaming one here breaks the call without a compile error.
void UpgradeManager::Describe(TypeBuilder<UpgradeManager>& t) {
  t.Field("dialogGO", &UpgradeManager::dialogGO)
      .Field("objectToHide", &UpgradeManager::objectToHide)
      .Field("glow", &UpgradeManager::glow)
      .Field("lockGO", &UpgradeManager::lockGO)
      .Field("upgraded", &UpgradeManager::upgraded)
      .Field("link", &UpgradeManager::link)
      .Field("ingameCash", &UpgradeManager::ingameCash)
      .Field("isPremiumShop", &UpgradeManager::isPremiumShop)
      .Field("uScale", &UpgradeManager::uScale)
      .Message("Init", &UpgradeManager::Init)
      .Message("UpdateButtons", &UpgradeManager::UpdateButtons)
      .Message("StartDialogU", &UpgradeManager::StartDialogU)
      .Message("PrintCash", &UpgradeManager::PrintCash)
      // The buy button sends "Upgrade" without an argument (the open dialog's record); a
      // button may also name the record.
      .MessageFn("Upgrade",
                 [](UpgradeManager& m, const Value& v) {
                   // An argument that is an int is taken as a record index; anything else falls
                   // back to the open dialog's record.
                   if (auto i = v.As<int>())
                     m.Upgrade(*i);
                   else
                     m.Upgrade();
                 })
      .Message("ClearUpgrades", &UpgradeManager::ClearUpgrades)
      .Message("DeactivateAllUpdates", &UpgradeManager::DeactivateAllUpdates)
      .Message("ActivateAllUpdates", &UpgradeManager::ActivateAllUpdates);
}
