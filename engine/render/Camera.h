#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float d) const { return origin + direction * d; }
};

// A camera looking along its object's forward axis. Orthographic cameras see a box
// `orthographicSize` world units high (half height); perspective ones a vertical field
// of view in degrees. Screen points are pixels with the origin at the bottom left.
class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int cullingMask = -1;
  Rect rect{0, 0, 1, 1};  // viewport in screen fractions
  // What a camera clears before it draws, in the classic numbering: 1 the background
  // colour when it is the first camera of the frame, else only depth (the default);
  // 2 always the background colour; 3 only depth; 4 nothing.
  int clearFlags = 1;
  Color backgroundColor{0.19f, 0.22f, 0.26f, 1};

  static Camera* main();  // the first enabled camera tagged "MainCamera"
  static std::vector<Camera*> allCameras();

  float aspect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;  // z = distance along the view axis
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Rect pixelRect() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class B>
  static void Describe(B& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace engine
