/*
 * Reads and writes the copy buffer through engine::Input and holds no text itself.
 */
#include "toolkit/ClipboardHelper.h"

#include "engine/input/Input.h"

std::string ClipboardHelper::clipBoard() { return engine::Input::copyBuffer(); }

void ClipboardHelper::SetClipBoard(const std::string& text) { engine::Input::SetCopyBuffer(text); }
