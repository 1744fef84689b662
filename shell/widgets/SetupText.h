#pragma once
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

// A price label: shows its price as cash and, in a battle, turns green or red once a
// second by whether the team can pay it (cash plus credit line).
class SetupText : public engine::Component {
 public:
  int price = -1;
  float time = 0;                        // game time of the next colour refresh
  engine::Ref<engine::GameObject> team;  // the battle controller's object
  engine::Ref<engine::TextMesh> tm;

  // What the team can spend, read from the team's object. The battle sets it when it
  // registers its types; unset, or without an answer, the label keeps its colour.
  static inline std::function<std::optional<int>(engine::GameObject* team)> teamCash;
  static void ResetForTests() { teamCash = nullptr; }

  static constexpr engine::Color affordableColor{0.6f, 0.9f, 0.8f, 1};
  static constexpr engine::Color tooExpensiveColor{1, 0.5f, 0.5f, 0.9f};

  void SetPrice(int i);
  void SetTeam(engine::GameObject* t) { team = t; }

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<SetupText>& t);

 private:
  engine::TextMesh* Text();
};
