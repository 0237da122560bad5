#!/usr/bin/env python3
"""Writes the missions' UI templates: the missions panel (a scrolling list of mission rows), the pooled
mission row and goal row, and the reward-claimed popup with its line and its flying icon. Puts the
missions button into the heads-up bar and the panel into the panel container of the UI scene, and
adds the pooled templates to the project's UI templates; the rest of both files is left as written.

    tools/make_missions_ui.py
"""

import json
import bottom_bar

from ui_kit import (ACCENT, CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, PANEL, TEXT, TEXT_DIM, image, label, node,
                    panel, rect, save, stretch, text_button)

BODY_WIDTH = 984
ROW_WIDTH = BODY_WIDTH - 16
ROW_PADDING = 24
GOAL_WIDTH = ROW_WIDTH - 2 * ROW_PADDING
GOAL_HEIGHT = 80
DARK_TEXT = "#1C2733FF"

# The missions button starts at the full size; the bar then refits every button together.
BAR_BUTTON = 172


def vertical(spacing, padding=(0, 0, 0, 0), control_width=True):
    return {"type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": list(padding),
            "ChildAlignment": "UpperCenter", "ChildControlWidth": control_width, "ChildControlHeight": False,
            "ChildForceExpandWidth": control_width, "ChildForceExpandHeight": False}


FIT = {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"}


def missions_panel():
    content = node("Content", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), vertical(16, (8, 8, 0, 16)), FIT)
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, children=[content])
    missions = node("Missions", stretch(), image("#00000000"),
                    {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                     "Content": "Body/Missions/Viewport/Content", "Viewport": "Body/Missions/Viewport"},
                    children=[viewport])
    root = panel("MissionsPanel", "Missions", "Missions", [missions])
    manage = root["components"][1]
    assert manage["type"] == "ManageUI"
    manage.update({"type": "UI_Missions_Panel", "Title": "Header/Title",
                   "MissionItemContainer": "Body/Missions/Viewport/Content"})
    return root


def mission_row():
    header = node("Header", rect((0, 72)), children=[
        label("Name", "", 42, rect((620, 72), (0, 0.5), pivot=(0, 0.5)), TEXT, "MiddleLeft"),
        label("Reward", "", 42, rect((280, 72), (1, 0.5), pivot=(1, 0.5)), ACCENT, "MiddleRight"),
    ])
    goals = node("Goals", rect((0, 0)), vertical(8), FIT)
    collect = node("CollectButtonContainer", rect((0, MIN_TOUCH + 16)), children=[
        text_button("CollectButton", "Collect", rect((360, MIN_TOUCH + 16), (1, 0.5), pivot=(1, 0.5)),
                    color=GOOD, caption_color=DARK_TEXT),
    ], active=False)
    return node("UI_Mission_Item", rect((ROW_WIDTH, 0), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                vertical(12, (ROW_PADDING, ROW_PADDING, 20, 24)), FIT,
                {"type": "UI_Mission_Item", "Name": "Header/Name", "Reward": "Header/Reward",
                 "CollectButtonContainer": "CollectButtonContainer",
                 "CollectButton": "CollectButtonContainer/CollectButton", "GoalList": "Goals"},
                children=[header, goals, collect], active=False)


def goal_row():
    bar = node("ProgressBar", rect((0, 18), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 6)),
               {"type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 0,
                "FillRect": "ProgressBar/Fill"},
               children=[
                   node("Track", stretch(), image("#FFFFFF1F", radius=9, raycast=False)),
                   node("Fill", rect((0, 0), (0, 0), (0, 1)), image(ACCENT, radius=9, raycast=False)),
               ])
    return node("UI_MissionGoal_Item", rect((GOAL_WIDTH, GOAL_HEIGHT), (0, 1), pivot=(0.5, 1)),
                {"type": "UI_MissionGoal_Item", "ProgressBarSlider": "ProgressBar", "Name": "Name"},
                children=[
                    label("Name", "", 34, rect((0, 48), (0, 1), (1, 1), pivot=(0.5, 1)), TEXT_DIM, "MiddleLeft"),
                    bar,
                ], active=False)


def reward_claimed_popup():
    return node("RewardClaimedUI", rect((640, 0), (0.5, 0.5)), image(PANEL, radius=40, raycast=False),
                {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": False},
                vertical(8, (40, 40, 32, 32)), FIT,
                {"type": "UIRewardClaimedPanel", "Background": ""},
                active=False)


def reward_claimed_line():
    container = node("Container", stretch(), {"type": "CanvasGroup", "Alpha": 1, "BlocksRaycasts": False}, children=[
        node("Icon", rect((120, 120), (0, 0.5), pivot=(0, 0.5)), image(raycast=False)),
        label("Text", "", 64, rect((400, 120), (1, 0.5), pivot=(1, 0.5)), TEXT, "MiddleLeft"),
    ])
    return node("RewardClaimedItem", rect((560, 140), (0, 1), pivot=(0.5, 1)),
                # Its icon is the image named "Icon" in the container (an "Icon" field names a sprite).
                {"type": "UIRewardClaimedItem", "Container": "Container", "Text": "Container/Text"},
                children=[container], active=False)


def reward_particle():
    return node("RewardParticle", rect((80, 80), (0.5, 0.5)), image(raycast=False),
                {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": False},
                {"type": "UIRewardParticleFX"}, active=False)


def missions_button():
    badge = node("Counter", rect((112, 60), (1, 1), pivot=(1, 1), pos=(16, 16)),
                 image(ACCENT, radius=30, raycast=False),
                 {"type": "CountNotifyUI", "CountText": "RootCanvas/MainUIButtons/MissionsButton/Counter/Text"},
                 children=[label("Text", "0/0", 36, stretch(), DARK_TEXT)])
    return node("MissionsButton", {"type": "RectTransform", "SizeDelta": [BAR_BUTTON, BAR_BUTTON]},
                {"type": "Image", "Sprite": "Button-Missions"}, {"type": "Button"},
                {"type": "CanvasGroup", "Alpha": 1},
                {"type": "UI_Missions_Button", "Type": "Missions",
                 "MissionCounter": "RootCanvas/MainUIButtons/MissionsButton/Counter"},
                children=[badge])


def wire_scene():
    path = CONTENT / "scenes" / "UI.json"
    scene = json.loads(path.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "RootCanvas")
    bar = next(c for c in canvas["children"] if c.get("name") == "MainUIButtons")
    buttons = [c for c in bar["children"] if c.get("name") != "MissionsButton"]
    at = next((i for i, c in enumerate(buttons) if c.get("name") == "StageSelectionButton"), len(buttons))
    buttons.insert(at, missions_button())
    bar["children"] = buttons
    bottom_bar.fit(bar)
    panels = next(c for c in canvas["children"] if c.get("name") == "PanelContainer")
    entry = {"template": {"asset": "templates/ui/MissionsPanel"}}
    if entry not in panels["children"]:
        panels["children"].append(entry)
    path.write_text(json.dumps(scene, indent=2) + "\n")
    return path


POOLED = {"UI_Mission_Item": "templates/ui/UI_Mission_Item", "UI_MissionGoal_Item": "templates/ui/UI_MissionGoal_Item",
          "RewardClaimedUI": "templates/ui/RewardClaimedUI", "RewardClaimedItemUI": "templates/ui/RewardClaimedItem",
          "RewardParticleUI": "templates/ui/RewardParticle"}


def wire_settings():
    """Adds the pooled templates to the project's one UI-templates object, leaving the rest as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    for slot, asset in POOLED.items():
        if f'"{slot}"' in text:
            continue
        entry = f'"{slot}": {{"asset": "{asset}"}}'
        assert '"UITemplates": {' in text
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/MissionsPanel", missions_panel()))
    print(save("ui/UI_Mission_Item", mission_row()))
    print(save("ui/UI_MissionGoal_Item", goal_row()))
    print(save("ui/RewardClaimedUI", reward_claimed_popup()))
    print(save("ui/RewardClaimedItem", reward_claimed_line()))
    print(save("ui/RewardParticle", reward_particle()))
    print(wire_scene())
    print(wire_settings())


if __name__ == "__main__":
    main()
