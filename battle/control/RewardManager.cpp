/*
 * Runs the supply box as one object that is moved about, not created anew. Update waits for the
 * timer, draws a random spot and hands it to SpawnBox, which puts the box there; Found sends it
 * away to x = 200 and sets the next wait. The static alive flag switches Update between timing a
 * drop and following the spot, and instance lets the static Found reach the component.
 */
#include "battle/control/RewardManager.h"

#include "battle/control/TeamManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "shell/campaign/UpgradeManager.h"
#include "toolkit/MUI_data.h"

using namespace engine;

void RewardManager::Awake() {
  audioSrc = GetComponent<AudioSource>();
  instance = this;
}

void RewardManager::Start() {
  alive = false;
  if (GameObject* t = GameObject::Find("Team")) team = t->GetComponent<TeamManager>();
  spots.clear();
  for (GameObject* s : GameObject::FindGameObjectsWithTag("Spot")) spots.emplace_back(s);
  // Update tries no drop during the first 120 seconds.
  time = Time::time() + 120;
  if (audioSrc) {
    audioSrc->volume = 1;
    audioSrc->pitch = 1;
  }
  if (GameObject* s = select.Get()) s->transform()->localPosition = Vector3::zero();
  if (GameObject* b = box.Get()) boxT = b->transform();
  if (boxT) boxT->localPosition = Vector3::zero();
}

void RewardManager::Update() {
  if (alive) {
    if (GameObject* s = select.Get()) s->transform()->Rotate(Vector3(0, 0, 50 * Time::deltaTime()));
    // The spot itself can be moved while the box is out, so the position is taken from it again
    // each frame.
    if (GameObject* spot = mySpot.Get()) transform()->SetPosition(spot->transform()->position());
    myPos = transform()->position();
    return;
  }
  if (Time::time() <= time) return;
  GameObject* spot = spots.empty() ? nullptr : Random::Element(spots).Get();
  // Without a team, any drawn spot counts as free. An occupied one costs a second before the next
  // draw.
  if (spot && (!team || !team->GetSoldierOnSpot(spot)))
    SpawnBox(spot);
  else
    time = Time::time() + 1;
}

bool RewardManager::SpawnBox(GameObject* spot) {
  if (alive || !spot) return false;
  if (TeamManager* t = team.Get()) {
    GameObject* menu = t->spawnMenuButtons.Get();
    if (menu && menu->activeInHierarchy()) {
      time = Time::time() + 1;
      return false;
    }
  }
  mySpot = spot;
  transform()->SetPosition(spot->transform()->position());
  myPos = transform()->position();
  alive = true;
  if (TeamManager* t = team.Get()) t->Print();
  PlayOne(sfxAvailable);
  return true;
}

bool RewardManager::Found() {
  RewardManager* self = instance;
  if (!self || !alive) return false;
  alive = false;
  Vector3 p = self->transform()->position();
  self->transform()->SetPosition(Vector3(200, p.y, p.z));
  // Upgrade 72 is asked first, so a player with both 71 and 72 waits 120 seconds, not 180.
  float wait = UpgradeManager::Has(72) ? 120 : UpgradeManager::Has(71) ? 180 : 240;
  self->time = Time::time() + wait;
  if (TeamManager* t = self->team.Get()) t->Print();
  self->PlayOne(self->sfxCollected);
  return true;
}

void RewardManager::PlayOne(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  if (!MUI_data::Get(2) || clips.empty() || !audioSrc) return;
  audioSrc->PlayOneShot(Random::Element(clips), MUI_data::GetFloat(2));
}

void RewardManager::OnDestroy() {
  // A newer box may have taken over instance in its Awake; removing the older one must not wipe
  // that state.
  if (instance == this) ResetStatics();
}

void RewardManager::ResetStatics() {
  instance = nullptr;
  alive = false;
  myPos = Vector3::zero();
}

void RewardManager::Describe(TypeBuilder<RewardManager>& t) {
  t.Field("sfxAvailable", &RewardManager::sfxAvailable)
      .Field("sfxCollected", &RewardManager::sfxCollected)
      .Field("box", &RewardManager::box)
      .Field("select", &RewardManager::select)
      .Field("time", &RewardManager::time);
}
