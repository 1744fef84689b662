#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Paints its object one colour of its list at random when it starts (cars and houses in
// a few colours). The colours are 0 to 255 per channel.
class Repaint : public engine::Component {
 public:
  std::vector<engine::Color> color{{255, 255, 255}, {150, 150, 150}, {80, 80, 80},
                                   {57, 92, 65},    {98, 81, 56},    {124, 42, 44},
                                   {167, 142, 0},   {90, 140, 160},  {70, 114, 186}};

  void Start() override;
  static void Describe(engine::TypeBuilder<Repaint>& t);
};
