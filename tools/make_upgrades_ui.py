#!/usr/bin/env python3
"""Writes the UI templates of the upgrade panel that fills every area panel's "Upgrades" container:

    UpgradesUI          the panel: the grid of upgrade tiles on top, the selected upgrade's detail below
                        (icon, name, description, level, level bar, property lines, buy button)
    UpgradeItemUI       one tile: icon, level badge, "can still be raised" mark, requirement text
    UpgradePropertyUI   one property line: icon and text

The tutorial takes the first active button under the panel as its buy button, so the detail (with the
buy button as its first child) comes before the tiles in the hierarchy. The panel is laid out in shares
of its container, so it also reads in the smaller containers of the marketplace and barn-find panels.

    tools/make_upgrades_ui.py
"""

from ui_kit import (ACCENT, CARD, CARD_LIGHT, GOOD, TEXT, TEXT_DIM, button, image, label, node, rect, save, stretch,
                    text)

# The share of the panel's height the tiles take; the detail has the rest.
ITEMS_SHARE = 0.36
GAP = 16
TILE = (228, 200)
COLUMNS = 4
LINE_HEIGHT = 64
BUY_HEIGHT = 124


def top_band(height, left=0, right=0, top=0):
    """A band of a fixed height along the top of its parent, inset at the sides."""
    return {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
            "SizeDelta": [-(left + right), height], "AnchoredPosition": [(left - right) / 2, -top]}


def share(y_min, y_max, left=0, right=0, bottom=0, top=0):
    """A band between two shares of its parent's height, inset by the margins."""
    return {"type": "RectTransform", "AnchorMin": [0, y_min], "AnchorMax": [1, y_max], "Pivot": [0.5, 0.5],
            "SizeDelta": [-(left + right), -(bottom + top)],
            "AnchoredPosition": [(left - right) / 2, (bottom - top) / 2]}


def buy_button():
    """Along the bottom of the detail, full width less the margins."""
    along_bottom = {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0],
                    "SizeDelta": [-48, BUY_HEIGHT], "AnchoredPosition": [0, 24]}
    return node("BuyButton", along_bottom,
                image(ACCENT, radius=28),
                button(None, "#FFFFFFFF", "#D0D0D0FF", "#8A8A8AFF"),
                children=[
                    label("Label", "BUY", 52, stretch(40, 0, 0, 0), "#1C2733FF", "MiddleLeft"),
                    label("Cost", "", 48, stretch(0, 40, 0, 0), "#1C2733FF", "MiddleRight"),
                ])


def detail():
    header = node("Header", top_band(212, 24, 24, 24), children=[
        node("IconFrame", rect((176, 176), (0, 1), pivot=(0, 1)), image(CARD_LIGHT, radius=32, raycast=False),
             # Shown once an upgrade is selected.
             children=[node("Icon", stretch(12, 12, 12, 12), image("#FFFFFFFF", raycast=False), active=False)]),
        label("Title", "", 46, {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1],
                                "Pivot": [0, 1], "SizeDelta": [-(200 + 150), 72],
                                "AnchoredPosition": [200, 0]}, TEXT, "MiddleLeft"),
        label("Level", "", 44, rect((140, 72), (1, 1), pivot=(1, 1)), ACCENT, "MiddleRight"),
        node("Description", {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
                             "Pivot": [0, 1], "SizeDelta": [-200, -84], "AnchoredPosition": [200, -84]},
             text("", 34, TEXT_DIM, "UpperLeft", wrap=True)),
    ])
    bar = node("LevelBar", top_band(36, 24, 24, 252), image("#141C24FF", radius=18, raycast=False),
               {"type": "DoubleProgressBar", "Progress1": "Detail/LevelBar/Fast",
                "Progress2": "Detail/LevelBar/Slow"},
               children=[
                   # The fast fill leads as a pale trail; the slow one follows solid on top of it.
                   node("Fast", stretch(), image("#5CC46B66", radius=18, raycast=False, kind="Filled", fill=0)),
                   node("Slow", stretch(), image(GOOD, radius=18, raycast=False, kind="Filled", fill=0)),
               ])
    properties = node("Properties", stretch(24, 24, BUY_HEIGHT + 48, 312),
                      {"type": "VerticalLayoutGroup", "Spacing": 8, "ChildAlignment": "UpperLeft",
                       "ChildControlWidth": True, "ChildControlHeight": True,
                       "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                      {"type": "RectMask2D"})
    # The buy button first: the first button of the panel.
    return node("Detail", share(0, 1 - ITEMS_SHARE, 0, 0, 0, GAP / 2), image(CARD, radius=32, raycast=False),
                children=[buy_button(), header, bar, properties])


def items():
    grid = node("Items", {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
                          "SizeDelta": [0, 0], "AnchoredPosition": [0, 0]},
                {"type": "GridLayoutGroup", "CellSize": list(TILE), "Spacing": [GAP, GAP],
                 "Constraint": "FixedColumnCount", "ConstraintCount": COLUMNS, "ChildAlignment": "UpperCenter",
                 "Padding": {"Left": 0, "Right": 0, "Top": 12, "Bottom": 12}},
                {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), image("#00000000", raycast=True), {"type": "RectMask2D"},
                    children=[grid])
    return node("Tiles", share(1 - ITEMS_SHARE, 1, 0, 0, GAP / 2, 0),
                {"type": "ScrollRect", "Horizontal": False, "Vertical": True, "Content": "Tiles/Viewport/Items",
                 "Viewport": "Tiles/Viewport"},
                children=[viewport])


def upgrades_ui():
    root_rect = stretch()
    panel = {"type": "UpgradeItemDetailUI",
             "UpgradeButtonLabel": "Detail/BuyButton/Label",
             "UpgradeButtonCost": "Detail/BuyButton/Cost",
             "UpgradeTitle": "Detail/Header/Title",
             "UpgradeDescription": "Detail/Header/Description",
             "CurrentLevelText": "Detail/Header/Level",
             "UpgradeIcon": "Detail/Header/IconFrame/Icon",
             "UpgradeButton": "Detail/BuyButton",
             "LevelProgressBar": "Detail/LevelBar",
             "ItemContainer": "Tiles/Viewport/Items",
             "PropertyContainer": "Detail/Properties"}
    return node("UpgradesUI", root_rect, panel, children=[detail(), items()])


def upgrade_item_ui():
    tile = {"type": "UpgradeItemUI",
            "SelectItemButton": "",
            "SelectItemButtonImage": "Face",
            "ButtonOutline": "Face",
            "SelectedImage": "Selected",
            "LevelCount": "LevelCount",
            "ItemIcon": "Icon",
            "UpgradeAvailableIcon": "Available",
            "LockedText": "Locked"}
    return node("UpgradeItemUI", rect(TILE), image("#00000000", raycast=True),
                button("Face", "#FFFFFFFF", "#C8C8C8FF", "#9A9A9AFF"), tile,
                children=[
                    # A rim behind the face that pulses while the tile is selected.
                    node("Selected", stretch(-8, -8, -8, -8), image(ACCENT, radius=32, raycast=False),
                         active=False),
                    node("Face", stretch(), image(CARD_LIGHT, radius=26, raycast=False),
                         {"type": "MyOutline", "EffectColor": "#FFE9B000", "EffectDistance": 1.03}),
                    node("Icon", rect((112, 112), (0.5, 0.5), pos=(0, 14)), image("#FFFFFFFF", raycast=False)),
                    node("LevelCount", rect((104, 46), (0, 1), pivot=(0, 1), pos=(10, -10)),
                         image("#141C24CC", radius=23, raycast=False),
                         {"type": "CountNotifyUI", "CountText": "LevelCount/Text"},
                         children=[label("Text", "0/0", 30, stretch(), TEXT)]),
                    node("Available", rect((46, 46), (1, 1), pivot=(1, 1), pos=(-10, -10)),
                         image(GOOD, radius=23, raycast=False),
                         children=[label("Plus", "+", 40, stretch(), "#FFFFFFFF")]),
                    node("Locked", rect((0, 62), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 6)),
                         text("", 24, "#FFB4A8FF", "MiddleCenter", wrap=True)),
                ])


def upgrade_property_ui():
    line = {"type": "UpgradePropertyUI", "Icon": "Icon", "PropertyText": "Text"}
    return node("UpgradePropertyUI", rect((0, LINE_HEIGHT)), image("#141C2466", radius=16, raycast=False),
                {"type": "LayoutElement", "PreferredHeight": LINE_HEIGHT}, line,
                children=[
                    node("Icon", rect((48, 48), (0, 0.5), pivot=(0, 0.5), pos=(12, 0)),
                         image("#FFFFFFFF", raycast=False)),
                    label("Text", "", 34, stretch(72, 12, 0, 0), TEXT, "MiddleLeft"),
                ])


def main():
    print(save("ui/UpgradesUI", upgrades_ui()))
    print(save("ui/UpgradeItemUI", upgrade_item_ui()))
    print(save("ui/UpgradePropertyUI", upgrade_property_ui()))


if __name__ == "__main__":
    main()
