/*
 * Turns the upgrade ids the player owns into the figures and switches a battle runs on. Most
 * readers pass a list of id and value pairs to FirstOwned, which asks UpgradeManager::Has for one
 * id after another and stops at the first hit; the plain yes or no readers ask Has directly. No
 * result is kept here, so a purchase counts from the next call on. The table behind Rows and Find
 * describes the same effects in words, but the readers don't consult it: a changed figure has to
 * be entered in both places.
 */
#include "shell/campaign/UpgradeEffects.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeManager.h"

namespace {
bool Has(int n) { return UpgradeManager::Has(n); }

// The value of the first owned id, strongest listed first; `otherwise` without any.
template <class T>
T FirstOwned(std::initializer_list<std::pair<int, T>> byId, T otherwise) {
  // The order of the list alone decides, as neither ids nor values are compared. A new id must
  // therefore be placed by its strength: put behind a weaker one, it would have no effect for a
  // player who owns both.
  for (const auto& [id, v] : byId)
    if (Has(id)) return v;
  return otherwise;
}

// Indexed by unit type, so the position of an entry carries its meaning and inserting one in the
// middle would shift the later types. Type 3, for example, needs id 14 and type 19 needs id 231.
// The entries of -1, at types 0 and 18, mark units that need no upgrade.
constexpr std::array<int, 32> recruitIds = {-1,  10,  12,  14,  11,  13,  81,  84,  87,  18,  19,
                                            148, 149, 150, 151, 155, 28,  29,  -1,  231, 230, 232,
                                            238, 239, 240, 241, 242, 243, 401, 402, 403, 404};
}  // namespace

// The table is built on the first call and lives until the program ends, so the reference returned
// here and the row pointers from Find stay valid. The ids within a row follow the order of the
// figures in its text, which is not always the order of the ids.
const std::vector<UpgradeEffects::Row>& UpgradeEffects::Rows() {
  static const std::vector<Row> rows = {
      {{1, 2, 3, 4}, "battle start cash 300, 400, 600, 1000 (default 200)", "StartCashUpgraded"},
      {{218, 219, 220, 221}, "start cash +500, +1000, +1500, +2000 on top", "StartCashExtra"},
      {{5, 6, 7, 8, 9}, "team size 4, 5, 6, 8, 32 (mode 2 is always 3)", "MaxTeamSize"},
      {{10, 12, 14, 11, 13, 81, 84, 87, 18, 19, 148, 149, 150, 151, 155, 28, 29},
       "unlock recruit buttons 1 to 17 in this order",
       "RecruitUnlocked"},
      {{231, 230, 232, 238, 239}, "unlock recruit buttons 19 to 23", "RecruitUnlocked"},
      {{240, 241, 242, 243},
       "unlock the four commanders, recruit buttons 24 to 27",
       "RecruitUnlocked"},
      {{401, 402, 403, 404}, "unlock the four heroes, recruit buttons 28 to 31", "RecruitUnlocked"},
      {{15, 16}, "a soldier carrying grenades gets 1 or 2 more", "ExtraGrenades"},
      {{25, 120},
       "each adds 1 dynamite to a soldier carrying dynamite (they add)",
       "ExtraDynamite"},
      {{20}, "chainsaw range 3 (default 2.2)", "RangeChainsaw"},
      {{21, 22, 23, 24}, "kill bounty factor 1.1, 1.2, 1.35, 1.5", "ZombieCashMul"},
      {{91, 92, 93}, "credit line 500, 1000, 2000 (default 0)", "Debet"},
      {{30}, "spot protection offered", "SpotUpgradeProtect"},
      {{146, 147}, "spots can be upgraded to level 2, 3 (default 1)", "SpotUpgradeLevel"},
      {{162, 163},
       "spot upgrade to level 2 costs 1000, to level 3 costs 2000",
       "SpotUpgrade2Price, SpotUpgrade3Price"},
      {{200}, "moving a unit to another spot offered", "MoveSpotAvailable"},
      {{208, 209}, "moving costs 600, 300 (default 1000)", "MoveSpotPrice"},
      {{201, 202},
       "highest game speed step 5 or 6 (default 4); speed label 4 or 5 (default 3)",
       "MaxTimeScaleI, SpeedLabelLastStep"},
      {{203, 204, 207},
       "drones 1 (also shows the drone button), 2, 3",
       "DroneButtonShown, MaxDroneNum"},
      {{215, 216, 217}, "drone price 3600, 3200, 2800 (default 4000)", "DronePrice"},
      {{210}, "drone fires rockets", "DroneRockets"},
      {{211, 212}, "drone rocket damage 2000, 3000 (default 1000)", "DroneRocketDamage"},
      {{213, 214}, "drone gun damage 1500, 2000 (default 1000)", "DroneGunDamage"},
      {{26, 27, 167, 168}, "dynamite from the supply box +3, +4, +1, +2", "BoxDynamite"},
      {{73, 74}, "grenades from the supply box +3, +5 (default +2)", "BoxGrenades"},
      {{82, 83}, "molotovs from the supply box +3, +5", "BoxMolotovs"},
      {{31, 32, 35}, "soldier maximum level 2, 3, 4", "SoldierMaxLevel"},
      {{130, 131, 132, 133},
       "soldier regeneration 1, 2, 3, 5 % of maximum HP per second",
       "Regenerate"},
      {{164, 165, 166}, "rifle grenade damage factor 2.5, 3, 4", "M16grenadeMul"},
      {{205, 206, 228, 229}, "soldier hit points times 1.5, 2, 2.2, 2.5", "SoldierHPMul"},
      {{41, 42, 43, 44},
       "unit upgrade price 90, 80, 70, 60 %; sell value times 0.9 .. 0.6",
       "UpgradePricePercent, SellPriceMul"},
      {{169}, "unit upgrade price 50 % (tested before 41-44)", "UpgradePricePercent"},
      {{45, 46, 47}, "heal price factor 0.4, 0.3, 0.2 (default 0.5)", "HealPriceFactor"},
      {{233, 234}, "freeze time 7, 10 s (default 4)", "FreezeTime"},
      {{236, 237}, "freeze range 2, 3 (default 0)", "FreezeRange"},
      {{33, 34, 36, 37, 159},
       "hand grenade damage 300, 400, 700, 1200, 2000 (default 200)",
       "HandGrenadeDamage"},
      {{121, 122, 123, 124, 160},
       "dynamite damage 500, 800, 1300, 2000, 3000 (default 300)",
       "DynamiteDamage"},
      {{48, 49, 50}, "airstrike bomb damage 1000, 1500, 2000 (default 500)", "AirstrikeBombDamage"},
      {{51, 52, 53, 54, 158, 161}, "gun damage factor 1.1, 1.2, 1.35, 1.5, 1.7, 2", "DamMul"},
      {{61, 62, 63, 64}, "gun range +1, +2, +3, +4", "RangeAdd"},
      {{225, 226, 227}, "magazine rounds +1, +2, +3", "MagazineAdd"},
      {{156, 157}, "molotov fire lasts 30, 45 s (default 20)", "MolotovFireTime"},
      {{38}, "sentry gun auto-aim upgrade offered", "SentryAutoAimOffered"},
      {{39, 86}, "sentry gun damage factor 2, 1.5 (39 wins)", "SentryDamageMul"},
      {{40}, "sentry gun turning speed doubled", "SentryFastTurn"},
      {{85}, "sentry gun shots pierce", "SentryPiercing"},
      {{152, 153, 154},
       "tesla chain hits 3, 4, 5, chain range +0.5, +1, +2 (default 2 hits)",
       "TeslaHits, TeslaRangePlus"},
      {{140}, "the APC can be operated", "CanOperateAPC"},
      {{141, 142}, "APC price 1800, 1500 (default 2000)", "APCPrice"},
      {{143, 144}, "APC damage 650, 850", "APCDamage"},
      {{145}, "APC speed times 1.3", "APCSpeedMul"},
      {{111},
       "the bulldozer can be operated, price 2000 (else 100000)",
       "CanOperateBulldozer, BulldozerPrice"},
      {{112, 113},
       "bulldozer price 1500, 1000 and speed times 1.2, 1.3",
       "BulldozerPrice, BulldozerSpeedMul"},
      {{101}, "airstrike button offered, price 500", "AirstrikeOffered, AirstrikePrice"},
      {{102, 103, 104}, "airstrike price 400, 300, 200", "AirstrikePrice"},
      {{71, 72}, "supply box every 180, 120 s (default 240)", "SupplyBoxInterval"},
      {{222, 223, 224}, "victory bonus 20, 30, 40 % (default 10 %)", "VictoryBonusPercent"},
      {{110}, "no full-screen ads", "NoFullScreenAds"},
      {{170}, "no banner ads", "NoBannerAds"},
  };
  return rows;
}

// Walks the rows in order and returns the first that lists n. Both 25 and 120 lead to the same
// dynamite row, so the result names the family and not the single step.
const UpgradeEffects::Row* UpgradeEffects::Find(int n) {
  for (const Row& r : Rows())
    for (int id : r.ids)
      if (id == n) return &r;
  return nullptr;
}

// The amounts replace each other: with ids 1 and 3 owned the result is 600, not 900. Id 4 alone
// gives the full 1000, as the lower ids are not required here.
int UpgradeEffects::StartCashUpgraded() {
  return FirstOwned<int>({{4, 1000}, {3, 600}, {2, 400}, {1, 300}}, 200);
}
// A separate family from StartCashUpgraded, so one id of each can count at once: ids 4 and 221
// give 1000 there and 2000 here.
int UpgradeEffects::StartCashExtra() {
  return FirstOwned<int>({{221, 2000}, {220, 1500}, {219, 1000}, {218, 500}}, 0);
}
// The mode is tested before any id, so in mode 2 even id 9 with its 32 places yields 3. In the
// other modes 3 is also the size without an upgrade.
int UpgradeEffects::MaxTeamSize() {
  if (MissionManager::difficulty == 2) return 3;
  return FirstOwned<int>({{9, 32}, {8, 8}, {7, 6}, {6, 5}, {5, 4}}, 3);
}
float UpgradeEffects::ZombieCashMul() {
  return FirstOwned<float>({{24, 1.5f}, {23, 1.35f}, {22, 1.2f}, {21, 1.1f}}, 1.0f);
}
int UpgradeEffects::Debet() { return FirstOwned<int>({{93, 2000}, {92, 1000}, {91, 500}}, 0); }
bool UpgradeEffects::SpotUpgradeProtect() { return Has(30); }
int UpgradeEffects::SpotUpgradeLevel() { return FirstOwned<int>({{147, 3}, {146, 2}}, 1); }
// The upgrade sets a fixed price and does not take the lower of the two: with id 162 a scene price
// of 800 would become 1000. SpotUpgrade3Price works alike with id 163 and 2000.
int UpgradeEffects::SpotUpgrade2Price(int scenePrice) { return Has(162) ? 1000 : scenePrice; }
int UpgradeEffects::SpotUpgrade3Price(int scenePrice) { return Has(163) ? 2000 : scenePrice; }
bool UpgradeEffects::MoveSpotAvailable() { return Has(200); }
int UpgradeEffects::MoveSpotPrice() { return FirstOwned<int>({{209, 300}, {208, 600}}, 1000); }
// Reads the same ids as SpeedLabelLastStep, whose result is one lower at each level: 4 and 3 by
// default, 5 and 4 with id 201, 6 and 5 with id 202. A new speed step needs an entry in both.
int UpgradeEffects::MaxTimeScaleI() { return FirstOwned<int>({{202, 6}, {201, 5}}, 4); }
int UpgradeEffects::SpeedLabelLastStep() { return FirstOwned<int>({{202, 5}, {201, 4}}, 3); }
bool UpgradeEffects::DroneButtonShown() { return Has(203); }
int UpgradeEffects::MaxDroneNum() { return FirstOwned<int>({{207, 3}, {204, 2}, {203, 1}}, 0); }
int UpgradeEffects::DronePrice() {
  return FirstOwned<int>({{217, 2800}, {216, 3200}, {215, 3600}}, 4000);
}

// The range test comes before the lookup, so a negative or too large type is harmless. The result
// -1 has two meanings, no upgrade needed or no such type; RecruitUnlocked tells them apart.
int UpgradeEffects::RecruitUpgradeId(int t) {
  return t >= 0 && t < static_cast<int>(recruitIds.size()) ? recruitIds[static_cast<size_t>(t)]
                                                           : -1;
}
// Repeats the range test instead of using RecruitUpgradeId, because the -1 that method gives for
// an unknown type would pass here as unlocked. So type 18 is true without any upgrade, while type
// 32 is false.
bool UpgradeEffects::RecruitUnlocked(int t) {
  if (t < 0 || t >= static_cast<int>(recruitIds.size())) return false;
  int id = recruitIds[static_cast<size_t>(t)];
  return id < 0 || Has(id);
}

int UpgradeEffects::ExtraGrenades() { return FirstOwned<int>({{16, 2}, {15, 1}}, 0); }
// Here the ids add up, which FirstOwned cannot do: either one alone gives 1 and both give 2.
int UpgradeEffects::ExtraDynamite() { return (Has(120) ? 1 : 0) + (Has(25) ? 1 : 0); }
int UpgradeEffects::SoldierMaxLevel() { return FirstOwned<int>({{35, 4}, {32, 3}, {31, 2}}, 1); }
int UpgradeEffects::Regenerate() {
  return FirstOwned<int>({{133, 5}, {132, 3}, {131, 2}, {130, 1}}, 0);
}
// The fallback is 0 and not the neutral 1 of the other damage factors; it stands for no rifle
// grenade upgrade, so a caller must not take it for unchanged damage.
float UpgradeEffects::M16grenadeMul() {
  return FirstOwned<float>({{166, 4.0f}, {165, 3.0f}, {164, 2.5f}}, 0.0f);
}
float UpgradeEffects::SoldierHPMul() {
  return FirstOwned<float>({{229, 2.5f}, {228, 2.2f}, {206, 2.0f}, {205, 1.5f}}, 1.0f);
}
// Id 169 leads the list because its 50 % beats the 60 % of id 44. For prices the strongest step is
// the lowest figure, so the values rise along the list.
int UpgradeEffects::UpgradePricePercent() {
  return FirstOwned<int>({{169, 50}, {44, 60}, {43, 70}, {42, 80}, {41, 90}}, 100);
}
float UpgradeEffects::SellPriceMul() {
  // The half-price upgrade 169 does not enter the sell value.
  return FirstOwned<float>({{44, 0.6f}, {43, 0.7f}, {42, 0.8f}, {41, 0.9f}}, 1.0f);
}
// A lower factor is the better one, so 0.2 is listed first; owning 45 and 47 gives 0.2.
float UpgradeEffects::HealPriceFactor() {
  return FirstOwned<float>({{47, 0.2f}, {46, 0.3f}, {45, 0.4f}}, 0.5f);
}
int UpgradeEffects::FreezeTime() { return FirstOwned<int>({{234, 10}, {233, 7}}, 4); }
float UpgradeEffects::FreezeRange() { return FirstOwned<float>({{237, 3.0f}, {236, 2.0f}}, 0.0f); }
int UpgradeEffects::BoxGrenades() { return FirstOwned<int>({{74, 5}, {73, 3}}, 2); }
int UpgradeEffects::BoxMolotovs() { return FirstOwned<int>({{83, 5}, {82, 3}}, 0); }
// Sorted by amount and not by id: 26 and 27 are worth more than 167 and 168. With 27 and 168 owned
// the box gives 4, not 6.
int UpgradeEffects::BoxDynamite() {
  return FirstOwned<int>({{27, 4}, {26, 3}, {168, 2}, {167, 1}}, 0);
}

float UpgradeEffects::RangeChainsaw() { return Has(20) ? 3.0f : 2.2f; }
int UpgradeEffects::HandGrenadeDamage() {
  return FirstOwned<int>({{159, 2000}, {37, 1200}, {36, 700}, {34, 400}, {33, 300}}, 200);
}
int UpgradeEffects::DynamiteDamage() {
  return FirstOwned<int>({{160, 3000}, {124, 2000}, {123, 1300}, {122, 800}, {121, 500}}, 300);
}
int UpgradeEffects::AirstrikeBombDamage() {
  return FirstOwned<int>({{50, 2000}, {49, 1500}, {48, 1000}}, 500);
}
// Ids 158 and 161 continue the series 51 to 54 at its strong end, so they stand first. Factors are
// not multiplied together: 54 with 161 gives 2, not 3.
float UpgradeEffects::DamMul() {
  return FirstOwned<float>(
      {{161, 2.0f}, {158, 1.7f}, {54, 1.5f}, {53, 1.35f}, {52, 1.2f}, {51, 1.1f}}, 1.0f);
}
// An amount to add, so its neutral value is 0, where the factors of DamMul rest at 1.
float UpgradeEffects::RangeAdd() {
  return FirstOwned<float>({{64, 4.0f}, {63, 3.0f}, {62, 2.0f}, {61, 1.0f}}, 0.0f);
}
int UpgradeEffects::MagazineAdd() { return FirstOwned<int>({{227, 3}, {226, 2}, {225, 1}}, 0); }
float UpgradeEffects::MolotovFireTime() {
  return FirstOwned<float>({{157, 45.0f}, {156, 30.0f}}, 20.0f);
}

bool UpgradeEffects::SentryAutoAimOffered() { return Has(38); }
float UpgradeEffects::SentryDamageMul() {
  return FirstOwned<float>({{39, 2.0f}, {86, 1.5f}}, 1.0f);
}
bool UpgradeEffects::SentryFastTurn() { return Has(40); }
bool UpgradeEffects::SentryPiercing() { return Has(85); }
// Shares its ids and their order with TeslaRangePlus, which keeps both results on the same level:
// id 153 means 4 hits here and a range bonus of 1 there.
int UpgradeEffects::TeslaHits() { return FirstOwned<int>({{154, 5}, {153, 4}, {152, 3}}, 2); }
float UpgradeEffects::TeslaRangePlus() {
  return FirstOwned<float>({{154, 2.0f}, {153, 1.0f}, {152, 0.5f}}, 0.0f);
}

bool UpgradeEffects::CanOperateAPC() { return Has(140); }
int UpgradeEffects::APCPrice() { return FirstOwned<int>({{142, 1500}, {141, 1800}}, 2000); }
// The scene's damage is only the fallback. An owned id replaces it even when the scene's figure is
// higher.
int UpgradeEffects::APCDamage(int sceneDamage) {
  return FirstOwned<int>({{144, 850}, {143, 650}}, sceneDamage);
}
float UpgradeEffects::APCSpeedMul() { return Has(145) ? 1.3f : 1.0f; }
bool UpgradeEffects::CanOperateBulldozer() { return Has(111); }
// The price does not tell whether the bulldozer may be used; CanOperateBulldozer answers that from
// id 111 alone.
int UpgradeEffects::BulldozerPrice() {
  return FirstOwned<int>({{113, 1000}, {112, 1500}, {111, 2000}}, 100000);
}
float UpgradeEffects::BulldozerSpeedMul() {
  return FirstOwned<float>({{113, 1.3f}, {112, 1.2f}}, 1.0f);
}
bool UpgradeEffects::DroneRockets() { return Has(210); }
// Returns 1000 even while the drone has no rockets, so DroneRockets has to be asked separately.
int UpgradeEffects::DroneRocketDamage() {
  return FirstOwned<int>({{212, 3000}, {211, 2000}}, 1000);
}
int UpgradeEffects::DroneGunDamage() { return FirstOwned<int>({{214, 2000}, {213, 1500}}, 1000); }

bool UpgradeEffects::AirstrikeOffered() {
  // A cheaper airstrike bought on its own brings the button with it.
  return Has(101) || Has(102) || Has(103) || Has(104);
}
// Id 101 is missing from the list because it brings the button but leaves the price at the default
// 500.
int UpgradeEffects::AirstrikePrice() {
  return FirstOwned<int>({{104, 200}, {103, 300}, {102, 400}}, 500);
}
// A shorter wait is the stronger upgrade, so 120 is listed before 180.
int UpgradeEffects::SupplyBoxInterval() { return FirstOwned<int>({{72, 120}, {71, 180}}, 240); }
int UpgradeEffects::VictoryBonusPercent() {
  return FirstOwned<int>({{224, 40}, {223, 30}, {222, 20}}, 10);
}
// The two kinds of ads hang on separate ids, so owning 110 leaves NoBannerAds false.
bool UpgradeEffects::NoFullScreenAds() { return Has(110); }
bool UpgradeEffects::NoBannerAds() { return Has(170); }
