/*
 * Evaluates the condition in Update and turns a change of the answer into colliders and renderers
 * going off or on. Start sets when the first check is due, and later checks happen only while a
 * callback object is set. With destroyForAllConditions the condition is already tested in Awake,
 * and a failure at any check destroys the object.
 */
#include "shell/conditions/ShowGameCondition.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "shell/conditions/GameConditionResult.h"
#include "toolkit/Platform.h"

using namespace engine;

bool ShowGameCondition::AskCallback() const {
  // The answer is shared with the receiver and read right after the send, so the receiver has to
  // fill it in during the call.
  auto answer = std::make_shared<GameConditionResult>();
  answer->param = showOnlyIfCallbackParam;
  // An object without the method leaves the answer false.
  showOnlyIfCallbackObject->SendMessage(showOnlyIfCallbackFunction, answer,
                                        SendMessageOptions::DontRequireReceiver);
  return answer->result;
}

// All configured conditions must hold; with none configured the result is true.
bool ShowGameCondition::IsConditionMet() const {
  if (showOnlyIfCallbackObject && !AskCallback()) return false;
  if (showOnlyIfKeyboardAvailable && !Platform::keyboardAvailable()) return false;
  if (notShowIfKeyboardAvailable && Platform::keyboardAvailable()) return false;
  return true;
}

void ShowGameCondition::DestroyForFailedCondition() {
  // UpgradeManager collects its records by this tag, so direct children lose it before the destroy
  // and are not counted should they still exist at that moment.
  for (Transform* child : transform()->children())
    if (child->gameObject()->CompareTag("Upgrade")) child->gameObject()->tag = "empty";
  Destroy(gameObject());
}

void ShowGameCondition::Awake() {
  if (destroyForAllConditions && !IsConditionMet()) DestroyForFailedCondition();
}

// Until the first check lastCheckTime holds the time it is due: started at 10 with a delay of 2,
// the object is first judged at 12.
void ShowGameCondition::Start() { lastCheckTime = Time::time() + checkDelaySec; }

void ShowGameCondition::Update() {
  float now = Time::time();
  if (firstCheck) {
    if (now >= lastCheckTime) {
      Apply(IsConditionMet());
      firstCheck = false;
    }
  } else if (showOnlyIfCallbackObject && now - lastCheckTime > recheckSeconds) {
    lastCheckTime = now;
    Apply(IsConditionMet());
  }
}

void ShowGameCondition::Apply(bool met) {
  if (destroyForAllConditions) {
    if (!met) DestroyForFailedCondition();
    return;
  }
  // currEnabled starts true, so a first check that succeeds changes nothing.
  if (met == currEnabled) return;
  currEnabled = met;
  if (!met) {
    // Only what this switched off comes back on: a collider a disabled button turned off
    // stays off.
    for (BoxCollider* c : gameObject()->GetComponentsInChildren<BoxCollider>(true))
      if (c->enabled()) {
        c->SetEnabled(false);
        disabledColliders.emplace_back(c);
      }
    for (Renderer* r : gameObject()->GetComponentsInChildren<Renderer>(true))
      if (r->enabled()) {
        r->SetEnabled(false);
        disabledRenderers.emplace_back(r);
      }
    return;
  }
  // A component may have been destroyed while hidden, so each Ref is tested. Both lists are then
  // emptied, ready for the next hiding.
  for (auto& c : disabledColliders)
    if (BoxCollider* box = c.Get()) box->SetEnabled(true);
  for (auto& r : disabledRenderers)
    if (Renderer* renderer = r.Get()) renderer->SetEnabled(true);
  disabledColliders.clear();
  disabledRenderers.clear();
}

void ShowGameCondition::Describe(TypeBuilder<ShowGameCondition>& t) {
  t.Field("showOnlyIfCallbackObject", &ShowGameCondition::showOnlyIfCallbackObject)
      .Field("showOnlyIfCallbackFunction", &ShowGameCondition::showOnlyIfCallbackFunction)
      .Field("showOnlyIfCallbackParam", &ShowGameCondition::showOnlyIfCallbackParam)
      .Field("showOnlyIfKeyboardAvailable", &ShowGameCondition::showOnlyIfKeyboardAvailable)
      .Field("notShowIfKeyboardAvailable", &ShowGameCondition::notShowIfKeyboardAvailable)
      .Field("checkDelaySec", &ShowGameCondition::checkDelaySec)
      .Field("destroyForAllConditions", &ShowGameCondition::destroyForAllConditions);
}
