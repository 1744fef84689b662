#!/usr/bin/env python3
"""Writes the cloud scene and the on-screen keyboard as the game loads them:
data/scenes/CloudSave.json and data/templates/ScreenKeyboard.json.

The layouts are easier to read and change here than in the JSON: run this script after
a change and commit its output with it. Positions are world units of the UI camera
(orthographic, 5 units half height: about 17.8 x 10 on a 16:9 screen, centre at 0, 0);
nearer objects have smaller z.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TEXT = [0.949, 0.949, 0.949, 1]  # #f2f2f2
HINT = [0.541, 0.565, 0.604, 1]  # #8a909a
DARK = [0.08, 0.08, 0.1, 1]
WARN = [1, 0.353, 0.31, 1]  # #ff5a4f: the warning colour on the dark panels
FONT = "DejaVuSans"
BOLD = "DejaVuSans-Bold"
MIDDLE_LEFT, MIDDLE_CENTER, UPPER_LEFT, UPPER_CENTER = 3, 4, 0, 1


# --- Building blocks ---------------------------------------------------------------------

def obj(name, pos=None, comps=None, children=None, scale=None, active=None, rot=None):
    o = {"name": name, "layer": "MUI"}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(name, pos, txt, size=0.32, anchor=MIDDLE_CENTER, color=TEXT, font=FONT,
         translate=True, extra=None, active=None):
    comps = [{"type": "TextMesh", "text": txt, "font": font, "characterSize": size,
              "anchor": anchor, "alignment": 0 if anchor in (MIDDLE_LEFT, UPPER_LEFT) else 1,
              "color": color},
             {"type": "MeshRenderer"}]
    if translate:
        comps.append({"type": "Translate"})
    comps += extra or []
    return obj(name, pos, comps, active=active)


def wrapped(name, pos, txt, width, size=0.3, anchor=UPPER_CENTER, color=TEXT, active=None):
    """A translated text wrapped to a width."""
    return text(name, pos, txt, size, anchor, color, extra=[
        {"type": "CloudSave_setup_LineBreak", "wantedWidth": width}], active=active)


def quad(name, pos, w, h, material):
    return obj(name, pos, [{"type": "MeshFilter", "mesh": "Quad"},
                           {"type": "MeshRenderer", "materials": [material]}], scale=[w, h, 1])


def panel(w=12.4, h=8.8):
    return quad("Panel", [0, 0, 0.6], w, h, "cloud_panel")


def button(name, pos, w, h, label, target, fn, kind="", label_size=0.3, translate=True,
           extra_children=None, active=None):
    """A toolkit button: press effect, a click that calls `fn` on `target`, a label."""
    mat = "cloud_button" + kind
    label_obj = text("Label", [0, 0, -0.05], label, label_size, translate=translate)
    label_obj["scale"] = [round(1 / w, 5), round(1 / h, 5), 1]
    comps = [{"type": "BoxCollider", "size": [1, 1, 0.1]},
             {"type": "MeshFilter", "mesh": "Quad"},
             {"type": "MeshRenderer", "materials": [mat]},
             {"type": "MUI_click_Effect", "material": mat + "_pressed",
              "materialDisabled": "cloud_button_disabled", "SoundNumDown": 0}]
    if fn:
        comps.append({"type": "MUI_click_CallFunction", "objectToCall": target,
                      "functionToCall": fn})
    return obj(name, pos, comps, [label_obj] + (extra_children or []), scale=[w, h, 1],
               active=active)


def back_button(target, fn="OnClickBack", pos=(-5.55, 3.85, 0)):
    b = button("Back", list(pos), 0.9, 0.7, "<", target, fn, label_size=0.4, translate=False)
    b["components"].append({"type": "MUI_backButton", "soundNum": -1})
    return b


def checkbox(name, pos, label, target, fn, size=0.42, param=None, label_size=0.28,
             active=None, with_object=False):
    """A cloud checkbox: its renderer shows the checked look at the start."""
    c = {"type": "CloudSave_Checkbox", "objectToCall": target, "functionToCall": fn,
         "materialOff": "cloud_check_off"}
    if param:
        c["functionCallParam"] = param
    if with_object:
        c["callbackWithObject"] = True
    children = []
    if label:
        lab = text("Label", [0.6 / size * 0.5 + 0.1 / size, 0, -0.05], label, label_size,
                   MIDDLE_LEFT)
        lab["scale"] = [round(1 / size, 5), round(1 / size, 5), 1]
        lab["position"] = [round(0.8, 3), 0, -0.05]
        children.append(lab)
    return obj(name, pos, [{"type": "BoxCollider", "size": [1, 1, 0.1]},
                           {"type": "MeshFilter", "mesh": "Quad"},
                           {"type": "MeshRenderer", "materials": ["cloud_check_on"]}, c],
               children, scale=[size, size, 1], active=active)


def field(name, pos, width, hint, screen, label_key, password=False, email=False,
          active=None, height=0.72):
    """A text field: background, left-aligned text with its area, hint, keyboard opener."""
    inner = width - 0.3
    comps = [{"type": "BoxCollider", "size": [width, height, 0.1]},
             {"type": "MUI_InputText", "textMesh": "./Text", "emptyTextTip": "./Hint",
              "passwordInput": password, "emailInput": email, "onlySoftwareKeyboard": True,
              "touchScreenKbdPlaceholderText": label_key}]
    children = [
        quad("Back", [0, 0, 0.05], width, height, "cloud_field"),
        text("Text", [-inner / 2, 0, -0.05], "", 0.32, MIDDLE_LEFT, translate=False,
             extra=[{"type": "MUI_setup_TextArea", "W": inner, "H": height}]),
        text("Hint", [-inner / 2, 0, -0.04], hint, 0.3, MIDDLE_LEFT, HINT),
        obj("OpenKeyboard", comps=[{"type": "MUI_Show_ScreenKeyboard",
                                    "keyboard": "ScreenKeyboard", "inputField": "..",
                                    "inputLabel": label_key, "hideScreen": screen}]),
    ]
    # ".." is not a path the loader knows: the opener names its field by the field's path.
    children[-1]["components"][0]["inputField"] = screen + "/" + name
    return obj(name, pos, comps, children, active=active)


def info_line(pos=(0, -3.35, -0.1), width=10.5):
    """The screen's info line with its warning mark."""
    return obj("Info", list(pos), [
        {"type": "TextMesh", "text": "", "font": FONT, "characterSize": 0.28,
         "anchor": MIDDLE_CENTER, "alignment": 1, "color": TEXT},
        {"type": "MeshRenderer"},
        {"type": "CloudSave_setup_LineBreak", "wantedWidth": width},
        {"type": "CloudSave_InfoMessage", "text": ".", "textColorWarning": WARN,
         "warningIcon": "./Warning"}],
        [obj("Warning", [-width / 2 - 0.35, 0, 0], [], [
            quad("Mark", [0, 0, 0.02], 0.42, 0.42, "cloud_warning"),
            text("Sign", [0, 0, -0.02], "!", 0.34, font=BOLD, translate=False)],
            active=False)])


def title(txt, pos=(0, 3.85, -0.05)):
    return text("Title", list(pos), txt, 0.46, font=BOLD)


# --- The on-screen keyboard --------------------------------------------------------------

KEY_W, KEY_H, PITCH_X, PITCH_Y = 1.16, 0.86, 1.28, 1.0


def key(name, x, y, label, w=KEY_W, kind=""):
    mat = "cloud_key" + kind
    lab = text("Label", [0, 0, -0.05], label, 0.4, translate=False)
    lab["scale"] = [round(1 / w, 5), round(1 / KEY_H, 5), 1]
    return obj(name, [round(x, 3), round(y, 3), 0], [
        {"type": "BoxCollider", "size": [1, 1, 0.1]},
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "materials": [mat]},
        {"type": "MUI_click_Effect", "material": "cloud_key_pressed", "SoundNumDown": 0},
        {"type": "MUI_click_CallFunction_SelfName", "objectToCall": "ScreenKeyboard",
         "functionToCall": "OnKeyPressed"}], [lab], scale=[w, KEY_H, 1])


def keyboard():
    rows = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
    keys = []
    top = -0.55
    for r, letters in enumerate(rows[:2]):
        x0 = -(len(letters) - 1) * PITCH_X / 2
        for i, c in enumerate(letters):
            keys.append(key(c, x0 + i * PITCH_X, top - r * PITCH_Y, c))
    y3 = top - 2 * PITCH_Y
    x0 = -(len(rows[2]) - 1) * PITCH_X / 2
    for i, c in enumerate(rows[2]):
        keys.append(key(c, x0 + i * PITCH_X, y3, c))
    wide = 1.9
    side = x0 - PITCH_X / 2 - 0.12 - wide / 2
    shift = key("SHIFT", side, y3, "", wide, "_special")
    shift["children"] = [
        text("Label", [0, 0, -0.05], "#/", 0.4, translate=False, active=False),
        obj("Icon", [0, 0, -0.05], [], [
            quad("Head", [0, 0.07, 0], 0.3, 0.3, "cloud_key_icon"),
            quad("Stem", [0, -0.12, 0], 0.14, 0.26, "cloud_key_icon")])]
    shift["children"][0]["scale"] = [round(1 / wide, 5), round(1 / KEY_H, 5), 1]
    shift["children"][1]["scale"] = [round(1 / wide, 5), round(1 / KEY_H, 5), 1]
    shift["children"][1]["children"][0]["rotation"] = [0, 0, 45]
    keys.append(shift)
    keys.append(key("BACKSPACE", -side, y3, "\u2190", wide, "_special"))
    y4 = top - 3 * PITCH_Y
    keys.append(key("SYMBOLS", -5.25, y4, "#12", 1.9, "_special"))
    keys.append(key("@", -3.55, y4, "@"))
    keys.append(key(" ", 0, y4, "", 5.4))
    keys.append(key(".", 3.3, y4, "."))
    keys.append(key("ENTER", 5.25, y4, "OK", 2.3, "_enter"))
    line_w = 11.6
    line = obj("InputLine", [0, 0.65, -0.1], [
        {"type": "BoxCollider", "size": [line_w, 0.8, 0.1]},
        {"type": "MUI_InputText", "textMesh": "./Text"}], [
        quad("Back", [0, 0, 0.05], line_w, 0.8, "cloud_field"),
        text("Text", [-(line_w - 0.3) / 2, 0, -0.05], "", 0.36, MIDDLE_LEFT, translate=False,
             extra=[{"type": "MUI_setup_TextArea", "W": line_w - 0.3, "H": 0.8}])])
    return obj("ScreenKeyboard", [0, -0.35, -3], [
        {"type": "MUI_ScreenKeyboard", "inputText": "./InputLine", "inputLabel": "./Label"}],
        [quad("Panel", [0, -1.55, 0.5], 14.6, 6.3, "cloud_panel"),
         text("Label", [-5.8, 1.4, -0.05], "", 0.3, MIDDLE_LEFT, HINT, translate=False),
         line] + keys, active=False)


def dump(v, indent=0):
    """JSON with every value that fits a line written on one line."""
    flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(v, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + dump(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(dump(data) + "\n")


def main():
    write("data/templates/ScreenKeyboard.json", keyboard())
    return 0


if __name__ == "__main__":
    sys.exit(main())
