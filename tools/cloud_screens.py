#!/usr/bin/env python3
"""Writes the cloud scene, its two side screens and the on-screen keyboard as the game
loads them: data/scenes/CloudSave.json, ImportExport.json and leaderboards.json, and
data/templates/ScreenKeyboard.json.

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
    c = {"type": "CloudSave_Checkbox", "materialOff": "cloud_check_off"}
    if fn:
        c.update({"objectToCall": target, "functionToCall": fn})
    if param:
        c["functionCallParam"] = param
    if with_object:
        c["callbackWithObject"] = True
    children = []
    if label:
        # In the box's own units: its right edge, then a small gap.
        lab = text("Label", [round(0.5 + 0.15 / size, 3), 0, -0.05], label, label_size,
                   MIDDLE_LEFT)
        lab["scale"] = [round(1 / size, 5), round(1 / size, 5), 1]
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
                                    "keyboard": "ScreenKeyboard", "inputField": "",
                                    "inputLabel": label_key, "hideScreen": screen}]),
    ]
    # The opener names its field by the field's path in the scene.
    children[-1]["components"][0]["inputField"] = screen + "/" + name
    if label_key is None:
        del children[-1]["components"][0]["inputLabel"]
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
    keys.append(key(" ", 0, y4, "", 4.9))
    keys.append(key(".", 3.3, y4, "."))
    keys.append(key("ENTER", 5.25, y4, "OK", 2.3, "_enter"))
    line_w = 11.6
    line = obj("InputLine", [0, 0.65, -0.1], [
        {"type": "BoxCollider", "size": [line_w, 0.8, 0.1]},
        {"type": "MUI_InputText", "textMesh": "./Text"}], [
        quad("Back", [0, 0, 0.05], line_w, 0.8, "cloud_field"),
        text("Text", [-(line_w - 0.3) / 2, 0, -0.05], "", 0.36, MIDDLE_LEFT, translate=False,
             extra=[{"type": "MUI_setup_TextArea", "W": line_w - 0.3, "H": 0.8}])])
    return obj("ScreenKeyboard", [0, 0.3, -3], [
        {"type": "MUI_ScreenKeyboard", "inputText": "./InputLine", "inputLabel": "./Label"}],
        [quad("Panel", [0, -1.55, 0.5], 14.6, 6.3, "cloud_panel"),
         text("Label", [-5.8, 1.4, -0.05], "", 0.3, MIDDLE_LEFT, HINT, translate=False),
         line] + keys, active=False)


# --- The cloud screens --------------------------------------------------------------------

SCREENS = "Screens"
LINE = 0.5  # height of one line of the save previews
PREVIEW_SIZE = 0.3
PREVIEW_SPACING = round(LINE / (1.1640625 * PREVIEW_SIZE), 4)  # DejaVu Sans: 1.164 em a line


def path(screen):
    return SCREENS + "/" + screen


def screen(name, component, children, panel_size=(12.4, 8.8)):
    return obj(name, [0, 0, 0], [component], [panel(*panel_size)] + children, active=False)


def tab(name, pos, label, target, fn):
    """A mode tab: a checkbox drawn as a wide button."""
    w, h = 3.6, 0.7
    lab = text("Label", [0, 0, -0.05], label, 0.3)
    lab["scale"] = [round(1 / w, 5), round(1 / h, 5), 1]
    return obj(name, pos, [{"type": "BoxCollider", "size": [1, 1, 0.1]},
                           {"type": "MeshFilter", "mesh": "Quad"},
                           {"type": "MeshRenderer", "materials": ["cloud_check_on"]},
                           {"type": "CloudSave_Checkbox", "objectToCall": target,
                            "functionToCall": fn, "materialOff": "cloud_button"}],
               [lab], scale=[w, h, 1])


def link(name, pos, label, target, fn, width=5.0):
    """A text that is pressed like a button."""
    t = text(name, pos, label, 0.27, color=[0.62, 0.74, 0.92, 1])
    t["components"] += [{"type": "BoxCollider", "size": [width, 0.5, 0.1]},
                        {"type": "MUI_click_Effect", "scaleMul": [0.97, 0.97, 1]},
                        {"type": "MUI_click_CallFunction", "objectToCall": target,
                         "functionToCall": fn}]
    return t


def show_toggle(name, pos, target, fn):
    return checkbox(name, pos, "tCloudShowPassword", target, fn, size=0.4, label_size=0.26)


def dot(name, pos, size):
    return obj(name, pos, [{"type": "MeshFilter", "mesh": "Sphere"},
                           {"type": "MeshRenderer", "materials": ["cloud_dot"]}],
               scale=[size, size, size])


def cloud_info(name, buttons):
    me = path(name)
    dots = [dot("Dot%d" % i, [-1.2 + 0.6 * i, -0.85, -0.05], 0.2) for i in range(5)]
    big = dot("DotBig", [0, -0.85, -0.05], 0.38)
    comp = {"type": "CloudSave_Screen_CloudInfo", "animDots": ["./Dot%d" % i for i in range(5)],
            "animDotBig": "./DotBig", "animSpeed": 0.25}
    children = [title("tCloud"), wrapped("Text", [0, 2.95, -0.05], "tCloudInfoText", 10.4),
                *dots, big] + buttons(me)
    return screen(name, comp, children)


def login_screen():
    me = path("Login")
    comp = {"type": "CloudSave_Screen_Login", "infoMessage": "./Info",
            "switchLoginButtonCheckbox": "./TabLogin",
            "switchRegisterButtonCheckbox": "./TabRegister",
            "loginButtonText": "./LoginButton/Label", "emailField": "./EmailField",
            "passwordField": "./PasswordField", "repeatPasswordField": "./RepeatPasswordField",
            "toggleShowPassword1": "./ShowPassword1", "toggleShowPassword2": "./ShowPassword2",
            "newsletterToggle": "./Newsletter", "newsletterInfoButton": "./NewsletterInfo",
            "storedPasswordHint": "./PasswordField/StoredHint"}
    # Over the form, taking the presses meant for it.
    cover = quad("Panel", [0, -0.3, 0.1], 11.8, 7.6, "cloud_panel_solid")
    cover["components"].append({"type": "BoxCollider", "size": [1, 1, 0.1]})
    info_panel = obj("NewsletterInfoPanel", [0, 0, -1.5], [], [
        cover,
        wrapped("Text", [0, 2.4, -0.05], "tCloudNewsletterInfo", 9.4, size=0.28),
        button("Close", [0, -2.25, 0], 3.2, 0.8, "tCloudButtonClose", "", None, "_main")],
        active=False)
    close = info_panel["children"][2]
    close["components"].append({"type": "MUI_click_ShowHideObjects",
                                "objectToHide": [me + "/NewsletterInfoPanel"]})
    news_info = button("NewsletterInfo", [4.3, -0.8, 0], 0.55, 0.55, "?", "", None,
                       label_size=0.34, translate=False)
    news_info["components"].append({"type": "MUI_click_ShowHideObjects",
                                    "objectToShow": [me + "/NewsletterInfoPanel"]})
    children = [
        title("tCloud"),
        back_button(me),
        button("ShowInfo", [5.55, 3.85, 0], 0.7, 0.7, "?", me, "OnClickShowInfo", label_size=0.4,
               translate=False),
        tab("TabLogin", [-1.9, 2.95, 0], "tCloudButtonLogin", me, "OnClickSwitchLogin"),
        tab("TabRegister", [1.9, 2.95, 0], "tCloudButtonRegister", me, "OnClickSwitchRegister"),
        field("EmailField", [-0.6, 1.95, 0], 8.4, "tCloudEmailHint", me, "tCloudEmail",
              email=True),
        stored_hint(field("PasswordField", [-0.6, 1.05, 0], 8.4, "tCloudPasswordHint", me,
                          "tCloudPassword", password=True)),
        show_toggle("ShowPassword1", [4.05, 1.05, 0], me, "OnSwitchShowPassword1"),
        field("RepeatPasswordField", [-0.6, 0.15, 0], 8.4, "tCloudRepeatPasswordHint", me,
              "tCloudRepeatPassword", password=True),
        show_toggle("ShowPassword2", [4.05, 0.15, 0], me, "OnSwitchShowPassword2"),
        checkbox("Newsletter", [-4.6, -0.8, 0], "tCloudNewsletterAgree", me, "", size=0.45),
        news_info,
        button("LoginButton", [0, -1.75, 0], 4.4, 0.9, "", me, "OnClickLogin", "_main",
               label_size=0.36, translate=False),
        link("ResetPassword", [0, -2.6, -0.05], "tCloudForgotPassword", me,
             "OnClickResetPassword"),
        info_line(),
        info_panel,
    ]
    return screen("Login", comp, children)


def stored_hint(password_field):
    """The hint a password field shows while a stored password stands in for its text."""
    hint = next(c for c in password_field["children"] if c["name"] == "Hint")
    stored = json.loads(json.dumps(hint))
    stored["name"] = "StoredHint"
    stored["active"] = False
    stored["components"][0]["text"] = "tCloudStoredPasswordHint"
    password_field["children"].append(stored)
    return password_field


def auto_login_screen():
    me = path("AutoLogin")
    comp = {"type": "CloudSave_Screen_Login", "infoMessage": "./Info"}
    return screen("AutoLogin", comp, [
        title("tCloud"), back_button(me),
        wrapped("Text", [0, 1.2, -0.05], "tCloudAutoLoginInfo", 9.5, size=0.34),
        info_line((0, -0.6, -0.1))])


def menu_screen():
    me = path("Menu")
    labels = ["Label%d" % i for i in range(5)]
    comp = {"type": "CloudSave_Screen_Menu", "infoMessage": "./Info",
            "loginInfoText": "./Email", "loginInfoText2": "./PlayerId",
            "previewLabelsText": ["./" + l for l in labels],
            "localSavePreviewText": "./LocalPreview", "cloudSavePreviewText": "./CloudPreview",
            "importButton": "./Import", "exportButton": "./Export",
            "importButtonDisabled": "./ImportDisabled", "exportButtonDisabled": "./ExportDisabled",
            "checkboxShowEmail": "./ShowEmail"}
    top = 1.3
    children = [title("tCloud"), back_button(me),
                text("LoggedAsLabel", [-5.6, 2.95, -0.05], "tCloudLoggedAsInfo", 0.28,
                     MIDDLE_LEFT, HINT),
                text("Email", [-3.0, 2.95, -0.05], "", 0.32, MIDDLE_LEFT, translate=False),
                checkbox("ShowEmail", [3.5, 2.95, 0], "tCloudShowEmail", me, "OnSwitchShowEmail",
                         size=0.4, label_size=0.26),
                text("PlayerIdLabel", [-5.6, 2.4, -0.05], "tCloudPlayerId", 0.28, MIDDLE_LEFT,
                     HINT),
                text("PlayerId", [-3.0, 2.4, -0.05], "", 0.32, MIDDLE_LEFT, translate=False)]
    children[4]["components"].append({"type": "CloudSave_AdjustIconToText",
                                      "textObject": me + "/Email", "toRight": True,
                                      "margin": 0.35})
    for i, l in enumerate(labels):
        children.append(text(l, [-5.6, round(top - (i + 0.5) * LINE, 3), -0.05], "", PREVIEW_SIZE,
                             MIDDLE_LEFT, HINT, translate=False))
    for name, x, head in (("LocalPreview", 0.2, "tLocalData"), ("CloudPreview", 3.7, "tCloudData")):
        children.append(text(name + "Head", [x, 1.72, -0.05], head, 0.3, color=HINT))
        # Glyphs sit a little high in their line: lowered onto the labels' rows.
        p = text(name, [x, round(top - 0.07, 3), -0.05], "", PREVIEW_SIZE, UPPER_CENTER,
                 translate=False)
        p["components"][0]["lineSpacing"] = PREVIEW_SPACING
        children.append(p)
    for name, x, label, fn in (("Export", 0.2, "tCloudExport", "OnClickExport"),
                               ("Import", 3.7, "tCloudImport", "OnClickImport")):
        children.append(button(name, [x, -1.75, 0], 3.2, 0.8, label, me, fn, "_main",
                               label_size=0.28))
        # In front of the button and its label.
        look = quad(name + "Disabled", [x, -1.75, -0.12], 3.2, 0.8, "cloud_button_disabled")
        look["children"] = [text("Label", [0, 0, -0.05], label, 0.28, color=HINT)]
        look["children"][0]["scale"] = [round(1 / 3.2, 5), round(1 / 0.8, 5), 1]
        children.append(look)
    children += [
        button("Settings", [-3.9, -2.65, 0], 3.4, 0.75, "tCloudSettings", me, "OnClickSettings"),
        button("SetPassword", [0, -2.65, 0], 3.4, 0.75, "tCloudChangePassword", me,
               "OnClickSetPassword"),
        button("Logout", [3.9, -2.65, 0], 3.4, 0.75, "tCloudLogout", me, "OnClickLogout"),
        info_line((0, -3.55, -0.1)),
    ]
    return screen("Menu", comp, children)


def settings_screen():
    me = path("Settings")
    comp = {"type": "CloudSave_Screen_Settings", "infoMessage": "./Info",
            "newsletterToggle": "./Newsletter"}
    return screen("Settings", comp, [
        title("tCloudSettings"), back_button(me),
        checkbox("Newsletter", [-4.2, 2.2, 0], "tCloudNewsletterAgree", me, "OnSwitchNewsletter",
                 size=0.45),
        button("ChangePassword", [0, 0.9, 0], 5.4, 0.8, "tCloudChangePassword", me,
               "OnClickChangePassword"),
        button("ResetPassword", [0, -0.1, 0], 5.4, 0.8, "tCloudResetPassword", me,
               "OnClickResetPassword"),
        button("DeleteAccount", [0, -1.6, 0], 5.4, 0.8, "tCloudDeleteAccount", me,
               "OnClickDeleteAccount", "_danger"),
        info_line()])


def change_password_screen():
    me = path("ChangePassword")
    comp = {"type": "CloudSave_Screen_ChangePassword", "infoMessage": "./Info",
            "emailText": "./Email", "oldPasswordField": "./OldPassword",
            "newPasswordField": "./NewPassword", "repeatNewPasswordField": "./RepeatPassword",
            "toggleShowOldPassword": "./ShowOld", "toggleShowNewPassword": "./ShowNew",
            "toggleShowRepeatPassword": "./ShowRepeat"}
    children = [title("tCloudChangePassword"), back_button(me),
                text("Email", [0, 2.95, -0.05], "", 0.32, translate=False)]
    for i, (name, hint, toggle, fn) in enumerate((
            ("OldPassword", "tCloudOldPasswordHint", "ShowOld", "OnSwitchShowOldPassword"),
            ("NewPassword", "tCloudNewPasswordHint", "ShowNew", "OnSwitchShowNewPassword"),
            ("RepeatPassword", "tCloudRepeatPasswordHint", "ShowRepeat",
             "OnSwitchShowRepeatPassword"))):
        y = round(1.95 - 0.9 * i, 3)
        children.append(field(name, [-0.6, y, 0], 8.4, hint, me, hint, password=True))
        children.append(show_toggle(toggle, [4.05, y, 0], me, fn))
    children += [button("Change", [0, -1.2, 0], 4.4, 0.9, "tCloudChangePasswordButton", me,
                        "OnClickChangePassword", "_main", label_size=0.32),
                 info_line()]
    return screen("ChangePassword", comp, children)


def reset_password_screen():
    me = path("ResetPassword")
    comp = {"type": "CloudSave_Screen_ResetPassword", "infoMessage": "./Info",
            "emailField": "./EmailField"}
    return screen("ResetPassword", comp, [
        title("tCloudResetPassword"), back_button(me),
        wrapped("Text", [0, 2.95, -0.05], "tCloudResetPasswordText", 10),
        field("EmailField", [0, 0.9, 0], 8.4, "tCloudEmailHint", me, "tCloudEmail", email=True),
        button("Send", [0, -0.4, 0], 4.4, 0.9, "tCloudSendResetPassword", me,
               "OnClickResetPassword", "_main", label_size=0.32),
        info_line()])


def message_screen():
    me = path("Message")
    comp = {"type": "CloudSave_Screen_Message", "messageText": "./Text",
            "textWarning": "./Warning", "buttonOK": "./OK", "buttonCancel": "./Cancel",
            "buttonClose": "./Close"}
    warning = obj("Warning", [0, 1.75, -0.05], [], [
        quad("Mark", [0, 0, 0.02], 0.6, 0.6, "cloud_warning"),
        text("Sign", [0, 0, -0.02], "!", 0.48, font=BOLD, translate=False)])
    return screen("Message", comp, [
        warning,
        wrapped("Text", [0, 1.15, -0.05], "", 8.4, size=0.3),
        button("OK", [-1.9, -1.55, 0], 3.2, 0.85, "tCloudButtonOK", me, "OnClickOK", "_main"),
        button("Cancel", [1.9, -1.55, 0], 3.2, 0.85, "tCloudButtonCancel", me, "OnClickCancel"),
        button("Close", [0, -1.55, 0], 3.2, 0.85, "tCloudButtonClose", me, "OnClickClose",
               "_main")], panel_size=(9.6, 5.4))


def delete_account_screen():
    me = path("DeleteAccount")
    comp = {"type": "CloudSave_Screen_DeleteAccount", "infoMessage": "./Info",
            "passwordField": "./PasswordField", "toggleShowPassword": "./ShowPassword"}
    return screen("DeleteAccount", comp, [
        title("tCloudDeleteAccount"), back_button(me),
        wrapped("Text", [0, 2.95, -0.05], "tCloudDeleteAccountText", 10),
        field("PasswordField", [-0.6, 0.7, 0], 8.4, "tCloudPasswordHint", me, "tCloudPassword",
              password=True),
        show_toggle("ShowPassword", [4.05, 0.7, 0], me, "OnSwitchShowPassword"),
        button("Delete", [0, -0.8, 0], 4.4, 0.9, "tCloudDeleteAccountButton", me, "OnClickDelete",
               "_danger", label_size=0.32),
        info_line()])


def terms_screen():
    me = path("TermsOfUse")
    comp = {"type": "CloudSave_Screen_TermsOfUse", "infoMessage": "./Info"}
    view_h = 5.1
    terms = obj("Terms", [0, 0.65, 0], [
        {"type": "MUI_ClippedScroll", "scrollSize": [11.0, view_h], "container": "./Content",
         "scrollbarVert": "./VBar", "resetScrollPositionOnEnable": True}], [
        obj("Content", [0, 0, 0], [], [
            wrapped("Text", [-5.2, view_h / 2 - 0.1, -0.05], "tCloudTermsText", 10.4, size=0.26,
                    anchor=UPPER_LEFT)]),
        obj("VBar", [5.75, 0, -0.05], [{"type": "MeshFilter", "mesh": "Quad"},
                                        {"type": "MeshRenderer", "materials": ["cloud_button"]},
                                        {"type": "BoxCollider", "size": [1, 1, 0.1]},
                                        {"type": "MUI_ClippedScroll_Bar"}],
            scale=[0.18, view_h, 1])])
    return screen("TermsOfUse", comp, [
        title("tCloudTermsTitle"),
        terms,
        button("Yes", [-2.3, -2.6, 0], 4.0, 0.85, "tCloudTermsAccept", me, "OnClickYes", "_main"),
        button("No", [2.3, -2.6, 0], 4.0, 0.85, "tCloudTermsDecline", me, "OnClickNo"),
        info_line((0, -3.55, -0.1))])


def cloud_scene():
    screens = [
        cloud_info("CloudInfo", lambda me: [
            back_button(me),
            button("Yes", [-2.3, -2.3, 0], 4.0, 0.85, "tCloudInfoYes", me, "OnClickYes", "_main"),
            button("No", [2.3, -2.3, 0], 4.0, 0.85, "tCloudInfoNo", me, "OnClickNo")]),
        cloud_info("CloudInfoLogin", lambda me: [
            back_button(me, "OnClickCloseToLogin"),
            button("Close", [0, -2.3, 0], 4.0, 0.85, "tCloudButtonClose", me,
                   "OnClickCloseToLogin", "_main")]),
        login_screen(), auto_login_screen(), menu_screen(), change_password_screen(),
        reset_password_screen(), message_screen(), settings_screen(), delete_account_screen(),
        terms_screen(),
    ]
    refs = {"cloudInfoScreen": "CloudInfo", "cloudInfoScreenLogin": "CloudInfoLogin",
            "loginScreen": "Login", "autoLoginScreen": "AutoLogin", "menuScreen": "Menu",
            "changePasswordScreen": "ChangePassword", "resetPasswordScreen": "ResetPassword",
            "messageScreen": "Message", "settingsScreen": "Settings",
            "deleteAccountScreen": "DeleteAccount", "termsOfUseScreen": "TermsOfUse"}
    controller = {"type": "CloudSave_Controller"}
    controller.update({k: path(v) for k, v in refs.items()})
    return {"objects": [
        camera(),
        {"name": "Settings", "components": [{"type": "MUI_Init"}]},
        {"name": "UISound", "components": [
            {"type": "AudioSource"},
            {"type": "MUI_Sound", "soundParam": [{"clip": "click", "volume": 0.8, "pitch": 1}]}]},
        {"name": "CloudSave_Game", "components": [{"type": "CloudSave_Game"}]},
        {"template": "ScreenKeyboard"},
        {"name": SCREENS, "children": screens},
        # Last: its screen decision runs once every screen is there.
        {"name": "CloudSave_Controller", "components": [controller]},
    ]}


def camera():
    return {"name": "UICamera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 5,
         "backgroundColor": [0.086, 0.098, 0.118, 1]},
        {"type": "MUI_Input"}]}


def import_export_scene():
    """The import/export screen, reached only after a victory while the cloud save is off."""
    me = "ImportExport"
    comp = {"type": "ImportExport", "buttonImport": "./Import", "buttonExport": "./Export",
            "text": "./Status", "textLabel": "./Labels", "textLabelTop": "./Heads",
            "textLocal": "./Local", "textCloud": "./Cloud"}
    return {"objects": [camera(), obj(me, [0, 0, 0], [comp], [
        panel(),
        text("Status", [0, 3.4, -0.05], "", 0.4, font=BOLD, translate=False),
        text("Heads", [1.6, 2.2, -0.05], "", 0.3, color=HINT, translate=False),
        text("Labels", [-5.0, 1.7, -0.05], "", 0.3, UPPER_LEFT, HINT, translate=False),
        text("Local", [0.2, 1.7, -0.05], "", 0.3, UPPER_CENTER, translate=False),
        text("Cloud", [3.4, 1.7, -0.05], "", 0.3, UPPER_CENTER, translate=False),
        button("Import", [-2.3, -2.4, 0], 4.0, 0.85, "tCloudImport", me, "Apply", "_main"),
        button("Export", [2.3, -2.4, 0], 4.0, 0.85, "tCloudExport", me, "Export", "_main"),
        back_button(me, "Back")])]}


def leaderboards_scene():
    me = "Leaderboards"
    return {"objects": [camera(), obj(me, [0, 0, 0], [{"type": "Leaderboards", "text": "./Status"}], [
        panel(), text("Status", [0, 0.5, -0.05], "", 0.4, font=BOLD, translate=False),
        back_button(me, "Back")])]}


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
    write("data/scenes/CloudSave.json", cloud_scene())
    write("data/scenes/ImportExport.json", import_export_scene())
    write("data/scenes/leaderboards.json", leaderboards_scene())
    return 0


if __name__ == "__main__":
    sys.exit(main())
