/*
 * Connects a component to its game object, the World and the task scheduler, mostly by forwarding
 * calls. Identity and messages go through gameObject_, so those calls need an attached component;
 * isActiveAndEnabled also copes with none. Coroutines are started and stopped with this component
 * as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the calls into World, so that they already see the new value.
  enabled_ = on;
  World::RefreshSteps(this);
  // On an inactive object, or before the component has woken, only the flag and its steps change;
  // no enable or disable is passed on.
  if (!gameObject_->activeInHierarchy() || !awoken_) return;
  if (on)
    World::EnableComponent(this);
  else
    World::DisableComponent(this);
}

Coroutine Component::StartCoroutine(Task task) {
  return Coroutine{TaskScheduler::Start(this, std::move(task))};
}
void Component::StopCoroutine(Coroutine c) {
  // An id of 0 stands for no coroutine, so stopping an empty handle does nothing.
  if (c.id) TaskScheduler::Stop(this, c.id);
}
void Component::StopAllCoroutines() { TaskScheduler::StopAll(this); }

void Component::SendMessage(std::string_view message, const Value& arg,
                            SendMessageOptions opt) const {
  gameObject_->SendMessage(MessageKey(message), arg, opt);
}
void Component::SendMessage(MessageKey message, const Value& arg, SendMessageOptions opt) const {
  gameObject_->SendMessage(message, arg, opt);
}

}  // namespace engine
