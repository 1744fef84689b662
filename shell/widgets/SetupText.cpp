/*
 * Writes a price as money and colours it by what the team can spend, asked through the static
 * teamCash callback. Text finds the mesh on first use, so SetPrice works before Start.
 */
#include "shell/widgets/SetupText.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "shell/widgets/Format.h"

using namespace engine;

TextMesh* SetupText::Text() {
  if (!tm) tm = GetComponent<TextMesh>();
  return tm.Get();
}

void SetupText::SetPrice(int i) {
  price = i;
  if (TextMesh* t = Text()) t->text = Format::Cash(price);
}

void SetupText::Start() {
  if (TextMesh* t = Text()) t->color = Color{1, 1, 1, 1};
}

void SetupText::Update() {
  GameObject* t = team.Get();
  if (!t || Time::time() <= time) return;
  // Set before the callback is tried, so a missing answer also waits a second.
  time = Time::time() + 1;
  if (!teamCash) return;
  std::optional<int> cash = teamCash(t);
  if (!cash) return;
  // Cash equal to the price counts as affordable.
  if (TextMesh* text = Text()) text->color = *cash >= price ? affordableColor : tooExpensiveColor;
}

void SetupText::Describe(TypeBuilder<SetupText>& t) {
  t.Field("price", &SetupText::price)
      .Field("team", &SetupText::team)
      .Field("tm", &SetupText::tm)
      .Message("SetPrice", &SetupText::SetPrice);
}
