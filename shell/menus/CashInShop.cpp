/*
 * Rereads the saved cash in an endless coroutine, so a purchase shows up at the next refresh.
 */
#include "shell/menus/CashInShop.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"

using namespace engine;

void CashInShop::Start() { StartCoroutine(Run()); }

Task CashInShop::Run() {
  Ref<TextMesh> text(GetComponent<TextMesh>());
  if (!text) co_return;
  const std::string prefix = Trl::Get("tCash") + ": ";
  // The reference is resolved again after each wait, which ends the loop once the label is gone.
  while (TextMesh* t = text.Get()) {
    t->text = prefix + Format::Cash(SaveWrapper::GetInt(SaveKeys::Cash));
    co_await WaitForSeconds(0.5f);
  }
}
