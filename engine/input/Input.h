#pragma once
// Input module: the input model (pointer, touches, keys, typed text) and key codes.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin at the bottom left
  Vector2 deltaPosition;  // movement since the last frame, pixels
  TouchPhase phase = TouchPhase::Began;
};

// Keyboard, mouse and touch state for the current frame. A backend (the window or the
// scenario runner) feeds raw events between frames; the frame loop turns them into the
// went-down / held / went-up answers that stay constant within one frame.
class Input {
 public:
  // Frame answers.
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool anyKeyDown();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();  // pixels, origin at the bottom left
  static bool mousePresent();
  // "Mouse ScrollWheel" (one notch = 0.1), "Mouse X", "Mouse Y".
  static float GetAxis(const std::string& axis);
  static int touchCount();
  static Touch GetTouch(int i);
  static const std::string& inputString();  // characters typed this frame

  // The system copy buffer (through the window when one is open, else kept here).
  static std::string copyBuffer();
  static void SetCopyBuffer(const std::string& text);
  struct CopyBufferBackend {
    std::string (*get)() = nullptr;
    void (*set)(const std::string&) = nullptr;
  };
  static void SetCopyBufferBackend(CopyBufferBackend b);

  // Backend events, applied at the start of the next frame.
  static void SetKey(KeyCode k, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetMousePosition(Vector2 pixels);
  static void AddScroll(float notches);
  static void AddTyped(const std::string& text);
  static void SetMousePresent(bool present);
  // Touches: begin, move and end a finger by id.
  static void TouchDown(int finger, Vector2 pixels);
  static void TouchMove(int finger, Vector2 pixels);
  static void TouchUp(int finger, bool canceled = false);

  static void BeginFrame();
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
