/*
 * Runs the cloud menu, where the player compares the local progress with the cloud copy and puts
 * one in place of the other. ActivateScreen takes a snapshot of the local save, then uses the
 * cloud save already in the session or downloads it; both paths meet in
 * UpdateAfterReceivedCloudSave, which compares the two and sets the buttons. One request runs at a
 * time, held in runningCoroutine, and the export, import, password and logout clicks do nothing
 * while it is set. A request's end comes back through OnEndCoroutine, which branches by type and
 * then removes the request.
 */
#include "cloudsave/CloudSave_Screen_Menu.h"

#include <cfloat>

#include "cloudsave/CloudSave_GameInterface.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

using namespace engine;
using S = CloudSave_UserSession;
using R = CloudSave_GameInterface::CompareSaveResult;
using Kind = CloudSave_ServerCoroutine::CoroutineType;

namespace {
CloudSave_GameInterface* Game() { return CloudSave_GameInterface::instance.Get(); }
// The result describes a as seen against b: UpdateAfterReceivedCloudSave passes the cloud save
// first, so Better there speaks for the cloud copy. Without a game interface the saves count as
// Equal, which leaves both buttons off there.
R Compare(const std::string& a, const std::string& b) {
  CloudSave_GameInterface* gi = Game();
  return gi ? gi->CompareSave(a, b) : R::Equal;
}
std::string Preview(const std::string& save) {
  CloudSave_GameInterface* gi = Game();
  return gi ? gi->GetSavePreview(save) : std::string();
}
// An armed confirmation's time; never 0, which means "not armed".
float ArmTime() { return std::max(Time::time(), FLT_MIN); }
}  // namespace

void CloudSave_Screen_Menu::SetText(const Ref<TextMesh>& mesh, const std::string& text) {
  if (TextMesh* t = mesh.Get()) {
    t->text = text;
    t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
  }
}

// The buttons stay off until a comparison has run, and localSave must be filled before
// UpdateAfterReceivedCloudSave, which compares against it. Resetting automaticExportDone_ allows
// one automatic export per showing.
void CloudSave_Screen_Menu::ActivateScreen() {
  CloudSave_ShownScreen::ActivateScreen();
  ClearInfoMessage();
  automaticExportDone_ = false;
  Disarm();
  FillLoginInfo();
  EnableImportExportButtons(false, false);
  CloudSave_GameInterface* gi = Game();
  std::vector<std::string> labels =
      Str::Split(gi ? gi->GetSavePreviewLabels() : std::string(), '\n');
  // Meshes and labels are paired by index: with three labels and four meshes the fourth mesh is
  // hidden, and labels beyond the last mesh are not shown.
  for (size_t i = 0; i < previewLabelsText.size(); ++i) {
    TextMesh* label = previewLabelsText[i].Get();
    if (!label) continue;
    label->gameObject()->SetActive(i < labels.size());
    if (i < labels.size()) SetText(previewLabelsText[i], labels[i]);
  }
  localSave = gi ? gi->ExportGameSave() : std::string();
  SetText(localSavePreviewText, Preview(localSave));
  if (S::cloudSaveReceived) {
    UpdateAfterReceivedCloudSave();
    return;
  }
  SetText(cloudSavePreviewText, "");
  auto* request = CloudSave_ServerCoroutine::Create(Kind::LoadGameSave, this);
  // Stored before the start, so that OnStartCoroutine already finds its request in
  // runningCoroutine.
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

// Removing the request cuts it: one that runs through RequestTask then reports its end with a null
// request, which OnEndCoroutine ignores.
void CloudSave_Screen_Menu::DeactivateScreen() {
  if (auto* r = runningCoroutine.Get()) r->Destroy();
  runningCoroutine = nullptr;
  CloudSave_ShownScreen::DeactivateScreen();
}

void CloudSave_Screen_Menu::FillLoginInfo() {
  // Decoded first, so that the mask has one bullet per code point and not per byte: a four-letter
  // name before the @ becomes four bullets. The mail is shown unmasked when the box is ticked,
  // when there is no checkbox, or when nothing stands before an @.
  std::u32string mail = Str::DecodeUtf8(S::logged_email);
  size_t at = mail.find(U'@');
  if (auto* show = checkboxShowEmail.Get();
      show && !show->isChecked() && at != std::u32string::npos && at > 0)
    mail.replace(0, at, std::u32string(at, U'\u2022'));
  SetText(loginInfoText, Str::EncodeUtf8(mail));
  SetText(loginInfoText2, CloudSave_UserSession::GetStringUIDFromAccountID(S::logged_account_id));
  // Update counts this down, so AdjustToText goes out in the second Update from here; a further
  // call restarts the count.
  adjustCheckboxShowEmail = 2;
}

void CloudSave_Screen_Menu::EnableImportExportButtons(bool import, bool exportAllowed) {
  for (auto& [button, disabledLook, on] :
       {std::tuple{importButton.Get(), importButtonDisabled.Get(), import},
        std::tuple{exportButton.Get(), exportButtonDisabled.Get(), exportAllowed}}) {
    if (button) button->SendMessage("SetEnabled", on);
    if (disabledLook) disabledLook->SetActive(!on);
  }
}

void CloudSave_Screen_Menu::Disarm() {
  confirmImportOlderTime = 0;
  confirmExportOlderTime = 0;
}

void CloudSave_Screen_Menu::Update() {
  const float now = Time::time();
  // An armed click lapses once more than confirmSeconds have passed: armed at 12.0 it still holds
  // at 17.0 and ends in the first Update after that, taking its question off the info line.
  for (float* armed : {&confirmImportOlderTime, &confirmExportOlderTime})
    if (*armed > 0 && now - *armed > confirmSeconds) {
      *armed = 0;
      ClearInfoMessage();
    }
  if (adjustCheckboxShowEmail > 0 && --adjustCheckboxShowEmail == 0)
    if (auto* show = checkboxShowEmail.Get())
      show->gameObject()->SendMessage("AdjustToText", {}, SendMessageOptions::DontRequireReceiver);
}

void CloudSave_Screen_Menu::OnStartCoroutine(CloudSave_ServerCoroutine* request) {
  if (IsForeign(request, runningCoroutine.Get())) return;
  // A starting request drops any open confirmation and locks both buttons; the end handlers decide
  // the buttons again.
  Disarm();
  ClearInfoMessage();
  EnableImportExportButtons(false, false);
  if (request->GetCoroutineType() == Kind::LoadGameSave)
    SetText(cloudSavePreviewText, TranslateText("tCloudDownloadingCloudSaveInfo"));
}

void CloudSave_Screen_Menu::OnEndCoroutine(CloudSave_ServerCoroutine* request) {
  if (!request || IsForeign(request, runningCoroutine.Get())) return;
  // Forgotten first: what the end starts (the automatic export) is the next request.
  runningCoroutine = nullptr;
  switch (request->GetCoroutineType()) {
    case Kind::LoadGameSave:
      LoadEnd(request);
      break;
    case Kind::StoreGameSave:
      StoreEnd(request);
      break;
    default:
      Log::Error("unknown coroutine");
      break;
  }
  // Removed last, because LoadEnd still reads loadedSave from it. The parameter is used here,
  // since runningCoroutine may by now hold the automatic export.
  request->Destroy();
}

void CloudSave_Screen_Menu::LoadEnd(CloudSave_ServerCoroutine* request) {
  auto* load = static_cast<CloudSave_ServerCoroutine_LoadGameSave*>(request);
  if (load->GetResult()) {
    ClearInfoMessage();
    // The host gets the save before the refresh below, which reads the session and not loadedSave.
    // The refresh also runs after a failed load, with whatever the session holds.
    if (auto* h = Host()) h->OnReceivedCloudSave(this, load->loadedSave, true);
  }
  UpdateAfterReceivedCloudSave();
}

void CloudSave_Screen_Menu::StoreEnd(CloudSave_ServerCoroutine* request) {
  if (!request->GetResult()) {
    // False keeps a failed export from starting the automatic export straight away.
    UpdateAfterReceivedCloudSave(false);
    return;
  }
  // localSave is still the text that was sent: OnClickImport, which replaces it, refuses while a
  // request runs.
  if (auto* h = Host()) h->OnSendSaveToCloud(this, localSave);
  ClearInfoMessage();
  SetText(cloudSavePreviewText, Preview(localSave));
  EnableImportExportButtons(false, false);
}

void CloudSave_Screen_Menu::UpdateAfterReceivedCloudSave(bool allowAutomaticExport) {
  const std::string known = S::cloudSave;
  SetText(cloudSavePreviewText,
          known.empty() ? TranslateText("tCloudNoSaveInCloudInfo") : Preview(known));
  const R result = Compare(known, localSave);
  if (result == R::Conflict) {
    CloudSave_GameInterface* gi = Game();
    const uint32_t owner = gi ? gi->GetSaveCloudUserId() : 0;
    // Local progress that belongs to another account may be replaced but not sent: owner 7 with
    // account 9 logged in enables import alone. Owner 0 counts as no owner and, like the account's
    // own save, leaves both directions open.
    if (owner != 0 && owner != S::logged_account_id) {
      SetInfoMessageText(
          TranslateText("tCloudMessageSavesConflictInfoCloudMenuDifferentCloudUsers"), true);
      EnableImportExportButtons(true, false);
    } else {
      SetInfoMessageText(TranslateText("tCloudMessageSavesConflictInfoCloudMenu"), true);
      EnableImportExportButtons(true, true);
    }
    return;
  }
  EnableImportExportButtons(result == R::Better, result == R::Worse);
  // An empty cloud save can also mean that the download failed, so cloudSaveReceived must be set
  // before anything is sent unasked. The flag is raised before the click, which limits this to one
  // try per showing.
  if (result == R::Worse && S::cloudSaveReceived && known.empty() && !automaticExportDone_ &&
      allowAutomaticExport) {
    automaticExportDone_ = true;
    OnClickExport();
  }
}

void CloudSave_Screen_Menu::OnClickExport() {
  // An open import question blocks export, and OnClickImport does the same the other way round, so
  // the two are not armed together.
  if (runningCoroutine || confirmImportOlderTime > 0) return;
  // The first click on a worse save only arms and asks; the second finds the time above 0, skips
  // this block and sends.
  if (Compare(localSave, S::cloudSave) == R::Worse && confirmExportOlderTime <= 0) {
    SetInfoMessageText(TranslateText("tCloudConfirmExportWorseSaveMessage"), false);
    confirmExportOlderTime = ArmTime();
    return;
  }
  if (confirmExportOlderTime > 0) {
    confirmExportOlderTime = 0;
    ClearInfoMessage();
  }
  if (auto* h = Host()) h->SetLastStoreTime();
  // The cast relies on Create returning the class that belongs to the given type, so the two must
  // be changed together.
  auto* request = static_cast<CloudSave_ServerCoroutine_StoreGameSave*>(
      CloudSave_ServerCoroutine::Create(Kind::StoreGameSave, this));
  request->InitParams(localSave);
  runningCoroutine = request;
  StartCoroutine(request->Run());
}

void CloudSave_Screen_Menu::OnClickImport() {
  const std::string known = S::cloudSave;
  // With no cloud save known there is nothing to import, so the click does nothing.
  if (runningCoroutine || confirmExportOlderTime > 0 || known.empty()) return;
  if (Compare(known, localSave) == R::Worse && confirmImportOlderTime <= 0) {
    SetInfoMessageText(TranslateText("tCloudConfirmImportWorseSaveMessage"), false);
    confirmImportOlderTime = ArmTime();
    return;
  }
  if (confirmImportOlderTime > 0) {
    confirmImportOlderTime = 0;
    ClearInfoMessage();
  }
  CloudSave_GameInterface* gi = Game();
  // A refused import leaves localSave, its preview and the buttons as they were.
  if (!gi || !gi->ImportGameSave(known)) {
    SetInfoMessageText(TranslateText("tCloudErrorSaveDamaged"), true);
    return;
  }
  // The snapshot now equals the cloud copy, so there is nothing left to move and both buttons go
  // off.
  localSave = known;
  SetText(localSavePreviewText, Preview(localSave));
  EnableImportExportButtons(false, false);
  ClearInfoMessage();
}

// Back is not held up by a running request; DeactivateScreen removes that one when the screen is
// left.
void CloudSave_Screen_Menu::OnClickBack() {
  if (auto* h = Host()) h->On_MenuScreen_Back();
}

void CloudSave_Screen_Menu::OnClickSettings() {
  if (auto* h = Host()) h->On_MenuScreen_Settings();
}

void CloudSave_Screen_Menu::OnClickSetPassword() {
  if (runningCoroutine) return;
  if (auto* h = Host()) h->On_MenuScreen_SetPassword();
}

void CloudSave_Screen_Menu::OnClickLogout() {
  if (runningCoroutine) return;
  if (auto* h = Host()) h->On_MenuScreen_Logout();
}

void CloudSave_Screen_Menu::Describe(TypeBuilder<CloudSave_Screen_Menu>& t) {
  t.Field("loginInfoText", &CloudSave_Screen_Menu::loginInfoText)
      .Field("loginInfoText2", &CloudSave_Screen_Menu::loginInfoText2)
      .Field("previewLabelsText", &CloudSave_Screen_Menu::previewLabelsText)
      .Field("localSavePreviewText", &CloudSave_Screen_Menu::localSavePreviewText)
      .Field("cloudSavePreviewText", &CloudSave_Screen_Menu::cloudSavePreviewText)
      .Field("importButton", &CloudSave_Screen_Menu::importButton)
      .Field("exportButton", &CloudSave_Screen_Menu::exportButton)
      .Field("importButtonDisabled", &CloudSave_Screen_Menu::importButtonDisabled)
      .Field("exportButtonDisabled", &CloudSave_Screen_Menu::exportButtonDisabled)
      .Field("checkboxShowEmail", &CloudSave_Screen_Menu::checkboxShowEmail)
      .Message("OnClickBack", &CloudSave_Screen_Menu::OnClickBack)
      .Message("OnClickSettings", &CloudSave_Screen_Menu::OnClickSettings)
      .Message("OnClickSetPassword", &CloudSave_Screen_Menu::OnClickSetPassword)
      .Message("OnClickLogout", &CloudSave_Screen_Menu::OnClickLogout)
      .Message("OnClickImport", &CloudSave_Screen_Menu::OnClickImport)
      .Message("OnClickExport", &CloudSave_Screen_Menu::OnClickExport)
      .Message("OnSwitchShowEmail", &CloudSave_Screen_Menu::OnSwitchShowEmail);
}
