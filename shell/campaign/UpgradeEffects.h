#pragma once
// What every upgrade id the game reads does, and the reader the battle asks for it.
// A reader tests ownership when it is called, so the battle calls it where it sets
// itself up (battle start, unit creation, weapon creation). Where several ids of a row are
// owned the strongest wins, unless the row says the effects add.
#include <string_view>
#include <vector>

class UpgradeEffects {
 public:
  struct Row {
    std::vector<int> ids;
    std::string_view effect;
    std::string_view reader;
  };
  // Every upgrade id the game reads, one row per family.
  static const std::vector<Row>& Rows();
  // The row holding id n, nullptr for an id nothing reads.
  static const Row* Find(int n);

  // Battle start-up.
  static int StartCashUpgraded();  // 200, or 300 / 400 / 600 / 1000
  static int StartCashExtra();     // 0, or +500 / +1000 / +1500 / +2000 on top
  static int MaxTeamSize();        // 3 .. 32; always 3 in mode 2
  static float ZombieCashMul();    // kill bounty factor, 1 .. 1.5
  static int Debet();              // credit line, 0 .. 2000
  static bool SpotUpgradeProtect();
  static int SpotUpgradeLevel();  // highest spot level on sale, 1 .. 3
  // Spot upgrade prices; without the id the scene's price stands.
  static int SpotUpgrade2Price(int scenePrice);
  static int SpotUpgrade3Price(int scenePrice);
  static bool MoveSpotAvailable();
  static int MoveSpotPrice();       // 1000, 600, 300
  static int MaxTimeScaleI();       // highest game-speed step 4 .. 6
  static int SpeedLabelLastStep();  // the speed label's last figure, 3 .. 5
  static bool DroneButtonShown();
  static int MaxDroneNum();  // 0 .. 3
  static int DronePrice();   // 4000 .. 2800

  // Recruit buttons: unit type t (0-31) is unlocked; types 0 and 18 always are.
  static int RecruitUpgradeId(int t);  // -1 for an ungated or unknown type
  static bool RecruitUnlocked(int t);

  // Soldiers.
  static int ExtraGrenades();        // for a soldier that carries grenades: 0, 1, 2
  static int ExtraDynamite();        // for a soldier that carries dynamite: the two ids add
  static int SoldierMaxLevel();      // 1 .. 4
  static int Regenerate();           // % of maximum hit points per second, 0 = none
  static float M16grenadeMul();      // rifle grenade damage factor, 0 = none
  static float SoldierHPMul();       // 1 .. 2.5
  static int UpgradePricePercent();  // unit upgrade price, 100 .. 50 (%)
  static float SellPriceMul();       // sell value factor, 1 .. 0.6
  static float HealPriceFactor();    // 0.5 .. 0.2
  static int FreezeTime();           // s: 4, 7, 10
  static float FreezeRange();        // 0, 2, 3
  // From the supply box.
  static int BoxGrenades();  // 2, 3, 5
  static int BoxMolotovs();  // 0, 3, 5
  static int BoxDynamite();  // 0 .. 4

  // Weapons.
  static float RangeChainsaw();      // 2.2, or 3
  static int HandGrenadeDamage();    // 200 .. 2000
  static int DynamiteDamage();       // 300 .. 3000
  static int AirstrikeBombDamage();  // 500 .. 2000
  static float DamMul();             // gun damage factor 1 .. 2
  static float RangeAdd();           // gun range bonus 0 .. 4
  static int MagazineAdd();          // extra rounds 0 .. 3
  static float MolotovFireTime();    // s: 20, 30, 45

  // Sentry guns and tesla.
  static bool SentryAutoAimOffered();
  static float SentryDamageMul();  // 1, 1.5, 2
  static bool SentryFastTurn();    // turning speed doubled
  static bool SentryPiercing();
  static int TeslaHits();         // 2 .. 5
  static float TeslaRangePlus();  // 0 .. 2

  // Vehicles and drone.
  static bool CanOperateAPC();
  static int APCPrice();                  // 2000, 1800, 1500
  static int APCDamage(int sceneDamage);  // 650, 850; else the scene's damage
  static float APCSpeedMul();             // 1, 1.3
  static bool CanOperateBulldozer();
  static int BulldozerPrice();       // 100000 without the bulldozer, 2000, 1500, 1000
  static float BulldozerSpeedMul();  // 1, 1.2, 1.3
  static bool DroneRockets();
  static int DroneRocketDamage();  // 1000, 2000, 3000
  static int DroneGunDamage();     // 1000, 1500, 2000

  // Airstrike, supply box, victory, ads.
  static bool AirstrikeOffered();
  static int AirstrikePrice();       // 500, 400, 300, 200
  static int SupplyBoxInterval();    // s: 240, 180, 120
  static int VictoryBonusPercent();  // 10, 20, 30, 40
  static bool NoFullScreenAds();
  static bool NoBannerAds();
};
