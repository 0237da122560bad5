#!/usr/bin/env python3
"""Writes the daily-reward screens' UI templates: the rewards panel (the calendar's day tiles, the money
earned while away, the two claim buttons and the come-back line), its pooled day tile, and the
reward-claimed popup with its rows and flying icons; puts the heads-up daily-reward button into the UI
scene and the templates into the project's UI templates.

    tools/make_rewards_ui.py
"""

import json

from ui_kit import (ACCENT, CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, image, label, node, panel,
                    rect, save, stretch, text_button)

BODY_WIDTH = 984  # the panel's body: 1080 less the panel's and the body's margins
COLUMNS = 4
GAP = 16
TILE_WIDTH = (BODY_WIDTH - (COLUMNS - 1) * GAP) // COLUMNS
TILE_HEIGHT = 250
DAYS_HEIGHT = 2 * TILE_HEIGHT + GAP
OFFLINE_HEIGHT = 330
FOOTER_HEIGHT = 150
DARK_TEXT = "#1C2733FF"


def top_block(name, y, height, *components, children=None, active=True):
    """A full-width block of the body whose top edge is `y` pixels below the body's top."""
    return node(name, rect((0, height), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -y)), *components,
                children=children, active=active)


def group(alpha=1):
    return {"type": "CanvasGroup", "Alpha": alpha}


def rewards_panel():
    days = top_block("Days", 0, DAYS_HEIGHT, group(),
                     {"type": "GridLayoutGroup", "CellSize": [TILE_WIDTH, TILE_HEIGHT], "Spacing": [GAP, GAP],
                      "Constraint": "FixedColumnCount", "ConstraintCount": COLUMNS, "ChildAlignment": "UpperCenter"})
    offline_y = DAYS_HEIGHT + 32
    offline = top_block("Offline", offline_y, OFFLINE_HEIGHT, group(), image(CARD, radius=24, raycast=False), children=[
        label("OfflineTimeText", "", 32, rect((0, 200), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -16)), TEXT,
              "UpperLeft", wrap=True),
        label("OfflineMoneyText", "", 60, rect((0, 90), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 16)), ACCENT),
    ], active=False)
    # Widths inset by 24 on each side of the rich text.
    offline["children"][0]["components"][0]["SizeDelta"][0] = -48
    footer = node("Footer", rect((0, FOOTER_HEIGHT), (0, 0), (1, 0), pivot=(0.5, 0)), group(0), children=[
        text_button("ClaimButton", "CLAIM", rect((440, MIN_TOUCH + 32), (0, 0.5), pivot=(0, 0.5), pos=(24, 0)),
                    color=CARD_LIGHT, caption_color=TEXT, caption_size=48),
        text_button("ClaimDoubleButton", "CLAIM x2",
                    rect((440, MIN_TOUCH + 32), (1, 0.5), pivot=(1, 0.5), pos=(-24, 0)),
                    color=GOOD, caption_color=DARK_TEXT, caption_size=48),
    ], active=False)
    tomorrow = node("Tomorrow", rect((0, FOOTER_HEIGHT), (0, 0), (1, 0), pivot=(0.5, 0)), group(), children=[
        label("ComeBackText", "", 40, stretch(24, 24, 0, 0), TEXT_DIM, wrap=True),
    ], active=False)
    screen = {"type": "UIDailyRewardsPanel",
              "OfflineRewardCanvasGroup": "Body/Offline",
              "RewardItemCanvasGroup": "Body/Days",
              "FooterCanvasGroup": "Body/Footer",
              "TomorrowCanvasGroup": "Body/Tomorrow",
              "OfflineTimeText": "Body/Offline/OfflineTimeText",
              "OfflineMoneyText": "Body/Offline/OfflineMoneyText",
              "ComeBackText": "Body/Tomorrow/ComeBackText",
              "Title": "Header/Title",
              "ClaimButton": "Body/Footer/ClaimButton",
              "ClaimDoubleButton": "Body/Footer/ClaimDoubleButton"}
    root = panel("DailyRewardsPanel", "DailyRewards", "Daily Rewards", [days, offline, footer, tomorrow],
                 extra_components=[screen])
    # The panel's type and its reader are the derived panel's.
    root["components"] = [c for c in root["components"] if c["type"] != "ManageUI"]
    screen.update({"Type": "DailyRewards", "CloseButton": "Header/CloseButton", "Background": "Backdrop"})
    return root


def day_tile():
    return node("DailyRewardItemUI", rect((TILE_WIDTH, TILE_HEIGHT)), image(CARD, radius=24, raycast=False),
                {"type": "UIDayRewardItem", "Day": "DayBackground/Day", "ItemLabel": "ItemLabel", "Icon": "Icon",
                 "DayBackground": "DayBackground", "Claimed": "Claimed"},
                children=[
                    node("DayBackground", rect((0, 64), (0, 1), (1, 1), pivot=(0.5, 1)),
                         image("#3399DBFF", radius=24, raycast=False), children=[
                             label("Day", "", 34, stretch(8, 8, 0, 0), TEXT),
                         ]),
                    node("Icon", rect((104, 104), (0.5, 0.5), pos=(0, -4)), image(raycast=False)),
                    label("ItemLabel", "", 28, rect((0, 56), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 8)), TEXT),
                    node("Claimed", stretch(), image("#0A0F14B3", radius=24, raycast=False), children=[
                        label("Tick", "<sprite index=11>", 72, rect((120, 100), (0.5, 0.5), pos=(0, 10)), GOOD),
                        label("Text", "Claimed", 30, rect((0, 48), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12)),
                              TEXT),
                    ], active=False),
                ], active=False)


# In the top bar, in the gap between the money and the gems: the panels cover everything between the
# bars, and the bottom bar's row is full.
DAILY_BUTTON = {
    "name": "DailyRewardButton",
    "layer": "UI",
    "components": [
        {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1], "SizeDelta": [88, 128],
         "AnchoredPosition": [626, -20]},
        {"type": "Image", "Color": ACCENT, "CornerRadius": 24},
        {"type": "Button"},
        {"type": "UIDailyRewardButton", "Type": "DailyRewards"},
    ],
    "children": [label("Label", "Daily", 26, stretch(4, 4, 8, 8), DARK_TEXT)],
}


def wire_scene():
    """Puts the daily-reward button just after the top bar, leaving the rest of the scene as written."""
    path = CONTENT / "scenes" / "UI.json"
    scene = json.loads(path.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "RootCanvas")
    children = [c for c in canvas["children"] if c.get("name") != "DailyRewardButton"]
    at = next((i + 1 for i, c in enumerate(children) if c.get("name") == "TopBar"), len(children))
    children.insert(at, DAILY_BUTTON)
    canvas["children"] = children
    path.write_text(json.dumps(scene, indent=2) + "\n")
    return path


def wire_settings():
    """Adds the panel's and the tile's templates to the project's UI templates."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    for key, asset in (("DailyRewardsUI", "templates/ui/DailyRewardsPanel"),
                       ("DailyRewardItemUI", "templates/ui/DailyRewardItemUI")):
        if f'"{key}"' in text:
            continue
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    "' + key + '": {"asset": "' + asset + '"},', 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/DailyRewardsPanel", rewards_panel()))
    print(save("ui/DailyRewardItemUI", day_tile()))
    print(wire_scene())
    print(wire_settings())


if __name__ == "__main__":
    main()
