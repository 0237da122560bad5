#!/usr/bin/env python3
"""Writes the heads-up templates and wires them into the UI scene:
  - templates/ui/TopBar.json: the money counter with its income chart, the gem counter, and the
    stage progress bar with its five stars;
  - templates/ui/OptionsPanel.json: the music and sound switches, OK and Exit Game;
  - templates/ui/ToastMessageUI.json: one toast;
  - scenes/UI.json: the top bar included in place of "RootCanvas/TopBar", and the toast container
    with its component and layout;
  - ProjectSettings.json: the toast template of the toast pool.
Running it again gives the same files.

    tools/make_hud_ui.py
"""

import json

from ui_kit import (ACCENT, BAD, CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, image, label,
                    node, panel, rect, save, stretch, text_button)

TOP_BAR_HEIGHT = 240
STAR_COUNT = 5
STAR_SIZE = 64
STAR_STEP = 76
CHART_POINTS = 50


def counter(name, component, field, size, pos, anchor, pivot, extra_children=(), text_width=230):
    """A rounded card with a counting label named "<field>"; the label's own text starts with the
    counter's icon (a sprite tag), so the card draws no picture of its own."""
    children = [
        label(field, "0", 46, rect((text_width + 108, 100), (0, 0.5), pivot=(0, 0.5), pos=(16, 0)), TEXT,
              "MiddleLeft"),
        *extra_children,
    ]
    return node(name, rect(size, anchor, pivot=pivot, pos=pos), image(CARD, radius=28, raycast=False), component,
                children=children)


def top_bar():
    chart = node("IncomeGraph", rect((130, 80), (1, 0.5), pivot=(1, 0.5), pos=(-20, 0)),
                 {"type": "LineStrip", "Color": GOOD, "Thickness": 4, "RaycastTarget": False,
                  "Points": [[0, 0]] * CHART_POINTS},
                 {"type": "StatisticGraphUI"})
    money = counter("Money", {"type": "IncomeStatusUI", "MoneyText": "Money/MoneyText", "IncomeGraph": "Money/IncomeGraph"},
                    "MoneyText", (600, 128), (24, -20), (0, 1), (0, 1), [chart], text_width=310)
    # The heads-up item that money rewards fly their icons to.
    money["components"].append({"type": "TargetItemUI", "Type": "Money"})
    gems = counter("Gems", {"type": "GemStatusUI", "GemText": "Gems/GemText"}, "GemText",
                   (340, 128), (-24, -20), (1, 1), (1, 1), text_width=200)
    stars_width = STAR_STEP * (STAR_COUNT - 1) + STAR_SIZE
    stars = [node(f"Star{i + 1}", rect((STAR_SIZE, STAR_SIZE), (0, 0.5), pivot=(0, 0.5), pos=(i * STAR_STEP, 0)),
                  image("#808080FF", sprite="Shape-Star", raycast=False)) for i in range(STAR_COUNT)]
    bar = node("Bar", rect((0, 36), (0, 0.5), (1, 0.5), pivot=(0, 0.5), pos=(16, 0)),
               image(CARD_LIGHT, radius=18, raycast=False),
               {"type": "Slider", "MinValue": 0, "MaxValue": 1, "Value": 0, "Interactable": False,
                "FillRect": "StageProgress/Bar/Fill"},
               children=[node("Fill", {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 1],
                                       "Pivot": [0, 0.5], "SizeDelta": [0, 0], "AnchoredPosition": [0, 0]},
                              image(ACCENT, radius=18, raycast=False))])
    # The bar leaves room on its right for the stars.
    bar["components"][0]["SizeDelta"] = [-(stars_width + 56), 36]
    progress = node("StageProgress", rect((-48, 80), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -156)),
                    image(CARD, radius=28, raycast=False),
                    {"type": "StageProgressUI", "ProgressSlider": "StageProgress/Bar",
                     "Stars": [f"StageProgress/Stars/Star{i + 1}" for i in range(STAR_COUNT)]},
                    children=[bar, node("Stars", rect((stars_width, STAR_SIZE), (1, 0.5), pivot=(1, 0.5), pos=(-16, 0)),
                                        children=stars)])
    return node("TopBar", rect((0, TOP_BAR_HEIGHT), (0, 1), (1, 1), pivot=(0.5, 1)), children=[money, gems, progress])


def switch(path, name):
    """An on/off switch 200 wide: the knob rests at the left edge when off, half the width along when on."""
    return node(name, rect((200, 100), (1, 0.5), pivot=(1, 0.5), pos=(-24, 0)), image(CARD_LIGHT, radius=50),
                {"type": "ToggleSliderUI", "TargetGraphic": f"{path}/{name}/Knob",
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": GOOD, "DisabledColor": "#808080FF"}},
                children=[node("Knob", rect((100, 100), (0, 0.5), pivot=(0, 0.5)), image("#FFFFFFFF", radius=50,
                                                                                         raycast=False))])


def switch_row(name, caption, toggle, y):
    path = f"Body/{name}"
    return node(name, rect((0, 140), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, y)), image(CARD, radius=28, raycast=False),
                children=[label("Label", caption, 52, stretch(40, 260, 0, 0), TEXT, "MiddleLeft"),
                          switch(path, toggle)])


def options_panel():
    body = [
        switch_row("MusicRow", "Music", "MusicToggle", -24),
        switch_row("SoundRow", "Sound", "SoundToggle", -188),
        text_button("OkButton", "OK", rect((420, 120), (0.5, 1), pivot=(0.5, 1), pos=(0, -400))),
        text_button("ExitGameButton", "Exit Game", rect((420, 120), (0.5, 0), pivot=(0.5, 0), pos=(0, 40)),
                    color=BAD, pressed="#B0443AFF", caption_color=TEXT),
    ]
    root = panel("OptionsPanel", "Options", "Options", body)
    manage = root["components"][1]
    assert manage["type"] == "ManageUI"
    manage.update({"type": "OptionsUI", "OkButton": "Body/OkButton", "MusicToggle": "Body/MusicRow/MusicToggle",
                   "SoundToggle": "Body/SoundRow/SoundToggle", "ExitGameButton": "Body/ExitGameButton"})
    return root


def toast():
    return node("ToastMessageUI", rect((900, 110), (0.5, 1), pivot=(0.5, 1)), image("#1C2733F2", radius=28, raycast=False),
                {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": False},
                {"type": "ToastMessageUI", "MessageText": "MessageText", "CanvasGroup": ""},
                children=[label("MessageText", "", 40, stretch(28, 28, 8, 8), TEXT, "MiddleCenter", wrap=True)])


def wire_scene():
    path = CONTENT / "scenes" / "UI.json"
    scene = json.loads(path.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "RootCanvas")
    children = canvas["children"]
    for i, child in enumerate(children):
        if child.get("name") == "TopBar":
            children[i] = {"name": "TopBar", "template": {"asset": "templates/ui/TopBar"}}
        elif child.get("name") == "ToastMessageContainer":
            rect_component = next(c for c in child["components"] if c["type"] == "RectTransform")
            child["components"] = [rect_component,
                                   {"type": "VerticalLayoutGroup", "Spacing": 12, "ChildAlignment": "UpperCenter",
                                    "ChildControlWidth": False, "ChildControlHeight": False,
                                    "ChildForceExpandWidth": False, "ChildForceExpandHeight": False},
                                   {"type": "ToastMessageContainerUI"}]
    path.write_text(json.dumps(scene, indent=2) + "\n")
    return path


def wire_settings():
    """Adds the toast template to the project's UI templates, leaving the rest of the file as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    entry = '"ToastMessageUI": { "asset": "templates/ui/ToastMessageUI" }'
    if '"ToastMessageUI"' in text:
        return path
    if '"UITemplates": {' in text:
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    else:
        text = text.replace('\n  "Templates":', '\n  "UITemplates": {\n    ' + entry + '\n  },\n  "Templates":', 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/TopBar", top_bar()))
    print(save("ui/OptionsPanel", options_panel()))
    print(save("ui/ToastMessageUI", toast()))
    print(wire_scene())
    print(wire_settings())


if __name__ == "__main__":
    main()
