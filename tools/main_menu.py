#!/usr/bin/env python3
"""Writes the main menu scene and the language choice as the game loads them:
data/scenes/mainmenu.json and data/scenes/languageSelect.json.

Run this script after a change and commit its output with it. It builds on the cloud
screens' blocks (tools/cloud_screens.py): the UI is drawn by the orthographic camera
"Main Camera" (5 units half height, about 17.8 x 10 on a 16:9 screen); a perspective
camera behind it shows the graveyard the menu camera drag pans and zooms.
"""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cloud_screens import (BOLD, DARK, HINT, MIDDLE_LEFT, TEXT, button, checkbox,  # noqa: E402
                           obj, quad, text, wrapped, write)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CAM = "Main Camera"
MENU = "MainMenu"  # the object with the controller and the fade
MODES = ["tModeRegular", "tModeNightmare", "tModeChallenge", "tMode3", "tMode4"]
LANGUAGES = ["EN", "PL", "RU", "ES", "GE", "FR", "TR", "PT", "IT"]
GOLD = [0.831, 0.655, 0.173, 1]  # #d4a72c
# The graveyard under the menu is drawn by its own camera only; the UI camera draws the
# "MUI" layer and the default one (the promotion templates' pictures).
SCENERY = "Ignore Raycast"
UI_LAYERS = (1 << 8) | 1


def p(*names):
    return "/".join((CAM,) + names)


def call_int(b, target, fn, param):
    """Turns a button's click into a call with an int."""
    for c in b["components"]:
        if c["type"] == "MUI_click_CallFunction":
            c.update({"type": "MUI_click_CallFunction_Int", "objectToCall": target,
                      "functionToCall": fn, "param": param})
    return b


def show_hide(b, show=(), hide=()):
    c = {"type": "MUI_click_ShowHideObjects"}
    if show:
        c["objectToShow"] = list(show)
    if hide:
        c["objectToHide"] = list(hide)
    b["components"].append(c)
    return b


def condition(o, fn):
    o["components"].append({"type": "ShowGameCondition", "showOnlyIfCallbackObject": MENU,
                            "showOnlyIfCallbackFunction": fn})
    return o


def backdrop():
    """A small graveyard at night under the menu: ground, stones, a fence and the dead."""
    def shape(name, pos, parts):
        return {"name": name, "layer": SCENERY, "position": pos,
                "components": [{"type": "ShapeRenderer", "parts": parts}]}

    def box(size, offset, color):
        return {"shape": "box", "size": size, "offset": offset, "color": color}

    stones = []
    for i, (x, z) in enumerate([(-4, 4), (-2, 5), (0, 4.5), (2, 5.2), (4, 4), (-3, 7),
                                (1, 7.5), (3.5, 7)]):
        stones.append(shape(f"Stone{i}", [x, 0, z], [
            box([0.7, 1.0, 0.2], [0, 0.5, 0], [0.55, 0.55, 0.52]),
            box([0.8, 0.15, 0.3], [0, 0.05, 0], [0.45, 0.45, 0.42])]))
    walkers = []
    for i, (x, z) in enumerate([(-1.2, 2.5), (1.6, 3.0), (-3.4, 2.0)]):
        walkers.append(shape(f"Walker{i}", [x, 0, z], [
            {"shape": "capsule", "size": [0.5, 1.5, 0.5], "offset": [0, 0.75, 0],
             "color": [0.353, 0.31, 0.271]},
            {"shape": "sphere", "size": [0.36, 0.36, 0.36], "offset": [0, 1.55, 0.08],
             "color": [0.561, 0.639, 0.478]},
            box([0.12, 0.12, 0.6], [-0.2, 1.15, 0.35], [0.561, 0.639, 0.478]),
            box([0.12, 0.12, 0.6], [0.2, 1.15, 0.35], [0.561, 0.639, 0.478])]))
    fence = shape("Fence", [0, 0, 9], [box([12, 0.1, 0.1], [0, 0.9, 0], [0.2, 0.2, 0.22])] + [
        box([0.1, 1.2, 0.1], [x - 6, 0.6, 0], [0.2, 0.2, 0.22]) for x in range(13)])
    return [
        {"name": "MenuCamera", "tag": "MainCamera", "position": [0, 3.2, -4.5],
         "rotation": [18, 0, 0],
         "components": [
             {"type": "Camera", "fieldOfView": 60, "cullingMask": 1 << 2, "clearFlags": 2,
              "backgroundColor": [0.071, 0.086, 0.133, 1]},
             {"type": "MenuZoomAndDrag", "min": [-2, 2.6, -6], "max": [2, 3.8, -3.5]}]},
        {"name": "Ground", "layer": SCENERY, "position": [0, 0, 3], "components": [{"type": "ShapeRenderer", "parts": [
            box([24, 0.1, 22], [0, -0.05, 0], [0.357, 0.42, 0.29]),
            box([1.6, 0.11, 22], [0, -0.04, 0], [0.478, 0.435, 0.361])]}]},
        fence,
    ] + stones + walkers


def menu_button(name, pos, label, fn, w=3.4, h=0.62, kind="", size=0.27):
    return button(name, pos, w, h, label, MENU, fn, kind, label_size=size)


def main_screen():
    rows = []
    for mode, key in enumerate(MODES):
        y = round(1.9 - 0.78 * mode, 3)
        b = call_int(menu_button(f"Mode{mode}", [-5.2, y, 0], key, "StartGame", kind="_main"),
                     MENU, "StartGame", mode)
        rows.append(b)
        rows.append(text(f"Stats{mode}", [-3.2, y, 0], "", 0.22, MIDDLE_LEFT, HINT,
                         translate=False, extra=[{"type": "ModeStats", "difficulty": mode}]))
    side = [
        call_int(menu_button("Upgrades", [4.6, 2.3, 0], "tUpgrades", "Upgrades"), MENU,
                 "Upgrades", 0),
        call_int(menu_button("GoldUpgrades", [4.6, 1.6, 0], "tMenuGoldUpgrades", "Upgrades"),
                 MENU, "Upgrades", 1),
        menu_button("Shop", [4.6, 0.9, 0], "tMenuShop", "Shop"),
        menu_button("FreeCash", [4.6, 0.2, 0], "tGetMoneyTitle", "StartGetMoney"),
        menu_button("Leaderboards", [4.6, -0.5, 0], "tMenuLeaderboards", "Leaderboards"),
        menu_button("Cloud", [4.6, -1.2, 0], "tCloud", "Cloud"),
        text("CloudLoggedOn", [6.45, -1.2, -0.1], "tMenuCloudOn", 0.18, MIDDLE_LEFT,
             color=[0.3, 0.8, 0.3, 1]),
        text("CloudLoggedOff", [6.45, -1.2, -0.1], "tMenuCloudOff", 0.18, MIDDLE_LEFT, color=HINT),
        menu_button("Language", [4.6, -1.9, 0], "tMenuLanguage", "LoadSetLanguage"),
    ]
    bottom = [
        show_hide(menu_button("Settings", [-5.2, -2.3, 0], "tMenuSettings", None, w=2.6),
                  show=[p("SettingsPanel")], hide=[p("Screen_Main")]),
        show_hide(menu_button("Extras", [-2.4, -2.3, 0], "tMenuExtras", None, w=2.6),
                  show=[p("Extras")], hide=[p("Screen_Main")]),
        menu_button("Exit", [4.6, -2.9, 0], "tMenuExit", "Exit", kind="_danger"),
        menu_button("Privacy", [-5.2, -3.05, 0], "tMenuPrivacy", "OpenPrivacyPage", w=2.6,
                    h=0.5, size=0.22),
        condition(menu_button("AdsConsent", [-2.4, -3.05, 0], "tMenuAdsConsent",
                              "EditAdsConsentWindow", w=2.6, h=0.5, size=0.22),
                  "GameCondition_CanShowEditAdsConsentWindow"),
        condition(menu_button("SteamApp", [0.4, -3.05, 0], "tMenuSteamApp",
                              "OnClickShowSteamApp", w=2.6, h=0.5, size=0.22),
                  "GameCondition_CanShowSteamAppButton"),
    ]
    return obj("Screen_Main", [0, 0, 0], None, [
        text("Title", [0, 3.9, 0], "tMenuTitle", 0.75, font=BOLD, color=[0.85, 0.2, 0.18, 1],
             translate=True),
        text("Subtitle", [0, 3.25, 0], "tMenuSubtitle", 0.26, color=HINT),
        text("ModesTitle", [-5.2, 2.65, 0], "tPlay", 0.3, font=BOLD),
    ] + rows + side + bottom + [
        wrapped("Cloud_Status_Text", [0, -3.75, 0], "", 14, size=0.22, color=HINT),
    ])


def setting_row(i, y, label, slot, slider=None):
    """An on/off slot with its label, and a level slot's slider after it."""
    box = obj(f"B{slot}", [-5.6, y, 0], [
        {"type": "BoxCollider", "size": [1, 1, 0.1]},
        {"type": "MeshFilter", "mesh": "Quad"},
        {"type": "MeshRenderer", "materials": ["cloud_check_on"]},
        {"type": "MUI_Checkbox", "stateNum": slot, "materialOff": "cloud_check_off"}],
        scale=[0.42, 0.42, 1])
    row = [box, text(f"L{slot}", [-5.2, y, 0], label, 0.24, MIDDLE_LEFT)]
    if slider is not None:
        row.append(obj(f"F{slider}", [-0.4, y, 0], [
            {"type": "BoxCollider", "size": [1, 1, 0.1]},
            {"type": "MeshFilter", "mesh": "Quad"},
            {"type": "MeshRenderer", "materials": ["cloud_field"]},
            {"type": "MUI_Slider", "square": "./Knob", "val": slider, "margin": 0.05}],
            [obj("Knob", [0, 0, -0.05], [{"type": "MeshFilter", "mesh": "Quad"},
                                          {"type": "MeshRenderer",
                                           "materials": ["cloud_button_main"]}],
                 scale=[0.06, 1.3, 1])], scale=[3.0, 0.22, 1]))
    return row


def settings_panel():
    rows = []
    labels = [("tMenuSetUISounds", 0, 0), ("tMenuSetWeaponSounds", 1, 1),
              ("tMenuSetEffects", 2, 2), ("tMenuSetMusic", 3, 3), ("tMenuSetSpotClick", 4, None),
              ("tMenuSetWaitForWave", 5, None), ("tMenuSetConfirm", 6, None),
              ("tMenuSetTiltedMap", 7, None), ("tMenuSetEdgeScroll", 8, 8)]
    for i, (label, slot, slider) in enumerate(labels):
        rows += setting_row(i, round(2.9 - 0.62 * i, 3), label, slot, slider)
    fps = obj("FrameRate", [0, 0, 0], [{
        "type": "FPSSetup", "checkboxLimited": p("SettingsPanel", "FrameRate", "Limited"),
        "checkboxHigh": p("SettingsPanel", "FrameRate", "High"),
        "textLimited": p("SettingsPanel", "FrameRate", "LimitedValue"),
        "textHigh": p("SettingsPanel", "FrameRate", "HighValue")}], [
        text("Title", [3.2, 2.9, 0], "tMenuSetFrameRate", 0.26, MIDDLE_LEFT, font=BOLD),
        checkbox("Limited", [3.4, 2.3, 0], "tMenuSetFrameRateLimited",
                 p("SettingsPanel", "FrameRate"), "OnClickLimited", size=0.36, label_size=0.22),
        text("LimitedValue", [6.6, 2.3, 0], "", 0.22, translate=False),
        checkbox("High", [3.4, 1.75, 0], "tMenuSetFrameRateHigh",
                 p("SettingsPanel", "FrameRate"), "OnClickHigh", size=0.36, label_size=0.22),
        text("HighValue", [6.6, 1.75, 0], "", 0.22, translate=False),
    ])
    close = show_hide(menu_button("Back", [0, -3.6, 0], "tKbdShortcut_Back", "SaveSettings",
                                  w=3.0, kind="_main"),
                      show=[p("Screen_Main")], hide=[p("SettingsPanel")])
    close["components"].append({"type": "MUI_backButton", "soundNum": 0})
    return obj("SettingsPanel", [0, 0, 0], None, [
        quad("Panel", [0, 0, 0.6], 15.6, 8.9, "cloud_panel_solid"),
        text("Title", [0, 3.75, 0], "tMenuSettings", 0.38, font=BOLD),
    ] + rows + [
        fps,
        show_hide(menu_button("Display", [4.6, 0.8, 0], "tMenuSetDisplay", None, w=3.6),
                  show=[p("DisplayWindow")], hide=[p("SettingsPanel")]),
        show_hide(menu_button("Keys", [4.6, 0.05, 0], "tMenuSetKeys", None, w=3.6),
                  show=[p("KeyboardWindow")], hide=[p("SettingsPanel")]),
        close,
    ], active=False)


def stepper(prefix, y, label):
    """A labelled value with active and inactive step buttons either side."""
    me = p("DisplayWindow")
    items = [text(f"{prefix}Label", [-5.6, y, 0], label, 0.26, MIDDLE_LEFT),
             text(f"{prefix}Value", [1.2, y, 0], "", 0.28, translate=False)]
    for side, x, fn, sign in (("Prev", -1.4, f"OnPrev{prefix}", "<"),
                              ("Next", 3.8, f"OnNext{prefix}", ">")):
        items.append(button(f"{prefix}{side}", [x, y, 0], 0.7, 0.55, sign, me, fn,
                            label_size=0.34, translate=False))
        off = quad(f"{prefix}{side}_off", [x, y, 0], 0.7, 0.55, "cloud_button_disabled")
        off["children"] = [text("Label", [0, 0, -0.05], sign, 0.34, translate=False,
                                color=HINT)]
        off["children"][0]["scale"] = [round(1 / 0.7, 5), round(1 / 0.55, 5), 1]
        items.append(off)
    return items


def display_window():
    me = p("DisplayWindow")
    comp = {"type": "WindowSettingsResolution",
            "checkboxFullScreen": p("DisplayWindow", "FullScreen"),
            "textCheckboxFullScreen": p("DisplayWindow", "FullScreen", "Label"),
            "resolutionLabel": p("DisplayWindow", "ResolutionLabel"),
            "monitorLabel": p("DisplayWindow", "MonitorLabel"),
            "qualityLabel": p("DisplayWindow", "QualityLabel"),
            "resolutionValue": p("DisplayWindow", "ResolutionValue"),
            "monitorValue": p("DisplayWindow", "MonitorValue"),
            "qualityValue": p("DisplayWindow", "QualityValue"),
            "buttonApplyResolution": p("DisplayWindow", "Apply")}
    for row in ("Resolution", "Monitor", "Quality"):
        for side in ("Prev", "Next"):
            comp[f"{row.lower()}{side}"] = p("DisplayWindow", f"{row}{side}")
            comp[f"{row.lower()}{side}_off"] = p("DisplayWindow", f"{row}{side}_off")
    close = show_hide(menu_button("Back", [-2.2, -3.2, 0], "tKbdShortcut_Back", None, w=3.0),
                      show=[p("SettingsPanel")], hide=[me])
    close["components"].append({"type": "MUI_backButton", "soundNum": 0})
    return obj("DisplayWindow", [0, 0, 0], [comp], [
        quad("Panel", [0, 0, 0.6], 13.6, 8.4, "cloud_panel_solid"),
        text("Title", [0, 3.5, 0], "tMenuSetDisplay", 0.38, font=BOLD),
        checkbox("FullScreen", [-5.4, 2.4, 0], "tMenuSetFullScreen", me, "OnSwitchFullscreen",
                 size=0.42, label_size=0.26),
    ] + stepper("Resolution", 1.3, "tMenuSetResolution")
      + stepper("Monitor", 0.3, "tMenuSetMonitor")
      + stepper("Quality", -0.7, "tMenuSetQuality") + [
        button("Apply", [2.2, -3.2, 0], 3.0, 0.62, "tMenuSetApply", me,
               "OnApplyResolutionChanges", "_main", label_size=0.27),
        close,
    ], active=False)


def keyboard_window():
    """The key-binding window of data/scenes/keyboardSettings.json, as a panel here."""
    with open(os.path.join(ROOT, "data/scenes/keyboardSettings.json"), encoding="utf-8") as f:
        scene = json.load(f)
    win = copy.deepcopy(next(o for o in scene["objects"] if o["name"] == "KeyboardWindow"))

    def fix(o):
        o["layer"] = "MUI"
        for c in o.get("components", []):
            for k, v in list(c.items()):
                if isinstance(v, str) and v.startswith("KeyboardWindow"):
                    c[k] = p(v)
                if isinstance(v, list):
                    c[k] = [p(x) if isinstance(x, str) and x.startswith("KeyboardWindow") else x
                            for x in v]
                if c["type"] == "MUI_click_ShowHideObjects" and k == "objectToHide":
                    c["objectToShow"] = [p("SettingsPanel")]
        for ch in o.get("children", []):
            fix(ch)
    fix(win)
    win["active"] = False
    win.setdefault("children", []).insert(0, quad("Panel", [0, 0, 0.6], 15.6, 8.9,
                                                  "cloud_panel_solid"))
    return win


def extras():
    me = p("Extras")
    close = show_hide(menu_button("Back", [0, -3.0, 0], "tKbdShortcut_Back", None, w=3.0),
                      show=[p("Screen_Main")], hide=[me])
    close["components"].append({"type": "MUI_backButton", "soundNum": 0})
    return obj("Extras", [0, 0, 0], [{"type": "ExtrasScreen", "teaser": [p("Extras", "Teaser")]}], [
        quad("Panel", [0, 0, 0.6], 11.0, 8.0, "cloud_panel_solid"),
        text("Title", [0, 3.2, 0], "tMenuExtras", 0.38, font=BOLD),
        button("Book", [0, 2.2, 0], 6.0, 0.7, "tMenuExtrasBook", me, "OpenLink1", "_main"),
        text("Teaser", [0, 1.6, 0], "tMenuExtrasBookTeaser", 0.22, color=GOLD),
        button("Partner", [0, 0.8, 0], 6.0, 0.7, "tMenuExtrasPartner", me, "OpenLink2"),
        button("Social", [0, -0.1, 0], 6.0, 0.7, "tMenuExtrasSocial", me, "Facebook"),
        # The maker's other games: the rotating icon opens their list.
        show_hide(button("MoreGames", [0, -1.0, 0], 6.0, 0.7, "tPromoMoreGames", me, None),
                  show=["GamesPromoList"]),
        {"template": "GamesPromoIcon", "name": "PromoIcon", "position": [4.0, 0.8, 0],
         "scale": [0.6, 0.6, 1]},
        close,
    ], active=False)


def conflict_box():
    me = p("CloudConfictMessage")
    return obj("CloudConfictMessage", [0, 0, -1], None, [
        quad("Panel", [0, 0, 0.5], 10.0, 5.0, "cloud_panel_solid"),
        wrapped("Info", [0, 1.6, 0], "tCloudMessageSavesConflictInfoCloudMenu", 8.6, size=0.3),
        button("Cloud", [-2.3, -1.4, 0], 3.8, 0.7, "tCloud", MENU, "Cloud", "_main"),
        show_hide(button("Close", [2.3, -1.4, 0], 3.8, 0.7, "tKbdShortcut_Back", None, None),
                  show=[p("Screen_Main")], hide=[me]),
    ], active=False)


def common(extra_roots):
    return [
        {"name": "Settings", "components": [{"type": "MUI_Init"}]},
        {"name": "UISound", "components": [
            {"type": "AudioSource"},
            {"type": "MUI_Sound", "soundParam": [{"clip": "click", "volume": 0.8, "pitch": 1}]}]},
        {"name": "Music", "components": [{"type": "AudioSource"},
                                         {"type": "MusicManager", "clip": ["menu_music"]}]},
    ] + extra_roots


def ui_camera(children, show_hide_lists=None):
    comps = [{"type": "Camera", "orthographic": True, "orthographicSize": 5, "depth": 1,
              "cullingMask": UI_LAYERS, "clearFlags": 3},
             {"type": "MUI_Input"}]
    if show_hide_lists:
        comps.append(dict({"type": "MUI_setup_ShowHide"}, **show_hide_lists))
    for c in children:  # in front of the camera
        pos = c.get("position", [0, 0, 0])
        c["position"] = [pos[0], pos[1], round(pos[2] + 10, 3)]
    return {"name": CAM, "position": [0, 0, -10], "components": comps, "children": children}


def main_menu_scene():
    cam = ui_camera([main_screen(), settings_panel(), display_window(), keyboard_window(),
                     extras(), conflict_box()],
                    {"objectToShow": [p("Screen_Main")],
                     "objectToHide": [p("SettingsPanel"), p("DisplayWindow"),
                                      p("KeyboardWindow"), p("Extras")]})
    controller = {"name": MENU, "components": [
        {"type": "MainMenu", "mainScreen": p("Screen_Main"),
         "cloudLoggedOn": p("Screen_Main", "CloudLoggedOn"),
         "cloudLoggedOff": p("Screen_Main", "CloudLoggedOff"),
         "settingsPanel": p("DisplayWindow")},
        {"type": "FadeInOut"}]}
    # The language list and the remote configuration, once a run (later copies remove
    # themselves).
    updater = {"name": "TranslateUpdater", "components": [{"type": "TranslateUpdater"}]}
    # The list of the maker's other games, in front of everything while open; its panel
    # takes the presses that miss its buttons.
    promo = {"template": "GamesPromoList", "layer": "MUI", "active": False,
             "components": [{"type": "BoxCollider", "center": [0, 0, 0.2],
                             "size": [17.8, 10, 0.1]}]}
    return {"objects": common(backdrop() + [cam, controller, updater, promo])}


def language_scene():
    rows = []
    for i, code in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        b = call_int(button(f"Lang{code}", [-4.2 + 4.2 * col, 1.6 - 1.0 * row, 0], 3.8, 0.75,
                            f"tLanguageName{code}", MENU, "SetLanguage", label_size=0.3,
                            translate=False), MENU, "SetLanguage", i)
        rows.append(b)
    screen = obj("Screen_Languages", [0, 0, 0], None, [
        text("Title", [0, 3.6, 0], "tMenuChooseLanguage", 0.42, font=BOLD),
        text("Current", [0, 2.7, 0], "tLanguage", 0.3, color=[0.85, 0.62, 0.4, 1]),
    ] + rows + [
        button("Continue", [0, -2.6, 0], 4.4, 0.8, "tMenuContinue", MENU, "StartMainMenu",
               "_main", label_size=0.3),
    ])
    cam = ui_camera([screen])
    cam["components"][0]["clearFlags"] = 2
    cam["components"][0]["backgroundColor"] = [0.071, 0.086, 0.133, 1]
    controller = {"name": MENU, "components": [{"type": "MainMenu"}, {"type": "FadeInOut"}]}
    return {"objects": common([cam, controller])}


def label_languages(scene):
    names = {"EN": "English", "PL": "Polski", "RU": "Русский", "ES": "Español",
             "GE": "Deutsch", "FR": "Français", "TR": "Türkçe", "PT": "Português",
             "IT": "Italiano"}
    screen = scene["objects"][-2]["children"][0]
    for b in screen["children"]:
        if b["name"].startswith("Lang"):
            b["children"][0]["components"][0]["text"] = names[b["name"][4:]]
    return scene


def main():
    write("data/scenes/mainmenu.json", main_menu_scene())
    write("data/scenes/languageSelect.json", label_languages(language_scene()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
