#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TextMesh.h"

// A development overlay: one text element, kept across scene loads, that shows logged
// lines wrapped to the screen width and drops the oldest lines once the text would be
// taller than the screen. Lines logged before it exists wait in a small buffer. The text
// element's parent maps its local units to screen pixels (its scale is the pixel size).
class DevConsole : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> textUI;
  bool outputToGUI = true;
  bool outputToDebugLog = true;
  // When not empty, only lines starting with one of these (ignoring case) are taken.
  std::vector<std::string> filterLogPrefixes;
  bool textScaleUpdated = false;

  static inline engine::Ref<DevConsole> instance;
  // Lines logged while there is no overlay.
  static inline std::string startText;
  static constexpr float fontSizeMM = 2.5f;
  // The buffer takes no more once it holds more than this many characters.
  static constexpr size_t startTextLimit = 1023;

  static void Log(std::string_view text);
  // Replaces the first shown line.
  static void SetLogLine(std::string_view text);
  static void Clear();
  static bool IsLogging() { return static_cast<bool>(instance); }

  // The message broken at spaces into lines no wider than the screen; later lines start
  // with the space they were cut at. A word wider than the screen stays whole.
  std::string BreakLogMsgToScreenWidth(const std::string& text, bool continuation);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<DevConsole>& t);

 private:
  bool IsActiveOverlay() const;
  void LogInternal(const std::string& text);
  void SetLogLineInternal(std::string_view text);
  void ClearInternal();
  void ClipText();
  void UpdateTextScale();
  // Size of a text as the element would show it, in screen pixels.
  float PixelWidth(std::string text) const;
  float PixelHeight(std::string text) const;
  std::string& Shown();

  int measureDepth_ = 0;
};
