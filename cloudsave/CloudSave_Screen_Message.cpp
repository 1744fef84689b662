#include "cloudsave/CloudSave_Screen_Message.h"

#include "cloudsave/CloudSave_ScreenHost.h"
#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen_Message::Init(const std::string& text, bool okcancel, bool warn,
                                    CloudSave_Screen* backTo, std::function<void(bool)> callback) {
  message = text;
  okCancel = okcancel;
  warning = warn;
  backToScreen = backTo;
  resultCallback = std::move(callback);
}

void CloudSave_Screen_Message::OnClickOK() {
  if (auto* host = CloudSave_ScreenHost::current)
    host->On_MessageScreen_Closed(backToScreen.Get(), resultCallback, true);
}

void CloudSave_Screen_Message::OnClickCancel() {
  if (auto* host = CloudSave_ScreenHost::current)
    host->On_MessageScreen_Closed(backToScreen.Get(), resultCallback, false);
}

void CloudSave_Screen_Message::Describe(TypeBuilder<CloudSave_Screen_Message>& t) {
  t.Message("OnClickOK", &CloudSave_Screen_Message::OnClickOK)
      .Message("OnClickClose", &CloudSave_Screen_Message::OnClickClose)
      .Message("OnClickCancel", &CloudSave_Screen_Message::OnClickCancel);
}
