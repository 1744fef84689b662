/*
 * Fills the cloud message box and reports its answer. Init sets the text, the buttons, the screen
 * to return to and the callback; a click then runs Close, which hands the return screen, the
 * callback and the answer to the host.
 */
#include "cloudsave/CloudSave_Screen_Message.h"

#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen_Message::Init(const std::string& text, bool okcancel, bool warning,
                                    CloudSave_Screen* backTo, std::function<void(bool)> callback) {
  if (TextMesh* t = messageText.Get()) {
    t->text = text;
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
  backToScreen = backTo;
  resultCallback = std::move(callback);
  // The two sets exclude each other: okcancel shows OK and Cancel, otherwise Close stands alone
  // and answers true, just as OK does. Unset buttons are skipped.
  for (auto& [button, shown] :
       {std::pair{buttonOK.Get(), okcancel}, std::pair{buttonCancel.Get(), okcancel},
        std::pair{buttonClose.Get(), !okcancel}})
    if (button) button->SetActive(shown);
  if (GameObject* w = textWarning.Get()) w->SetActive(warning);
}

void CloudSave_Screen_Message::Close(bool result) {
  // The callback may show this screen again with another message: keep this one's own.
  std::function<void(bool)> callback = std::move(resultCallback);
  CloudSave_Screen* back = backToScreen.Get();
  // Cleared before the host is called: done afterwards, this would wipe what a new Init had just
  // stored.
  resultCallback = nullptr;
  backToScreen = nullptr;
  if (auto* h = Host()) h->On_MessageScreen_Closed(back, callback, result);
}

void CloudSave_Screen_Message::Describe(TypeBuilder<CloudSave_Screen_Message>& t) {
  t.Field("messageText", &CloudSave_Screen_Message::messageText)
      .Field("textWarning", &CloudSave_Screen_Message::textWarning)
      .Field("buttonOK", &CloudSave_Screen_Message::buttonOK)
      .Field("buttonCancel", &CloudSave_Screen_Message::buttonCancel)
      .Field("buttonClose", &CloudSave_Screen_Message::buttonClose)
      .Message("OnClickOK", &CloudSave_Screen_Message::OnClickOK)
      .Message("OnClickClose", &CloudSave_Screen_Message::OnClickClose)
      .Message("OnClickCancel", &CloudSave_Screen_Message::OnClickCancel);
}
