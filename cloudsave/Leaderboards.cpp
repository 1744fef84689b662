/*
 * Shows the signing-in text of the leaderboards screen and leads back to the main menu through a
 * short fade.
 */
#include "cloudsave/Leaderboards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "shell/translation/Trl.h"

using namespace engine;

Task Leaderboards::FirstFrame() {
  if (TextMesh* t = text.Get()) {
    t->text = Trl::Get("tSigningIn");
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  co_await WaitForSeconds(1);
  co_await WaitForSeconds(1);
}

Task Leaderboards::Back() {
  // Further presses while the fade runs are ignored, so the scene is asked for once.
  if (loading) co_return;
  loading = true;
  gameObject()->SendMessage("FadeOut", 0.35f, SendMessageOptions::DontRequireReceiver);
  // Gives the fade time to show before the scene goes.
  co_await WaitForSeconds(0.3f);
  SceneManager::LoadScene("mainMenu");
}

void Leaderboards::Describe(TypeBuilder<Leaderboards>& t) {
  t.Field("text", &Leaderboards::text).Message("Back", &Leaderboards::Back);
}
