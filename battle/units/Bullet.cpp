/*
 * Flies an object straight ahead and detects hits itself, by comparing the colliders it overlaps
 * in this frame with those of the last. Start fixes the velocity, Update moves the object and
 * collects new overlaps, and OnTriggerEnter decides what each one means. A bullet delivers one hit
 * and ends, whereas a grenade ends in Burst, which spreads damage over nearby enemies.
 */
#include "battle/units/Bullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace {
bool IsTarget(const GameObject* g) {
  return g->CompareTag("Enemy") || g->CompareTag("Hitable") || g->CompareTag("Player");
}

// The object's own collider box, or its position as a point.
Bounds Footprint(const GameObject* g) {
  // With a missing or disabled box the test shrinks to a single point, which still overlaps any
  // box that contains it.
  if (auto* c = g->GetComponent<BoxCollider>(); c && c->enabled()) return c->bounds();
  Vector3 p = g->transform()->position();
  return Bounds(p, Vector3());
}

// The boxes must overlap on all three axes; the comparisons are inclusive, so boxes that merely
// touch count.
bool Overlaps(const Bounds& a, const Bounds& b) {
  Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y &&
         amin.z <= bmax.z && amax.z >= bmin.z;
}
}  // namespace

void Bullet::Start() {
  // For a grenade the delay is a fuse counted down in Update, so a timed removal here would delete
  // it without a burst.
  if (!grenade) Destroy(gameObject(), delay);
  velocity = transform()->forward() * speed;
}

void Bullet::Update() {
  float dt = Time::deltaTime();
  Transform* t = transform();
  t->SetPosition(t->position() + velocity * dt);
  if (grenade) {
    delay -= dt;
    if (delay < 0) {
      Burst();
      // The object is already being destroyed, so the overlap test is skipped for this frame.
      return;
    }
  }
  // What it entered this frame: colliders it overlaps now and did not last frame.
  Bounds mine = Footprint(gameObject());
  std::vector<Ref<GameObject>> now;
  std::vector<std::pair<GameObject*, bool>> entered;
  for (BoxCollider* c : Physics::colliders()) {
    GameObject* g = c->gameObject();
    if (g == gameObject() || !c->isActiveAndEnabled() || !Overlaps(mine, c->bounds())) continue;
    now.push_back(g);
    bool before = std::any_of(inside_.begin(), inside_.end(),
                              [g](const Ref<GameObject>& r) { return r.Get() == g; });
    // The tag is noted before any hit message goes out, so the later choice of effect rests on the
    // tag at entry.
    if (!before) entered.push_back({g, g->CompareTag("Hitable")});
  }
  inside_ = std::move(now);
  for (auto& [g, hitable] : entered) {
    // The first solid contact destroys the bullet, and this check keeps it from hitting the other
    // objects entered in the same frame.
    if (gameObject()->IsDestroying()) return;
    OnTriggerEnter(g, hitable);
  }
}

void Bullet::OnTriggerEnter(GameObject* other, bool hitable) {
  // Trigger zones and the shooter let the projectile pass; it usually starts close to the shooter,
  // so that overlap must not count.
  if (other->CompareTag("Trigger") || other == pParent.Get()) return;
  if (grenade) {
    if (IsTarget(other)) Burst();
    return;
  }
  // The explosion effect is the default, for walls and "Hitable" objects; other targets show blood
  // instead.
  const std::shared_ptr<Template>* effect = &pExplosion;
  if (IsTarget(other)) {
    Vector3 f = transform()->forward() * push;
    other->SendMessage("Hit", Vector4(f.x, f.y, f.z, static_cast<float>(damage)));
    if (!hitable) effect = &pBlood;
  }
  if (*effect) {
    Transform* t = transform();
    if (GameObject* e = Instantiate(**effect, t->position(), t->rotation())) Destroy(e, 1);
  }
  Destroy(gameObject());
}

void Bullet::Burst() {
  Vector3 p = transform()->position();
  for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
    Vector3 d = e->transform()->position() - p;
    float dist = d.magnitude();
    if (dist >= 10) continue;
    // Damage and push are full up to 2 units and then fall with distance: at 5 units a is 4, so a
    // damage of 10 arrives as 2.5. From 10 units on nothing is hit.
    float a = std::max(dist - 1, 1.0f);
    Vector3 v = d.normalized() * (push / a);
    e->SendMessage("Hit", Vector4(v.x, v.y, v.z, static_cast<float>(damage) / a));
  }
  if (pExplosion)
    if (GameObject* x = Instantiate(*pExplosion, p, transform()->rotation())) Destroy(x, 0.3f);
  Destroy(gameObject());
}

void Bullet::Describe(TypeBuilder<Bullet>& t) {
  t.Field("damage", &Bullet::damage)
      .Field("speed", &Bullet::speed)
      .Field("push", &Bullet::push)
      .Field("pExplosion", &Bullet::pExplosion)
      .Field("pBlood", &Bullet::pBlood)
      .Field("grenade", &Bullet::grenade)
      .Field("delay", &Bullet::delay)
      .Field("pParent", &Bullet::pParent)
      .Message("SetParent", &Bullet::SetParent);
}
