/*
 * Measures text by putting it into the live text mesh and reading the bounds, then wraps text with
 * the widths found. FitToWidth leads: it strips line breaks if asked, splits at the remaining ones
 * and passes each piece to wrapLine, which sends finished lines through JustifyLine in justify
 * mode. Character widths are cached in dict in world units, so they hold only for the scale they
 * were measured at, and the caller must ask for a reset when that changes.
 */
#include "toolkit/TextSize.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "toolkit/MUI_data.h"

using namespace engine;

TextSize::TextSize(TextMesh* tm) : textMesh(tm) {
  if (tm) renderer = tm->GetComponent<Renderer>();
  getSpace();
}

Bounds TextSize::ShownBounds() const {
  if (Renderer* r = renderer.Get()) return r->bounds();
  // Without a renderer the text still has a size: its layout box in world space.
  if (TextMesh* tm = textMesh.Get()) return TransformBounds(*tm->transform(), tm->LocalBounds());
  return {};
}

float TextSize::width() const { return ShownBounds().size().x; }
float TextSize::height() const { return ShownBounds().size().y; }

float TextSize::MeasureShown(const std::string& text) {
  TextMesh* tm = textMesh.Get();
  if (!tm) return 0;
  // The mesh's own text is put back after measuring, so callers see no change.
  std::string keep = tm->text;
  tm->text = text;
  float w = width();
  tm->text = std::move(keep);
  return w;
}

float TextSize::CharWidth(char32_t c) {
  if (auto it = dict.find(c); it != dict.end()) return it->second;
  float w = MeasureShown(Str::EncodeUtf8(c));
  dict[c] = w;
  return w;
}

float TextSize::GetTextWidth(const std::string& text) {
  float w = 0;
  for (char32_t c : Str::DecodeUtf8(text)) w += CharWidth(c);
  return w;
}

void TextSize::getSpace() {
  // A space shown alone may have no visible extent, so take it from between two letters.
  float a = MeasureShown("a");
  float aa = MeasureShown("a a");
  dict[U'a'] = a;
  // If "a" measures 3 and "a a" 8, a space is 8 - 2 * 3 = 2. Storing it here means CharWidth finds
  // it and does not measure a lone space.
  dict[U' '] = aa - 2 * a;
}

std::string TextSize::RemoveLineBreaks(const std::string& text, int leaveFirstNbreaks) {
  std::string out = text;
  int seen = 0;
  // Working on bytes is fine for UTF-8, where a newline byte does not occur inside a longer
  // character.
  for (char& c : out)
    if (c == '\n' && seen++ >= leaveFirstNbreaks) c = ' ';
  return out;
}

std::string TextSize::RemoveSingleLineBreaks(const std::string& text, int leaveFirstNbreaks) {
  std::string out = text;
  int seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' || i == 0 || i + 1 == text.size()) continue;
    // Breaks in a run are kept as paragraph gaps. Neighbours are read from the untouched text, so
    // replacements already made in out do not affect the test.
    if (text[i - 1] == '\n' || text[i + 1] == '\n') continue;
    if (seen++ >= leaveFirstNbreaks) out[i] = ' ';
  }
  return out;
}

void TextSize::FitToWidth(float wantedWidth, bool removeLineBreaks, bool removeSingleLineBreaks,
                          int leaveFirstNbreaks, bool justifyLines, bool resetDictionary) {
  TextMesh* tm = textMesh.Get();
  if (!tm) return;
  if (resetDictionary) {
    dict.clear();
    getSpace();
  }
  // Text that already fits stays exactly as it is, even if the removal of line breaks was asked
  // for.
  if (width() <= wantedWidth) return;
  std::string text = tm->text;
  tm->text.clear();
  if (removeSingleLineBreaks)
    text = RemoveSingleLineBreaks(text, leaveFirstNbreaks);
  else if (removeLineBreaks)
    text = RemoveLineBreaks(text, leaveFirstNbreaks);
  // Each piece is wrapped by itself, so a break that was kept starts a new line with the full
  // width available.
  std::vector<std::string> pieces = Str::Split(text, '\n');
  std::string result;
  for (size_t i = 0; i < pieces.size(); ++i) {
    result += wrapLine(pieces[i], wantedWidth, justifyLines);
    if (i + 1 < pieces.size()) result += '\n';
  }
  tm->text = result;
}

// Greedy wrap: a word carries the space before it, and joins the line while the summed width stays
// below w. A width of 0 means no wrapping.
std::string TextSize::wrapLine(const std::string& s, float w, bool justifyLine) {
  if (w == 0 || s.empty()) return s;
  std::u32string text = Str::DecodeUtf8(s);
  // With MUI_data::lineBreak off, more than half of the characters must be unaccented Latin
  // letters: 6 of 10 wrap, 5 of 10 do not.
  if (!MUI_data::lineBreak) {
    size_t letters = 0;
    for (char32_t c : text)
      if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) ++letters;
    // Scripts without Latin letters are then left as they are.
    if (letters <= text.size() / 2) return s;
  }
  std::u32string result, word;
  std::vector<std::u32string> words;  // the current line, justify mode
  float wordWidth = 0, lineWidth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    bool last = i + 1 == text.size();
    if (c != U' ' && !last) {
      word += c;
      wordWidth += CharWidth(c);
      continue;
    }
    // The last character closes its word but its width does not count.
    if (last && c != U' ') word += c;
    if (lineWidth + wordWidth < w) {
      if (justifyLine)
        words.push_back(word);
      else
        result += word;
      lineWidth += wordWidth;
    } else {
      // The word's leading space becomes the line break. With w = 10, a line of 7 and a word of 4
      // start a new line of width 4. The first word has no leading space, so one that is too wide
      // gets no break before it.
      for (char32_t& ch : word)
        if (ch == U' ') ch = U'\n';
      if (justifyLine) {
        // Pads the line just finished; the word that did not fit then opens the next one, bringing
        // its newline along.
        result += Str::DecodeUtf8(JustifyLine(words, lineWidth, w));
        words.clear();
        words.push_back(word);
      } else {
        result += word;
      }
      lineWidth = wordWidth;
    }
    // A space starts the next word; after the last character nothing follows.
    word = std::u32string(1, c);
    wordWidth = CharWidth(c);
  }
  // Passing w as the line's own width leaves nothing missing, so the last line is joined without
  // padding.
  if (justifyLine) result += Str::DecodeUtf8(JustifyLine(words, w, w));
  return Str::EncodeUtf8(result);
}

std::string TextSize::JustifyLine(const std::vector<std::u32string>& words, float wordsWidth,
                                  float w) {
  if (words.empty()) return {};
  std::vector<std::u32string> out = words;
  float space = CharWidth(U' ');
  float missing = w - wordsWidth;
  // Gaps smaller than one space are left. A gap of 2.5 spaces adds 2, one of 2.6 adds 3.
  if (space > 0 && missing >= space) {
    // Nearest whole number of spaces; an exact half rounds down. Measured widths carry
    // float noise, so a half within 1e-4 counts as exact.
    int extra = static_cast<int>(std::ceil(missing / space - 0.5f - 1e-4f));
    size_t slots = out.size() > 1 ? out.size() - 1 : 1;
    // Extra spaces are dealt out in turn from the left to all words but the last: 3 extras on a
    // line of three words give 2 and 1. A single word takes them all itself.
    for (int k = 0; k < extra; ++k) out[static_cast<size_t>(k) % slots] += U' ';
  }
  std::u32string joined;
  for (const auto& wd : out) joined += wd;
  return Str::EncodeUtf8(joined);
}
