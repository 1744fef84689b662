/*
 * Runs the screen that sets the local progress beside another copy of it. Start shows the
 * signing-in text; OnSignIn fills the labels and takes the local progress as a save string.
 * SetupInportExportButtons compares the two strings by their figures and decides which buttons to
 * offer, and Apply loads stateCloud into the game. Counting is left to SaveLoad, and the texts
 * shown go through Show, which also tells the mesh's object that its text changed.
 */
#include "cloudsave/ImportExport.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {
// The order is that in which CountSaveData fills the array; Summary and Dominates index it by
// position, so a change of order must reach both.
struct Figures {
  std::array<int, 6> n{};  // cash, upgrades, missions, stars, score, other changes
};
Figures Count(const std::string& state) {
  Figures f;
  std::array<std::string, 2> ids;
  SaveLoad::CountSaveData(state, f.n, ids);
  return f;
}
void ShowObject(const Ref<GameObject>& g, bool on) {
  if (GameObject* o = g.Get()) o->SetActive(on);
}
}  // namespace

// An unset or destroyed mesh is skipped, and an object with nothing listening for TextChanged is
// no error.
void ImportExport::Show(const Ref<TextMesh>& mesh, const std::string& s) {
  if (TextMesh* t = mesh.Get()) {
    t->text = s;
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

// One figure a line, to stand beside the label lines of OnSignIn; cash 100, 2 upgrades, 3
// missions, 4 stars and score 50 read "$100", "2", "3", "4", "$50".
std::string ImportExport::Summary(const std::string& state) {
  Figures f = Count(state);
  return "$" + std::to_string(f.n[0]) + "\n" + std::to_string(f.n[1]) + "\n" +
         std::to_string(f.n[2]) + "\n" + std::to_string(f.n[3]) + "\n$" + std::to_string(f.n[4]);
}

bool ImportExport::Dominates(const std::string& a, const std::string& b) {
  Figures fa = Count(a), fb = Count(b);
  // The loop stops before the sixth figure, the other changes, so two states that differ only
  // there dominate each other.
  for (int i = 0; i < 5; ++i)
    if (fa.n[static_cast<size_t>(i)] < fb.n[static_cast<size_t>(i)]) return false;
  return true;
}

Task ImportExport::FirstFrame() {
  ShowObject(buttonImport, false);
  ShowObject(buttonExport, false);
  for (auto* m : {&textLocal, &textCloud, &textLabel, &textLabelTop}) Show(*m, "");
  Show(text, Trl::Get("tSigningIn"));
  co_await WaitForSeconds(1);
  // The sign-in step of this game is empty: nothing answers it.
  co_await WaitForSeconds(1);
}

void ImportExport::OnSignIn() {
  Show(text, Trl::Get("tSignedIn"));
  Show(textLabel, Trl::Get("tCash") + "\n" + Trl::Get("tUpgrades") + "\n" + Trl::Get("tMissions") +
                      "\n" + Trl::Get("tStars") + "\n" + Trl::Get("tScore"));
  Show(textLabelTop, Trl::Get("tLocalData") + "        " + Trl::Get("tCloudData"));
  stateLocal = SaveLoad::CreateSaveString();
  Show(textLocal, Summary(stateLocal));
  Show(textCloud, "?\n?\n?\n?");
}

void ImportExport::SetupInportExportButtons() {
  ShowObject(buttonImport, false);
  ShowObject(buttonExport, false);
  // Equal copies end here too, with export alone offered, since there is nothing to gain from an
  // import.
  if (Dominates(stateLocal, stateCloud)) {
    ShowObject(buttonExport, true);
    return;
  }
  ShowObject(buttonImport, true);
  // Neither copy dominates when each leads in something, such as 100 cash and 2 missions against
  // 90 cash and 3 missions. Then both buttons show and the player chooses.
  if (!Dominates(stateCloud, stateLocal)) ShowObject(buttonExport, true);
}

void ImportExport::Apply() {
  // No copy, or one the game cannot read, replaces nothing of the progress.
  if (stateCloud.empty()) {
    Log::Warning("ImportExport: no other copy to import");
    return;
  }
  // When the string is refused, the texts and buttons stay as they were.
  if (!SaveLoad::ApplyLoadString(stateCloud)) return;
  Show(text, Trl::Get("tGameImported"));
  // The progress in use is now the imported copy, so the local column shows its figures.
  Show(textLocal, Summary(stateCloud));
  ShowObject(buttonImport, false);
  ShowObject(buttonExport, false);
}

void ImportExport::Export() {
  ShowObject(buttonImport, false);
  ShowObject(buttonExport, false);
  // Nothing in this game keeps an exported copy (there is no sign-in service), so the
  // screen does not claim one.
  Log::Warning("ImportExport: nothing stores an exported copy; the progress was not exported");
}

Task ImportExport::Back() {
  // A second press during the fade would start another load. The flag is not cleared again.
  if (loading) co_return;
  loading = true;
  gameObject()->SendMessage("FadeOut", 0.35f, SendMessageOptions::DontRequireReceiver);
  co_await WaitForSeconds(0.3f);
  SceneManager::LoadScene("mainMenu");
}

void ImportExport::Describe(TypeBuilder<ImportExport>& t) {
  t.Field("buttonImport", &ImportExport::buttonImport)
      .Field("buttonExport", &ImportExport::buttonExport)
      .Field("text", &ImportExport::text)
      .Field("textLabel", &ImportExport::textLabel)
      .Field("textLabelTop", &ImportExport::textLabelTop)
      .Field("textLocal", &ImportExport::textLocal)
      .Field("textCloud", &ImportExport::textCloud)
      .Message("Back", &ImportExport::Back)
      .Message("Apply", &ImportExport::Apply)
      .Message("Export", &ImportExport::Export)
      .Message("Import", &ImportExport::Import);
}
