// The creation of a request of each kind: the one place that knows every kind.
#include "cloudsave/CloudSave_ServerCoroutine.h"
#include "cloudsave/CloudSave_ServerCoroutine_ChangePassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_DeleteAccount.h"
#include "cloudsave/CloudSave_ServerCoroutine_LoadGameSave.h"
#include "cloudsave/CloudSave_ServerCoroutine_Login.h"
#include "cloudsave/CloudSave_ServerCoroutine_OpenSSLSession.h"
#include "cloudsave/CloudSave_ServerCoroutine_SendResetPassword.h"
#include "cloudsave/CloudSave_ServerCoroutine_SetNewsletter.h"
#include "cloudsave/CloudSave_ServerCoroutine_StoreGameSave.h"
#include "engine/core/GameObject.h"

using namespace engine;

// Turns a kind into a game object, named by TypeName, that carries the matching request component.
// The result is still idle: it has its callback but default inputs, so the owner fills the inputs
// and starts Run() afterwards. A new kind needs an entry in both TypeName and the switch below;
// with a name but no case, the object would be created and null returned.
CloudSave_ServerCoroutine* CloudSave_ServerCoroutine::Create(CoroutineType type,
                                                             CloudSave_CoroutineCallback* callback,
                                                             bool dontDestroyOnLoad) {
  const char* name = TypeName(type);
  // Tested before the object is created, so a value without a name leaves no empty object in the
  // scene.
  if (!name) return nullptr;
  GameObject* obj = CreateGameObject(name);
  if (dontDestroyOnLoad) DontDestroyOnLoad(obj);
  CloudSave_ServerCoroutine* r = nullptr;
  switch (type) {
    case CoroutineType::ChangePassword:
      r = obj->AddComponent<CloudSave_ServerCoroutine_ChangePassword>();
      break;
    case CoroutineType::LoadGameSave:
      r = obj->AddComponent<CloudSave_ServerCoroutine_LoadGameSave>();
      break;
    case CoroutineType::Login:
      r = obj->AddComponent<CloudSave_ServerCoroutine_Login>();
      break;
    case CoroutineType::OpenSSLSession:
      r = obj->AddComponent<CloudSave_ServerCoroutine_OpenSSLSession>();
      break;
    case CoroutineType::SendResetPassword:
      r = obj->AddComponent<CloudSave_ServerCoroutine_SendResetPassword>();
      break;
    case CoroutineType::StoreGameSave:
      r = obj->AddComponent<CloudSave_ServerCoroutine_StoreGameSave>();
      break;
    case CoroutineType::SetNewsletter:
      r = obj->AddComponent<CloudSave_ServerCoroutine_SetNewsletter>();
      break;
    case CoroutineType::DeleteAccount:
      r = obj->AddComponent<CloudSave_ServerCoroutine_DeleteAccount>();
      break;
  }
  // Set only after AddComponent returned, so code that runs while the component is being added
  // still sees a null callback.
  if (r) r->callback = callback;
  return r;
}
