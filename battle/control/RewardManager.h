#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class TeamManager;

// The supply box, on the battle scene's object "RewardBox": dropped on a free spot from
// time to time (or when the player buys one) and collected by a soldier that comes
// within 2 units of it. The statics describe the box of the running battle; they belong
// to the box object and go back to "no box" when it is removed with its scene.
class RewardManager : public engine::Component {
 public:
  static inline bool alive = false;  // the box is out
  static inline engine::Vector3 myPos;
  static inline RewardManager* instance = nullptr;

  std::vector<std::shared_ptr<engine::AudioClip>> sfxAvailable;
  std::vector<std::shared_ptr<engine::AudioClip>> sfxCollected;
  engine::Ref<engine::GameObject> box;
  std::vector<engine::Ref<engine::GameObject>> spots;  // every object tagged "Spot"
  engine::Ref<engine::GameObject> select;              // the spinning marker
  engine::Transform* boxT = nullptr;
  engine::Ref<engine::GameObject> mySpot;
  float time = 0;  // game time of the next drop attempt
  engine::Ref<TeamManager> team;
  engine::Ref<engine::GameObject> nextSpot;
  engine::AudioSource* audioSrc = nullptr;

  // Puts the box on a spot; false while a box is out or the recruit menu is open (then
  // the next attempt comes a second later).
  bool SpawnBox(engine::GameObject* spot);
  // A soldier reached the box: true when it took it (the soldier then refills), false
  // when there is no box out.
  static bool Found();
  static void ResetStatics();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<RewardManager>& t);

 private:
  void PlayOne(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};
