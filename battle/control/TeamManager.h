#pragma once
// The battle controller on the battle scene's object "Team": the player's side of a
// mission. One class, one source file per concern: roster and money (TeamManager.cpp),
// start-up and the mission snapshot (TeamManager_StartUp.cpp), input, camera, selection
// and game speed (TeamManager_Input.cpp), the confirm window and battle actions
// (TeamManager_Confirm.cpp), the HUD, recruit buttons, sounds and tutorial
// (TeamManager_Hud.cpp).
#include <memory>
#include <string>
#include <vector>

#include "battle/units/SetupSoldier.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Template;
class TextMesh;
}  // namespace engine

class APC;
class Bulldozer;
class RewardManager;
class SentryGun;
class Soldier;
class WaveManager;

class TeamManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Clips = std::vector<Clip>;
  using Obj = engine::Ref<engine::GameObject>;
  using Text = engine::Ref<engine::TextMesh>;

  // The controller of the running battle; none outside battle scenes.
  static inline TeamManager* instance = nullptr;
  // Set when a commander joins or leaves; the next frame refreshes every member's info.
  static inline bool updateMembersNow = false;
  // Keyboard and edge scrolling steps, world units per frame.
  static inline float scrollMinSpeed = 0.2f;
  static inline float scrollMaxSpeed = 1.3f;
  static constexpr int defaultMaxMembers = 128;

  bool locked = false;        // set by the wave loop between waves: the frame step does nothing
  bool availableAll = false;  // test switch: every recruit button, cash 5000, team 32
  Clips sfxAvailable;
  Clips sfxUpgrade;
  Clip sfxReadySG;
  Clips sfxReady;
  Clips sfxYes;
  Clip sfxMedic;
  Clip sfxNoCash;
  Clips sfxGrenade;
  Clips sfxManDown;
  Clip sfxAirstike;
  Obj grenadeTutorialText;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Camera> camUI;
  engine::Ref<WaveManager> waveManager;             // not read
  std::shared_ptr<engine::Template> soldierPrefab;  // the template "Soldier"
  engine::Ref<Soldier> soldierScript;
  engine::Ref<SentryGun> sentryGunScript;
  std::vector<SetupSoldier> setupSoldier;  // one record per unit type
  Obj pCamera;                             // camera child that carries tilt and height
  Obj emptyButton;
  std::vector<Obj> sbutton;  // recruit buttons, index = unit type
  Obj grenadeRangeMax;
  Obj spotSelect;
  Text UI_TeamSizeText;
  Text UI_Text;
  Text UI_InfoText;
  Obj UI_InfoText_darken;
  Text soldierText;
  Text soldierTextData;
  Obj UI;
  Obj spawnMenu;
  Obj spawnMenuButtons;
  Obj soldierMenu;
  Obj sideMenu;
  Obj sellButton;
  Obj healButton;
  Obj healButtonText;
  Obj scripts;      // holds the wave controller; receives "EndGame"
  int cash = 2000;  // may go below 0, down to -debet
  std::string moveSpotResultText;
  std::vector<Obj> settingsWindows;
  Obj keyboardCustomizationWindow;
  Obj confirmWindow;
  std::string confirmAction;
  engine::Ref<Bulldozer> bulldozer;
  engine::Ref<APC> apc;
  int debet = 0;  // credit line: how far cash may go below 0
  float gRangeMin = 2.5f;
  float gRangeMax = 20;
  std::vector<Obj> member;        // the roster, maxMembers slots
  std::vector<bool> aliveMember;  // slot holds a living unit
  std::vector<Obj> survivor;      // not read
  Obj activeMember;
  float direction = 270;  // not read
  float zoom = 11;
  bool mouseDown = false;
  bool mouseDrag = false;
  engine::Vector3 screenCenter{200, 200, 0};  // not read
  // Targeting mode: 0 none, 1 grenade, 2 molotov, 3 dynamite, 4 acid grenade,
  // 5 freeze grenade, 10 airstrike, 100 spot move.
  int grenade = 0;
  bool spawned = false;  // set by the first placement, never cleared
  float dragSpeed = 0.03f;
  int memberCount = 0;
  Obj activeSpot;
  std::string wave;  // wave part of the HUD line
  engine::Ref<engine::AudioSource> audioSrc;
  int maxTeamSize = 3;
  float zombieCashMul = 1;
  int dronePrice = 4000;
  int airstrikePrice = 500;
  int spotUpgradePrice = 500;
  int spotUpgrade2Price = 1500;
  int spotUpgrade3Price = 3000;
  int spotUpgradeProtectPrice = 1000;
  int moveSpotPrice = 1000;
  int ammoBoxPrice = 200;
  int spotUpgradeLevel = 1;
  bool spotUpgradeProtect = false;
  engine::Ref<RewardManager> ammoBox;
  Obj ammoBoxButton;
  Obj upgradeSpotButton;
  Obj upgradeSpot2Button;
  Obj upgradeSpot3Button;
  Obj upgradeSpotProtectButton;
  Obj moveSpotButton;
  Obj airstrikeButton;
  Obj droneButton;
  bool moveSpotAvailable = false;
  int maxMembers = defaultMaxMembers;
  Obj timeFrame;
  std::vector<Obj> timeItems;
  Obj activateShieldLabel;
  Obj activateShieldButton;
  Obj activateShieldButtonDisabled;
  Obj activatedShieldText;
  Text shieldCountText;
  Obj activateAnyUnitButton;
  Obj activateAnyUnitButtonDisabledOff;
  Obj activateAnyUnitButtonDisabled0;
  Text activateAnyUnitText;
  Text anyUnitCountText;
  bool shieldIsActive = false;  // damage to soldiers is halved for this mission
  bool anyUnitIsActive = false;
  std::vector<bool> sButtonAvailable;
  bool dontPlayReady = true;
  int maxDroneNum = 1;
  int droneNum = 0;
  bool createEmptyButtons = true;
  int tutorialStep = 0;
  float rest = 0;  // fractional kill bounty carried to the next kill
  int sellPrice = 0;
  bool bShowInfo = true;
  float timeScale = 1;
  int timeScaleI = 2;
  int maxTimeScaleI = 4;
  bool focusPaused = false;
  float timeScaleBeforeFocus = 0;
  std::shared_ptr<engine::Template> airstrikeBomb;
  engine::Vector3 cameraMin;
  engine::Vector3 cameraMax;
  bool boundaries = false;
  bool gameStarted = false;
  engine::Vector3 moveSpotPoint;

  // Roster and money.
  int Cash() const { return cash + debet; }  // what may be spent
  int GetCash() const { return cash; }
  int Count() const { return memberCount; }
  void AddCash(int i);
  float GetCashZombie() const;
  void AddCashZombie();
  void AddCashZombieBoss();
  engine::GameObject* GetNearestMemeber(engine::Vector3 pos) const;
  void Hit(engine::Vector3 pos, float range, int damage);
  void RemoveMember(engine::GameObject* go);
  int GetMemberIndex(const engine::GameObject* go) const;
  int TeamCount() const;
  int SoldiersCount() const;
  bool HasSoldierOfType(int t) const;
  engine::GameObject* GetSoldierOnSpot(const engine::GameObject* spot) const;
  engine::GameObject* GetSoldierAround(engine::Vector3 pos, float range) const;
  int FindEmptyIndex() const;
  void SpawnSoldier(int soldierType, engine::Vector3 pos, bool fromLoad, int ilevel);
  void SpawnSentryGun(int type, engine::Vector3 pos, bool fromLoad, float angle);
  int GetSentryGunPrice(int type) const;
  void SpawnDrone(bool fromSavegame);
  void Spawn_TV_Man();
  void Restart(int c);
  void SellSoldier();
  bool HaveCashForUpgrade() const;
  void Upgrade();
  void HealMember();
  int APCPrice() const;
  int BulldozerPrice() const;
  bool CanOperateAPC() const;
  bool CanOperateBulldozer() const;
  void ActivateAPC();
  void ActivateBulldozer();
  void OnFailure() {}
  void Victory();
  void DoubleReward();
  void Lock() { locked = true; }
  void Unlock() { locked = false; }

  // Start-up and the mission snapshot.
  engine::Task StartUp();
  void Save(int index);
  void Load(int index);

  // Input, camera, selection and game speed.
  void ActivateMember(engine::GameObject* go);
  void ProcessSpot(engine::GameObject* spot);
  void CommandMove(engine::Vector3 t);
  void CastRay();
  void ProcessButton(engine::GameObject* button);
  void CenterCameraOnSoldier();
  void Zoom(float a);
  void ClampCamera();
  void ClampCameraInternal();
  void CenterCamera();
  void InitCameraBoundaries();
  bool IsAnyWindowActive() const;
  bool IsAnySettingsWindowActive() const;
  bool IsFingerDown() const;
  bool IsFingerUp() const;
  bool IsFingerMoved() const;
  void ProcessMouseDown();
  bool ProcessMouseUp();
  void ProcessMouseDrag();
  void ProcessMouseScroll();
  void UpdateTimeScale();
  void ChangeTimeScale(int i);
  void SetTime(int i);
  void TimePause();
  void TimePlay();
  void ResetTimeScale();
  void StopTime();
  void RestoreTime();
  void SwitchInfo();
  void OnApplicationFocus(bool focus);
  void OnApplicationPause(bool pause);

  // Confirm window and battle actions.
  void SpawnMember(int i);
  void BuyAmmo();
  void SlotP();
  void SlotU1();
  void SlotU2();
  void SlotU3();
  void UpgradeMember();
  void SellMember();
  void BuyDrone();
  void ExitGame();
  void ButtonYes();
  void ButtonNo();
  void GrenadeOn(int g);
  void GrenadeOff();
  void StartAirstrike();
  void MoveSpot();
  void SaveSettings();
  void OnActivateShield();
  void OnActivateAnyUnit();
  bool IsShieldActive() const { return shieldIsActive; }
  void StartConfirmWindow(const std::string& act);
  void ProcessConfirmAction();
  void CloseConfirmWindow();
  void ClearInterface();
  void CommandGrenade(engine::Vector3 t);
  bool CheckGrenadeRanges(engine::Vector3 t, bool airstrike) const;
  bool CheckSlotPlacement(engine::Vector3 pos);
  bool IsPointAvailable(Soldier* s, engine::Vector3 pos);
  engine::Task DoAirstrake(engine::Vector3 t);
  engine::Task SpawnAmmoBox();

  // HUD, recruit buttons, sounds and tutorial.
  void Print();
  void SetWave(const std::string& text);
  void UpdateInfo();
  void ShowUpgradeSpotButtons();
  void HideUpgradeSpotButtons();
  void OpenCloseSpawnMenuButtons();
  void ShowSpawnMenu();
  void ActivateRectruitButtons();
  void ActivateAirstrikeButton();
  void SetColoredText(engine::GameObject* go, int price);
  void UpdateShieldUI();
  void UpdateAnyUnitUI();
  void sButtonOn(int i);
  void sButtonOff(int i);
  void sButtonOffAnyU(int i);
  bool IsTutorial() const { return tutorialStep > 0; }
  engine::Task StartTutorial();
  engine::Task TutorialMoney();
  engine::Task CheckHealButton();
  void SFXPlay(const Clip& clip);
  void PlayAvailable();
  void PlayUpgrade();
  void PlayReady();
  void PlayReadySG();
  void PlayMedic();
  void PlayManDown();
  void PlayGrenade();
  void PlayYes();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<TeamManager>& t);

 private:
  // Shows or hides a scene object when it is set; whether it is shown.
  static void Show(const Obj& o, bool on);
  static bool IsShown(const Obj& o);
  // The back key and the keyboard shortcuts of the frame step.
  void ProcessKeys();
  // The next throwable in stock after the current targeting mode, or none.
  void SwitchGrenade();
  // The selected spot and its marker (parked out of sight for none).
  void SelectSpot(engine::GameObject* spot);
  // The recruit menu stands open.
  bool SpawnMenuOpen() const { return IsShown(spawnMenuButtons); }
  // The unit type a confirm action buys ("s" + n buys type n - 1), or -1.
  int PurchaseType(const std::string& act) const;
  // Closes the recruit menu when it stands open.
  void CloseSpawnMenu();
  void SetConfirmText(const std::string& text);
  void RefreshUnitOnSpot();
  // Reads the snapshot's units back (step 6 of Load).
  void LoadUnits(int k);
  // The hint line under the money line, and its text (empty: the line is hidden).
  void PrintHint();
  std::string HintText() const;
  void SetTutorialStep(int step);
  // Pays for a placement (refused with the no-cash sound); false when nothing is placed.
  bool ChargePlacement(int price, bool placeable, bool sentry);
  // Marks the new unit's slot living and selects it.
  void EnterRoster(engine::GameObject* go, int slot, bool fromLoad);
  // The living unit of slot i, or nullptr.
  engine::GameObject* LivingMember(size_t i) const;
  // A random clip of a list, or none for an empty list.
  static Clip RandomClip(const Clips& list);
};
