/*
 * Keeps one game interface alive across scene loads and supplies the fallback answers. The first
 * object to wake registers itself in the static instance, and later ones destroy themselves. Each
 * fallback logs an error and returns a value the caller can go on with, so a missing override
 * shows in the log.
 */
#include "cloudsave/CloudSave_GameInterface.h"

#include "engine/core/Log.h"

using namespace engine;

void CloudSave_GameInterface::NotImplemented() { Log::Error("must be implemented"); }

void CloudSave_GameInterface::Awake() {
  if (!instance) {
    instance = this;
    DontDestroyOnLoad(gameObject());
    return;
  }
  // Waking the registered object again must not destroy it.
  if (instance.Get() == this) return;
  // Set before Destroy, so code that still meets this object can tell it is a surplus copy.
  destroyingUnwantedThis = true;
  Destroy(gameObject());
}

void CloudSave_GameInterface::OnDestroy() {
  // A surplus copy is destroyed while another object is registered; the check keeps it from
  // clearing that registration.
  if (instance.Get() == this) instance = nullptr;
}

std::string CloudSave_GameInterface::GetTextsLanguageID() {
  NotImplemented();
  return {};
}
std::string CloudSave_GameInterface::TranslateText(const std::string&) {
  NotImplemented();
  return {};
}
std::string CloudSave_GameInterface::GetGameID() {
  NotImplemented();
  return {};
}
std::string CloudSave_GameInterface::GetGameVersion() {
  NotImplemented();
  return {};
}
void CloudSave_GameInterface::BackToMainMenuScene() { NotImplemented(); }
uint32_t CloudSave_GameInterface::GetSaveCloudUserId() {
  NotImplemented();
  return 0;
}
std::string CloudSave_GameInterface::GetSaveName() {
  NotImplemented();
  return {};
}
std::string CloudSave_GameInterface::ExportGameSave() {
  NotImplemented();
  return {};
}
bool CloudSave_GameInterface::ImportGameSave(const std::string&) {
  NotImplemented();
  return false;
}
void CloudSave_GameInterface::DeleteLocalSaveOnRegister() { NotImplemented(); }
std::string CloudSave_GameInterface::GetSavePreviewLabels() {
  NotImplemented();
  return {};
}
std::string CloudSave_GameInterface::GetSavePreview(const std::string&) {
  NotImplemented();
  return {};
}
CloudSave_GameInterface::CompareSaveResult CloudSave_GameInterface::CompareSave(
    const std::string&, const std::string&) {
  NotImplemented();
  // Equal puts neither save ahead of the other.
  return CompareSaveResult::Equal;
}
bool CloudSave_GameInterface::CanSendChangedLocalSaveInCurrentLevel() {
  NotImplemented();
  // Unlike the other yes-or-no fallbacks, this one answers true.
  return true;
}
GameObject* CloudSave_GameInterface::GetCloudStatusLineObject() {
  NotImplemented();
  return nullptr;
}
bool CloudSave_GameInterface::ShowCloudSavesConflictMessageBox() {
  NotImplemented();
  return false;
}
void CloudSave_GameInterface::PlaySound(SoundType) { NotImplemented(); }
void CloudSave_GameInterface::OnShowCloudScreens() { NotImplemented(); }
