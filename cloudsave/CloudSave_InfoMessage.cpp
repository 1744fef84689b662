/*
 * Shows or hides one message line, with empty text meaning hide. ShowText changes text, colour,
 * icon and warning state together, and GetText reads the text back from the mesh, which is its
 * only store.
 */
#include "cloudsave/CloudSave_InfoMessage.h"

#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_InfoMessage::ShowText(const std::string& txt, bool warning) {
  TextMesh* t = text.Get();
  if (txt.empty()) {
    gameObject()->SetActive(false);
    // Clearing the mesh makes GetText return empty, which CloudSave_Screen::Start checks.
    if (t) t->text.clear();
    isWarning = false;
    return;
  }
  gameObject()->SetActive(true);
  if (t) {
    t->text = txt;
    t->color = warning ? textColorWarning : textColorInfo;
    // Sent after text and colour are set, so a receiver finds the new values.
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  if (GameObject* icon = warningIcon.Get()) icon->SetActive(warning);
  isWarning = warning;
}

std::string CloudSave_InfoMessage::GetText() const {
  TextMesh* t = text.Get();
  return t ? t->text : std::string();
}

void CloudSave_InfoMessage::Describe(TypeBuilder<CloudSave_InfoMessage>& t) {
  t.Field("text", &CloudSave_InfoMessage::text)
      .Field("textColorInfo", &CloudSave_InfoMessage::textColorInfo)
      .Field("textColorWarning", &CloudSave_InfoMessage::textColorWarning)
      .Field("warningIcon", &CloudSave_InfoMessage::warningIcon)
      .Field("isWarning", &CloudSave_InfoMessage::isWarning);
}
