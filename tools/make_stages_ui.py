#!/usr/bin/env python3
"""Writes the UI templates of the stage selection panel and its stage card:
content/templates/ui/StageSelectionUI.json and StageItem.json, and adds both to the project settings'
UI templates. The start-up fixture of the scenario tests (tests/fixtures/startup) gets the same two
templates and entries, so the tests play the panel the game ships.

The panel lists one card per stage under "Body/Stages/Viewport/Container"; its title is written by the
panel when it starts. A card shows the stage's icon on the left, its name and description, and the play
button bottom right, whose label also lists what the stage still needs.

    tools/make_stages_ui.py
"""

import json
from pathlib import Path

from ui_kit import (CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, image, label, node, panel, rect,
                    save, stretch, text_button)

FIXTURE = Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "startup"

CARD_WIDTH = 984
CARD_HEIGHT = 420
ICON = 300
BUTTON = (460, MIN_TOUCH + 52)
TEMPLATES = {"StageSelectionUI": "templates/ui/StageSelectionUI", "StageItem": "templates/ui/StageItem"}


def stage_selection_panel():
    container = node("Container", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)),
                     {"type": "VerticalLayoutGroup", "Padding": [0, 0, 0, 16], "Spacing": 24,
                      "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": True,
                      "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                     {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    stages = node("Stages", stretch(),
                  {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                   "Content": "Body/Stages/Viewport/Container", "Viewport": "Body/Stages/Viewport"},
                  children=[node("Viewport", stretch(), image("#00000001", raycast=True), {"type": "RectMask2D"},
                                 children=[container])])
    root = panel("StageSelectionUI", "StageSelection", "", [stages])
    manage = root["components"][1]
    assert manage["type"] == "ManageUI"
    manage["type"] = "StageSelectionUI"
    manage.update({"Title": "Header/Title", "StageItemContainer": "Body/Stages/Viewport/Container"})
    return root


def stage_card():
    icon = node("StageIcon", rect((ICON, ICON), (0, 0.5), pivot=(0, 0.5), pos=(36, 0)),
                image("#FFFFFFFF", radius=28, raycast=False))
    left = 36 + ICON + 36
    name = label("StageName", "", 54, rect((CARD_WIDTH - left - 36, 76), (0, 1), pivot=(0, 1), pos=(left, -36)),
                 TEXT, "MiddleLeft")
    description = label("StageDescription", "", 36,
                        rect((CARD_WIDTH - left - 36, 140), (0, 1), pivot=(0, 1), pos=(left, -120)),
                        TEXT_DIM, "UpperLeft", wrap=True)
    play = text_button("PlayStageButton", "", rect(BUTTON, (1, 0), pivot=(1, 0), pos=(-36, 36)), color=GOOD,
                       caption_size=38)
    # A card that cannot be played fades its button; the list of what is missing may run to two lines.
    next(c for c in play["components"] if c["type"] == "Button")["Colors"]["DisabledColor"] = "#A0A0A080"
    next(c for c in play["children"][0]["components"] if c["type"] == "Text")["Wrap"] = True
    return node("StageItem", rect((CARD_WIDTH, CARD_HEIGHT), (0, 1), pivot=(0.5, 1)), image(CARD, radius=32),
                {"type": "LayoutElement", "PreferredHeight": CARD_HEIGHT},
                {"type": "StageItemComponent", "StageIcon": "StageIcon", "StageName": "StageName",
                 "StageDescription": "StageDescription", "PlayStageButton": "PlayStageButton",
                 "PlayStageLabel": "PlayStageButton/Label"},
                children=[node("IconBack", rect((ICON + 16, ICON + 16), (0, 0.5), pivot=(0, 0.5), pos=(28, 0)),
                               image(CARD_LIGHT, radius=32, raycast=False)),
                          icon, name, description, play], active=False)


def save_fixture(relative, root):
    path = FIXTURE / "templates" / (relative + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"type": "Template", "root": root}, indent=2) + "\n")
    return path


def wire_settings(path):
    """Adds the two templates to the settings' one "UITemplates" object (made when missing), leaving the
    rest of the file as written."""
    text = path.read_text()
    entries = [f'"{slot}": {{"asset": "{asset}"}}' for slot, asset in TEMPLATES.items()
               if f'"{slot}"' not in text]
    if not entries:
        return path
    if '"UITemplates": {' in text:
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + ",\n    ".join(entries) + ",", 1)
    else:
        end = text.rstrip().rfind("}")
        text = text[:end].rstrip() + ',\n  "UITemplates": {\n    ' + ",\n    ".join(entries) + "\n  }\n}\n"
    json.loads(text)
    path.write_text(text)
    return path


def main():
    screen, card = stage_selection_panel(), stage_card()
    print(save("ui/StageSelectionUI", screen))
    print(save("ui/StageItem", card))
    print(save_fixture("ui/StageSelectionUI", screen))
    print(save_fixture("ui/StageItem", card))
    print(wire_settings(CONTENT / "ProjectSettings.json"))
    print(wire_settings(FIXTURE / "ProjectSettings.json"))


if __name__ == "__main__":
    main()
