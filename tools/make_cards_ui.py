#!/usr/bin/env python3
"""Writes the cards screen's templates and wires them into the game:
  - templates/ui/CardsPanel.json: the scrolling list of the stage's cards;
  - templates/ui/CardItemUI.json: one pooled card row (icon, name, description, level counter, the
    current effect, the effect slider and the buy button priced in gems);
  - scenes/UI.json: the panel included under "RootCanvas/PanelContainer" and the heads-up button
    "CardsButton" with its level badge in the bottom bar (see bottom_bar.py);
  - ProjectSettings.json: the row template of the card row pool.
Running it again gives the same files.

    tools/make_cards_ui.py
"""

import json

from bottom_bar import badge, wire_button, wire_panel
from ui_kit import (ACCENT, CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, button, image, label, node,
                    panel, rect, save, stretch, text_button)

BODY_WIDTH = 984
ROW_WIDTH = BODY_WIDTH - 16
ROW_HEIGHT = 320
SLIDER_WIDTH = 560
HANDLE = 56
DARK_TEXT = "#1C2733FF"


def cards_panel():
    content = node("Content", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)),
                   {"type": "VerticalLayoutGroup", "Spacing": 16, "Padding": [8, 8, 0, 8],
                    "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": False,
                    "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, children=[content])
    cards = node("Cards", stretch(), image("#00000000"),
                 {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                  "Content": "Body/Cards/Viewport/Content", "Viewport": "Body/Cards/Viewport"},
                 children=[viewport])
    screen = {"type": "CardsUI", "CardsContainer": "Body/Cards/Viewport/Content"}
    return panel("CardsPanel", "Cards", "Cards", [cards], extra_components=[screen])


def setting_slider():
    """The effect slider: a thin track with its fill and a round knob, a finger high."""
    return node("SettingSlider", rect((SLIDER_WIDTH, MIN_TOUCH), (0, 0), pivot=(0, 0), pos=(24, 16)),
                image("#00000000"),
                {"type": "Slider", "MinValue": 0, "MaxValue": 1, "Value": 1, "FillRect": "SettingSlider/Track/Fill",
                 "HandleRect": "SettingSlider/HandleArea/Handle", "TargetGraphic": "SettingSlider/HandleArea/Handle",
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#D0D0D0FF", "DisabledColor": "#6A6A6AFF"}},
                children=[
                    node("Track", stretch(HANDLE // 2, HANDLE // 2, 36, 36), image("#FFFFFF1F", radius=8, raycast=False),
                         children=[node("Fill", rect((0, 0), (0, 0), (1, 1)), image(ACCENT, radius=8, raycast=False))]),
                    node("HandleArea", stretch(HANDLE // 2, HANDLE // 2, 0, 0), children=[
                        node("Handle", rect((HANDLE, HANDLE), (1, 0.5)), image(TEXT, radius=HANDLE // 2, raycast=False)),
                    ]),
                ])


def card_row():
    counter = node("LevelCounter", rect((130, 64), (1, 1), pos=(-24 - 65, -24 - 32)),
                   image(CARD_LIGHT, radius=32, raycast=False),
                   children=[label("Level", "0/0", 38, stretch(), TEXT)])
    return node("CardItemUI", rect((ROW_WIDTH, ROW_HEIGHT), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                {"type": "CardItemUI", "Name": "Name", "Icon": "Icon", "Description": "Description",
                 "Property": "Property", "BuyButton": "BuyButton", "BuyButtonText": "BuyButton/Label",
                 "SettingSlider": "SettingSlider", "LevelCounter": "LevelCounter", "Level": "LevelCounter/Level"},
                children=[
                    node("Icon", rect((120, 120), (0, 1), pivot=(0, 1), pos=(24, -24)), image(raycast=False)),
                    label("Name", "", 42, rect((560, 56), (0, 1), pivot=(0, 1), pos=(168, -24)), TEXT, "MiddleLeft"),
                    label("Description", "", 30, rect((776, 84), (0, 1), pivot=(0, 1), pos=(168, -84)), TEXT_DIM,
                          "UpperLeft", wrap=True),
                    label("EffectCaption", "Effect", 32, rect((120, 44), (0, 0), pivot=(0, 0), pos=(24, 112)), TEXT_DIM,
                          "MiddleLeft"),
                    label("Property", "", 36, rect((420, 44), (0, 0), pivot=(0, 0), pos=(150, 112)), GOOD,
                          "MiddleLeft"),
                    setting_slider(),
                    text_button("BuyButton", "", rect((260, MIN_TOUCH + 12), (1, 0), pivot=(1, 0), pos=(-24, 20)),
                                color=GOOD, caption_size=44, caption_color=DARK_TEXT),
                    # Last, so a pulse draws over the rest of the row.
                    counter,
                ], active=False)


def wire_settings():
    """Adds the row template to the project's UI templates, leaving the rest of the file as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    entry = '"CardItemUI": {"asset": "templates/ui/CardItemUI"}'
    if '"CardItemUI"' in text:
        return path
    text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    assert '"CardItemUI"' in text
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/CardsPanel", cards_panel()))
    print(save("ui/CardItemUI", card_row()))
    print(wire_panel("templates/ui/CardsPanel"))
    print(wire_button("CardsButton", "Button-Cards", "UI_Cards_Button",
                      {"Type": "Cards", "CountNotifyUI": "RootCanvas/MainUIButtons/CardsButton/Counter"},
                      children=[badge("RootCanvas/MainUIButtons/CardsButton")]))
    print(wire_settings())


if __name__ == "__main__":
    main()
