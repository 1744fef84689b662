#include "cloudsave/CloudSave_Screen.h"

#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Reflection.h"

using namespace engine;

void CloudSave_Screen::InfoMessage(const std::string& strMsg, bool warning) {
  SetInfoMessageText(TranslateTextWithErrorParse(strMsg), warning);
}

void CloudSave_Screen::InfoMessage(const std::string& strMsg1, const std::string& strMsg2,
                                   bool warning) {
  SetInfoMessageText(
      TranslateTextWithErrorParse(strMsg1) + " " + TranslateTextWithErrorParse(strMsg2), warning);
}

void CloudSave_Screen::SetInfoMessageText(const std::string& strMsg, bool warning) {
  if (CloudSave_InfoMessage* m = infoMessage.Get()) m->ShowText(strMsg, warning);
}

std::string CloudSave_Screen::TranslateText(const std::string& msg) {
  auto* gi = CloudSave_GameInterface::instance.Get();
  return gi ? gi->TranslateText(msg) : msg;
}

std::string CloudSave_Screen::TranslateTextWithErrorParse(const std::string& msg) {
  std::string key, code;
  if (!CloudSave_Utils::ParseErrorCode(msg, key, code)) return TranslateText(msg);
  std::string shown = TranslateText(key);
  if (!code.empty()) shown += " " + code;
  return shown;
}

void CloudSave_Screen::Describe(TypeBuilder<CloudSave_Screen>& t) {
  t.Field("infoMessage", &CloudSave_Screen::infoMessage);
}
