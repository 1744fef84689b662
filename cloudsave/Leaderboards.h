#pragma once
#include "engine/core/Component.h"
#include "engine/render/TextMesh.h"

// The leaderboards screen "leaderboards": it waits for a sign-in this game does not have,
// so it shows its signing-in text and stays there until Back.
class Leaderboards : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> text;
  bool loading = false;

  void WaitForSignIn() {}
  void OnSignIn() {}
  engine::Task Back();

  void Start() override { StartCoroutine(FirstFrame()); }
  static void Describe(engine::TypeBuilder<Leaderboards>& t);

 private:
  engine::Task FirstFrame();
};
