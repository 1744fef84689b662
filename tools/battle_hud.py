#!/usr/bin/env python3
"""Writes the battle's HUD template, data/templates/BattleHUD.json, as every battle layout
places it beside the template "Team" (whose controller names the HUD's parts).

Run it after a change of the layout and commit its output with it. Positions are world
units of the UI camera (orthographic, 5 units half height: 17.8 x 10 on a 16:9 screen,
13.3 x 10 on a 4:3 one, centre at 0, 0); the HUD keeps within the 4:3 frame. Nearer
objects have smaller z: a window's full-screen blocker stands in front of everything
under it, so nothing behind an open window (the speed bar among them) can be tapped.

The wave loop takes a tap anywhere above the bottom fifth of the screen (y above -3) as
the tap that closes a wave title, so the buttons that must work while a wave text is up
(the menu, the speed bar, the unit commands) sit below y = -3.
"""

import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TEXT = [0.949, 0.949, 0.949, 1]  # #f2f2f2
DIM = [0.62, 0.64, 0.68, 1]
GOOD = [0.6, 0.9, 0.8, 1]
PANEL = [0.125, 0.141, 0.169, 0.85]  # #20242b at 85 %
BUTTON = [0.2, 0.235, 0.29, 0.95]
BUTTON_MAIN = [0.247, 0.435, 0.71, 0.95]  # the soldiers' blue
BUTTON_OFF = [0.16, 0.16, 0.17, 0.8]
BLOCK = [0, 0, 0, 0.45]
FONT = "DejaVuSans"
BOLD = "DejaVuSans-Bold"
UPPER_LEFT, UPPER_CENTER, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 0, 1, 3, 4, 5


def obj(name, pos=None, comps=None, children=None, scale=None, active=None, layer="MUI",
        tag=None, rot=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def text(name, pos, txt, size=0.26, anchor=MIDDLE_CENTER, color=TEXT, font=FONT,
         translate=True, extra=None, active=None, layer="MUI"):
    align = {UPPER_LEFT: 0, MIDDLE_LEFT: 0, MIDDLE_RIGHT: 2}.get(anchor, 1)
    comps = [{"type": "TextMesh", "text": txt, "font": font, "characterSize": size,
              "anchor": anchor, "alignment": align, "color": color},
             {"type": "MeshRenderer"}]
    if translate:
        comps.append({"type": "Translate"})
    return obj(name, pos, comps + (extra or []), active=active, layer=layer)


def quad(w, h, color, offset=(0, 0, 0), name="panel"):
    return {"name": name, "shape": "quad", "size": [w, h, 1], "offset": list(offset),
            "color": color}


def panel(name, pos, w, h, color=PANEL, children=None, active=None):
    return obj(name, pos, [{"type": "ShapeRenderer", "parts": [quad(w, h, color)]}], children,
               active=active)


def blocker(name, z):
    """A full-screen dim layer that takes every tap behind a window."""
    return obj(name, [0, 0, z], [{"type": "BoxCollider", "size": [20, 12, 0.01]},
                                 {"type": "ShapeRenderer", "parts": [quad(20, 12, BLOCK)]}])


def button(name, pos, w, h, caption, fun, param=0, color=BUTTON, price=False, active=None,
           caption_size=0.2, extra=None, children=None, layer="MUI", tag=None, target="Team"):
    """The game's button: a panel that sends `fun` with `param` to the controller; a
    caption (a translation key) and, with `price`, the price label "Text" under it."""
    kids = [text("Caption", [0, 0.09 if price else 0, -0.02], caption, caption_size,
                 layer=layer)]
    if price:
        kids.append(text("Text", [0, -0.15, -0.02], "", 0.17, color=GOOD, translate=False,
                         extra=[{"type": "SetupText"}], layer=layer))
    comps = [{"type": "BoxCollider", "size": [w, h, 0.05]},
             {"type": "ShapeRenderer", "parts": [quad(w, h, color)]}]
    if fun:
        comps.append({"type": "Button", "parent": target, "fun": fun, "param": param,
                      "textMesh": "./Caption"})
    return obj(name, pos, comps + (extra or []), kids + (children or []), active=active,
               layer=layer, tag=tag)


def label(name, pos, w, h, caption, color=BUTTON_OFF, active=None):
    """A greyed stand-in of a button that cannot be pressed now."""
    return button(name, pos, w, h, caption, None, color=color, active=active)


def units():
    team = json.load(open(os.path.join(ROOT, "data", "templates", "Team.json")))
    tm = next(c for c in team["components"] if c["type"] == "TeamManager")
    return tm["setupSoldier"]


def recruit_menu():
    cols, cw, ch = 8, 1.52, 1.22
    buttons = []
    for t, rec in enumerate(units()):
        c, r = t % cols, t // cols
        pos = [-5.32 + cw * c, 2.45 - ch * r, 0]
        b = button("Recruit%d" % t, pos, 1.4, 1.1, rec.get("myName", "tUnit%d" % t),
                   "SpawnMember", t + 1, price=True, caption_size=0.16)
        buttons.append(b)
    empty = obj("EmptyButton", [0, 0, 0], [{"type": "ShapeRenderer",
                                           "parts": [quad(1.4, 1.1, BUTTON_OFF)]}],
                active=False)
    any_w = 2.2
    return obj("RecruitMenu", [0, 0, -0.3], None, [
        blocker("Blocker", 0.1),
        panel("Panel", [0, 0.2, 0.05], 12.6, 8.2),
        text("RecruitTitle", [0, 3.65, 0], "", 0.3, font=BOLD, translate=False),
        obj("Buttons", [0, 0, 0], None, buttons + [empty]),
        button("AnyUnitButton", [-5.0, -2.95, 0], any_w, 0.6, "tHudAnyUnit",
               "OnActivateAnyUnit", color=BUTTON_MAIN),
        label("AnyUnitOff", [-5.0, -2.95, 0], any_w, 0.6, "tHudAnyUnit", active=False),
        label("AnyUnitNone", [-5.0, -2.95, 0], any_w, 0.6, "tHudAnyUnit", active=False),
        text("AnyUnitCount", [-3.65, -2.95, 0], "0x", 0.22, MIDDLE_LEFT, translate=False),
        text("AnyUnitInfo", [-2.95, -2.95, 0], "", 0.2, MIDDLE_LEFT, DIM, translate=False),
        button("RecruitClose", [5.0, -2.95, 0], 1.9, 0.6, "tHudClose",
               "OpenCloseSpawnMenuButtons"),
    ], active=False)


def confirm_window():
    return obj("ConfirmWindow", [0, 0, -0.6], None, [
        text("Text", [0, 1.9, -0.05], "", 0.24, UPPER_CENTER, translate=False),
        blocker("Blocker", 0.1),
        panel("Panel", [0, 0.4, 0.05], 8.4, 5.2),
        button("Yes", [-1.6, -1.55, -0.05], 2.4, 0.7, "tHudYes", "ButtonYes",
               color=BUTTON_MAIN, caption_size=0.26),
        button("No", [1.6, -1.55, -0.05], 2.4, 0.7, "tHudNo", "ButtonNo", caption_size=0.26),
    ], active=False)


def keyboard_window():
    line = text("Line", [-3.4, 3.3, 0], "", 0.26, MIDDLE_LEFT, translate=False, extra=[
        {"type": "BoxCollider", "center": [3.4, 0, 0], "size": [6.8, 0.4, 0.05]},
        {"type": "MUI_click_CallFunction_Int", "objectToCall": "KeyboardWindow",
         "functionToCall": "OnClickShortcut"}])
    close = {"type": "MUI_click_ShowHideObjects", "objectToHide": ["KeyboardWindow"]}
    return obj("KeyboardWindow", [0, 0, -0.9], [
        {"type": "Window_KeyboardCustomization", "firstLine": "./Lines/Line",
         "nextLine": "./Lines/NextLine", "buttonCloseToSettings": "./CloseToSettings",
         "buttonCloseToIngame": "./CloseToIngame"}], [
        blocker("Blocker", 0.1),
        panel("Panel", [0, 0, 0.05], 8.8, 9.2),
        obj("Lines", [0, 0, 0], None, [line, obj("NextLine", [-3.4, 2.88, 0], [
            {"type": "TextMesh", "text": ""}])]),
        button("CloseToIngame", [2.6, -4.1, 0], 2.2, 0.6, "tHudClose", None, extra=[close]),
        button("CloseToSettings", [2.6, -4.1, 0], 2.2, 0.6, "tKbdShortcut_Back", None,
               extra=[close], active=False),
        button("Reset", [-2.6, -4.1, 0], 2.2, 0.6, "tHudReset", None, extra=[
            {"type": "MUI_click_CallFunction", "objectToCall": "KeyboardWindow",
             "functionToCall": "OnClickReset"}]),
    ], active=False)


def speed_bar():
    captions = ["II", "/2", "x1", "x2", ">>"]
    items = [button("Speed%d" % i, [4.52 + 0.5 * i, -4.45, 0], 0.44, 0.5, captions[i],
                    "SetTime", i, caption_size=0.2)
             for i in range(5)]
    for b in items:
        b["children"][0]["components"] = [c for c in b["children"][0]["components"]
                                          if c["type"] != "Translate"]
    frame = obj("SpeedFrame", [4.52 + 0.5 * 2, -4.45, 0.01], [
        {"type": "ShapeRenderer", "parts": [quad(0.5, 0.56, [0.949, 0.8, 0.3, 0.9])]}])
    return obj("SpeedBar", [0, 0, 0], None, [frame] + items)


def unit_menu():
    """The shared unit command menu with the heal, dismiss and centre commands."""
    return {"name": "SoldierMenu", "template": "SoldierMenu", "position": [0, -4.0, 0],
            "scale": [0.8, 0.8, 1], "children": [
                button("HealButton", [-4.35, 0, 0], 1.1, 1.1, "tHudHeal", "HealMember",
                       children=[text("HealPrice", [0, -0.3, -0.02], "", 0.22, color=GOOD,
                                      translate=False, extra=[{"type": "SetupText"}])],
                       caption_size=0.24),
                button("SellButton", [4.35, 0, 0], 1.1, 1.1, "tHudSell", "SellMember",
                       caption_size=0.24),
                # Seen by the UI camera's own short ray, not by the input hub: layer "UI".
                button("Center", [-4.35, 1.05, -7.5], 1.1, 0.55, "tHudCenter", None,
                       layer="UI", tag="Trigger", caption_size=0.2),
            ]}


def hud():
    left, right = -5.75, 5.75
    cmd = dict(w=1.7, h=0.55)
    return obj("UI", [0, 0, 0], None, [
        text("Money", [-6.5, 4.62, 0], "", 0.3, MIDDLE_LEFT, font=BOLD, translate=False),
        obj("Hint", [-6.5, 4.22, 0], [
            {"type": "TextMesh", "text": "", "font": FONT, "characterSize": 0.22,
             "anchor": UPPER_LEFT, "alignment": 0, "color": TEXT},
            {"type": "MeshRenderer"}, {"type": "Pulse"}], [
            obj("HintDarken", [-0.1, 0.08, 0.05], [
                {"type": "ShapeRenderer", "parts": [quad(1, 1, PANEL, (0.5, -0.5, 0))]}],
                scale=[4, 0.5, 1])]),
        button("InfoButton", [6.2, 4.6, 0], 0.8, 0.5, "tHudInfo", "SwitchInfo"),
        # The selected spot's commands, left; the battle's own, right.
        button("SupplyButton", [left, 2.7, 0], cmd["w"], cmd["h"], "tHudSupply", "BuyAmmo",
               price=True, active=False),
        button("FortifyButton", [left, 2.1, 0], cmd["w"], cmd["h"], "tHudFortify", "SlotU1",
               price=True, active=False),
        button("Fortify2Button", [left, 2.1, 0], cmd["w"], cmd["h"], "tHudFortify2", "SlotU2",
               price=True, active=False),
        button("Fortify3Button", [left, 2.1, 0], cmd["w"], cmd["h"], "tHudFortify3", "SlotU3",
               price=True, active=False),
        button("ProtectButton", [left, 1.5, 0], cmd["w"], cmd["h"], "tHudProtect", "SlotP",
               price=True, active=False),
        button("MoveSpotButton", [left, 0.9, 0], cmd["w"], cmd["h"], "tHudMoveSpot",
               "MoveSpot", price=True, active=False),
        button("AirstrikeButton", [right, 2.7, 0], cmd["w"], cmd["h"], "tHudAirstrike",
               "StartAirstrike", price=True, active=False),
        button("DroneButton", [right, 2.1, 0], cmd["w"], cmd["h"], "tHudDrone", "BuyDrone",
               price=True, active=False),
        # The side panel: the selected unit's figures.
        obj("SidePanel", [0, 0, 0], None, [
            panel("Panel", [-5.55, -0.75, 0.05], 2.1, 2.1),
            text("SoldierText", [-6.5, 0.2, 0], "", 0.17, UPPER_LEFT, translate=False),
            text("SoldierTextData", [-5.4, 0.2, 0], "", 0.17, UPPER_LEFT, translate=False),
        ]),
        # The shield for this mission.
        text("ShieldLabel", [-6.5, -2.2, 0], "tHudShield", 0.22, MIDDLE_LEFT),
        text("ShieldCount", [-6.5, -2.6, 0], "0x", 0.22, MIDDLE_LEFT, translate=False),
        button("ShieldButton", [-5.1, -2.45, 0], 1.3, 0.55, "tHudUse", "OnActivateShield",
               color=BUTTON_MAIN, active=False),
        label("ShieldButtonOff", [-5.1, -2.45, 0], 1.3, 0.55, "tHudUse", active=False),
        text("ShieldActive", [-5.1, -2.45, 0], "tHudShieldActive", 0.2, color=GOOD,
             active=False),
        button("RecruitButton", [right - 0.15, -2.45, 0], 2.0, 0.75, "tHudRecruit",
               "OpenCloseSpawnMenuButtons", color=BUTTON_MAIN, caption_size=0.28,
               active=False),
        text("ThrowHint", [0, -3.2, 0], "tHudThrowHint", 0.22, color=GOOD),
        button("MenuButton", [-6.05, -4.45, 0], 1.1, 0.55, "tHudMenu", "ExitGame"),
        speed_bar(),
        unit_menu(),
        recruit_menu(),
        confirm_window(),
        keyboard_window(),
    ])


def world_markers():
    ring = {"name": "ring", "shape": "ring", "size": [1, 0.01, 1], "offset": [0, 0.06, 0],
            "color": [1, 1, 1, 0.35]}
    marker = {"name": "marker", "shape": "ring", "size": [1.3, 0.01, 1.3],
              "offset": [0, 0.08, 0], "color": [1, 1, 1, 0.8]}
    return [
        obj("SpotSelect", [0, 5000, 0], [{"type": "ShapeRenderer", "parts": [marker]}],
            layer=None),
        obj("GrenadeRangeMax", [0, 0, 0], [{"type": "ShapeRenderer", "parts": [ring]}],
            layer=None, active=False),
    ]


def template():
    return obj("BattleHUD", [0, 0, 0], None, [
        obj("UICamera", [0, 0, -10], [
            # The HUD's layer and the in-world buttons' layer "UI" (the centre button).
            {"type": "Camera", "orthographic": True, "orthographicSize": 5, "depth": 1,
             "cullingMask": 256 + 32},
            {"type": "MUI_Input"}], layer=None),
        obj("Settings", None, [{"type": "MUI_Init"}], layer=None),
        obj("UISound", None, [{"type": "AudioSource"}, {
            "type": "MUI_Sound", "soundParam": [{"clip": "click", "volume": 0.8, "pitch": 1}]}],
            layer=None),
        hud(),
    ] + world_markers(), layer=None)


def compact(s):
    """Short arrays of numbers or names on one line."""
    item = r'(?:-?[\d.eE+-]+|"[^"\n]{0,40}"|true|false)'
    pat = re.compile(r'\[\s*(' + item + r'(?:,\s*' + item + r')*)\s*\]')
    return pat.sub(lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", s)


def main():
    path = os.path.join(ROOT, "data", "templates", "BattleHUD.json")
    with open(path, "w") as f:
        f.write(compact(json.dumps(template(), indent=2)) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
