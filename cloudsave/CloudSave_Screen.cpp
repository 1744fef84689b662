/*
 * Gives the cloud screens their shared message handling and form helpers. A message is first split
 * into key and error code, then translated through the game interface, and finally handed to the
 * info line. A screen without an info line drops its messages silently.
 */
#include "cloudsave/CloudSave_Screen.h"

#include "cloudsave/CloudSave_Config.h"
#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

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
  // Without a game interface the untranslated text is shown.
  return gi ? gi->TranslateText(msg) : msg;
}

// Only the key part is translated; a code is added unchanged after a space, so it stays the same
// in each language.
std::string CloudSave_Screen::TranslateTextWithErrorParse(const std::string& msg) {
  std::string key, code;
  if (!CloudSave_Utils::ParseErrorCode(msg, key, code)) return TranslateText(msg);
  std::string shown = TranslateText(key);
  if (!code.empty()) shown += " " + code;
  return shown;
}

std::string CloudSave_Screen::PasswordTooShortMessage() {
  std::string text = TranslateText("tCloudPasswordTooShortMessage");
  const std::string n = std::to_string(CloudSave_Config::minPasswordLength);
  // Translations may use either mark. The search resumes behind the inserted number: a mark at 10
  // replaced by a one-digit number continues at 11.
  for (const char* mark : {"%d", "{0}"})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + n.size()))
      text.replace(at, std::string_view(mark).size(), n);
  return text;
}

// Counts decoded characters, not bytes, so "é" has length 1 although UTF-8 stores it in two bytes.
size_t CloudSave_Screen::Length(const std::string& text) { return Str::DecodeUtf8(text).size(); }

// Sets all given switches to the same state and masks the fields when it is off; null entries are
// skipped, so a screen may lack some of them.
void CloudSave_Screen::ShowPasswords(std::initializer_list<CloudSave_Checkbox*> switches,
                                     std::initializer_list<MUI_InputText*> fields, bool on) {
  for (CloudSave_Checkbox* s : switches)
    if (s) s->SetChecked(on);
  for (MUI_InputText* f : fields)
    if (f) {
      f->passwordInput = !on;
      f->UpdateText();
    }
}

// Compares by pointer only. A null request is foreign while a request of the screen's own is set,
// but not when both are null.
bool CloudSave_Screen::IsForeign(CloudSave_ServerCoroutine* request,
                                 CloudSave_ServerCoroutine* own) const {
  if (request == own) return false;
  Log::Warning("coroutine != runningCoroutine");
  return true;
}

void CloudSave_Screen::Start() {
  // A message set before the first frame stays visible; only an empty line is hidden.
  if (CloudSave_InfoMessage* m = infoMessage.Get(); m && m->GetText().empty())
    m->gameObject()->SetActive(false);
}

void CloudSave_Screen::Describe(TypeBuilder<CloudSave_Screen>& t) {
  t.Field("infoMessage", &CloudSave_Screen::infoMessage);
}
