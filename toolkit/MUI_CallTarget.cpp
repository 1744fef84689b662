/*
 * Looks the target up at call time and forwards message and argument, logging an error when the
 * reference is empty.
 */
#include "toolkit/MUI_CallTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void MUI_CallTarget(const engine::Ref<engine::GameObject>& target, const std::string& message,
                    const engine::Value& arg) {
  engine::GameObject* g = target.Get();
  if (!g) {
    engine::Log::Error("MUI:  no object to call");
    return;
  }
  g->SendMessage(message, arg);
}
