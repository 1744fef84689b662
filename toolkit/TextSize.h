#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

// Measures and word-wraps the text of one text mesh. Character widths are world-space
// (they include every scale above the text) and are measured once per character by
// showing it alone; the cache is thrown away when those scales change.
class TextSize {
 public:
  explicit TextSize(engine::TextMesh* tm);

  engine::Ref<engine::TextMesh> textMesh;
  engine::Ref<engine::Renderer> renderer;
  std::map<char32_t, float> dict;  // character -> world width

  // Width and height of the text as shown now, world units.
  float width() const;
  float height() const;
  // Sum of the character widths, without kerning.
  float GetTextWidth(const std::string& text);
  void FitToWidth(float wantedWidth, bool removeLineBreaks, bool removeSingleLineBreaks,
                  int leaveFirstNbreaks, bool justifyLines, bool resetDictionary);

  void getSpace();
  static std::string RemoveLineBreaks(const std::string& text, int leaveFirstNbreaks);
  static std::string RemoveSingleLineBreaks(const std::string& text, int leaveFirstNbreaks);
  std::string wrapLine(const std::string& s, float w, bool justifyLine);
  std::string JustifyLine(const std::vector<std::u32string>& words, float wordsWidth, float w);

 private:
  float CharWidth(char32_t c);
  float MeasureShown(const std::string& text);
  engine::Bounds ShownBounds() const;
};
