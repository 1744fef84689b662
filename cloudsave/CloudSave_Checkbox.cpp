/*
 * Keeps a checked state, shows it by swapping the renderer's shared material and reports clicks to
 * a target object by message. Click goes through SetChecked, so the look and the state are up to
 * date before the target hears of it.
 */
#include "cloudsave/CloudSave_Checkbox.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "toolkit/MUI_ClippedScroll.h"

using namespace engine;

void CloudSave_Checkbox::Start() {
  if (auto* r = GetComponent<Renderer>()) materialOn = r->sharedMaterial();
  changeMaterial();
}

void CloudSave_Checkbox::SetChecked(bool on) {
  isCheckedVal = on;
  changeMaterial();
}

void CloudSave_Checkbox::changeMaterial() {
  // Before Start has taken materialOn, a SetChecked call only records the state; Start then shows
  // it.
  if (!materialOn) return;
  if (auto* r = GetComponent<Renderer>())
    r->SetSharedMaterial(isCheckedVal ? materialOn : materialOff);
  // A view that clips its contents sets its clip values on the newly shown material.
  if (auto* view = gameObject()->GetComponentInParent<MUI_ClippedScroll>()) {
    view->ContentsChanged();
    // Asks the view to fit itself to its contents again, if it is set up to do so after changes.
    if (view->autoAdjustToContentsAfterChanges) view->autoAdjustToContents = true;
  }
}

void CloudSave_Checkbox::Click() {
  SetChecked(!isCheckedVal);
  GameObject* target = objectToCall.Get();
  if (!target) return;
  // The checkbox itself wins over the fixed text, and the new state is sent only when neither is
  // set.
  Value arg = callbackWithObject           ? Value(gameObject())
              : !functionCallParam.empty() ? Value(functionCallParam)
                                           : Value(isCheckedVal);
  target->SendMessage(functionToCall, arg, SendMessageOptions::DontRequireReceiver);
}

void CloudSave_Checkbox::Describe(TypeBuilder<CloudSave_Checkbox>& t) {
  t.Field("isCheckedVal", &CloudSave_Checkbox::isCheckedVal)
      .Field("objectToCall", &CloudSave_Checkbox::objectToCall)
      .Field("functionToCall", &CloudSave_Checkbox::functionToCall)
      .Field("functionCallParam", &CloudSave_Checkbox::functionCallParam)
      .Field("materialOff", &CloudSave_Checkbox::materialOff)
      .Field("callbackWithObject", &CloudSave_Checkbox::callbackWithObject)
      .Field("customParamStr", &CloudSave_Checkbox::customParamStr)
      .Message("Click", &CloudSave_Checkbox::Click);
}
