#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

// The import/export screen "ImportExport": a summary of the local progress beside another
// copy, and the button that applies either. It waits for a sign-in that this game does
// not have, so it shows its signing-in text and stays there.
class ImportExport : public engine::Component {
 public:
  engine::Ref<engine::GameObject> buttonImport, buttonExport;
  engine::Ref<engine::TextMesh> text, textLabel, textLabelTop, textLocal, textCloud;
  std::string stateLocal, stateCloud;
  bool loading = false;

  // Cash, upgrades, missions, stars and score of a progress text, one a line.
  static std::string Summary(const std::string& state);
  // Every figure of a at least that of b.
  static bool Dominates(const std::string& a, const std::string& b);

  void OnSignIn();
  void SetupInportExportButtons();
  void Apply();
  void Export();
  void Import() {}
  void WaitForSignIn() {}
  engine::Task Back();

  void Start() override { StartCoroutine(FirstFrame()); }
  static void Describe(engine::TypeBuilder<ImportExport>& t);

 private:
  engine::Task FirstFrame();
  void Show(const engine::Ref<engine::TextMesh>& mesh, const std::string& s);
};
