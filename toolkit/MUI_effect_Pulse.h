#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
template <class S>
class StructBuilder;
}

// Pulses its object's scale along a curve, in game time, from creation until stopped.
class MUI_effect_Pulse : public engine::Component {
 public:
  // A point of the scale curve: at `time` (0..1 of the period) the scale factor `value`;
  // between points the factor runs in a straight line.
  struct Key {
    float time = 0;
    float value = 1;
    static void DescribeFields(engine::StructBuilder<Key>& b);
  };

  float time = 3;  // seconds a pulse takes
  std::vector<Key> scale{{0, 1}, {0.5f, 1.1f}, {1, 1}};
  float currentTime = 0;
  bool pulse = true;
  engine::Vector3 localScale{1, 1, 1};
  bool initialized = false;

  // The curve's factor at t (clamped to its ends; 1 without points).
  float Evaluate(float t) const;
  void StartPulse();
  void StopPulse();

  void Start() override;
  void Update() override;
  static void Describe(engine::TypeBuilder<MUI_effect_Pulse>& t);
};
