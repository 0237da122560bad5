#!/usr/bin/env python3
"""Writes the UI templates of the barn-find panel and the vehicle detail panel with its part row:
content/templates/ui/BarnFindPanel.json, JunkVehiclePanel.json and JunkVehiclePartUI.json.

The barn-find panel has two tabs: the waiting offer (its vehicle, what its parts are worth, accept and
decline) and the barn-find upgrades, whose "Body/Upgrades" container the UI start-up fills. The vehicle
panel lists one row per part under "Body/Parts/Viewport/Container"; its two arrows step along the yard.

    tools/make_barnfind_vehicle_ui.py
"""

from ui_kit import (ACCENT, BAD, CARD, CARD_LIGHT, DISABLED, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, button, image,
                    label, node, panel, rect, save, stretch, text, text_button)

TAB_HEIGHT = 110
ROW_HEIGHT = 180
CONDITIONS = [("Condition-Scrap", 0), ("Condition-Poor", 1), ("Condition-Good", 2),
              ("Condition-Excellent", 3), ("Condition-New", 4)]


def top_strip(height, top=0):
    """A full-width strip of the given height, `top` pixels below its parent's top edge."""
    return rect((0, height), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -top))


def tab(name, caption, on, group_path, tab_path):
    """A tab toggle of the group; its accent underline is the toggle's checkmark, shown while it is on."""
    return node(name, rect((0, TAB_HEIGHT)), image(CARD_LIGHT, radius=24),
                {"type": "Toggle", "IsOn": on, "Group": group_path, "Checkmark": tab_path + "/Selected",
                 "TargetGraphic": tab_path,
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#D0D0D0FF",
                            "DisabledColor": "#6A6A6AFF"}},
                children=[
                    node("Selected", rect((0, 10), (0, 0), (1, 0), pivot=(0.5, 0)), image(ACCENT, radius=5, raycast=False)),
                    label("Label", caption, 46, stretch(12, 12, 6, 6), TEXT),
                ])


def barn_find_panel():
    tabs = node("Tabs", top_strip(TAB_HEIGHT),
                {"type": "HorizontalLayoutGroup", "Spacing": 24, "ChildControlWidth": True,
                 "ChildControlHeight": True, "ChildForceExpandWidth": True, "ChildForceExpandHeight": True},
                {"type": "ToggleGroup", "AllowSwitchOff": False},
                children=[
                    tab("NewOfferTab", "New Offer", False, "Body/Tabs", "Body/Tabs/NewOfferTab"),
                    tab("UpgradesTab", "Upgrades", True, "Body/Tabs", "Body/Tabs/UpgradesTab"),
                ])
    offer = node("Offer", stretch(0, 0, 0, TAB_HEIGHT + 32), children=[
        node("Card", stretch(0, 0, 0, 0), image(CARD, radius=32)),
        label("Heading", "A barn find has arrived", 44, top_strip(80, 60), TEXT_DIM),
        label("VehicleNameText", "", 76, top_strip(120, 170), TEXT),
        label("PriceText", "", 52, top_strip(90, 320), ACCENT),
        label("Note", "Free to tow into your yard", 40, top_strip(70, 440), TEXT_DIM),
        text_button("AcceptButton", "ACCEPT", rect((400, 140), (0.5, 0), pivot=(0.5, 0), pos=(0, 240)),
                    color=GOOD, caption_size=52),
        text_button("RejectButton", "DECLINE", rect((400, 120), (0.5, 0), pivot=(0.5, 0), pos=(0, 80)),
                    color=CARD_LIGHT, caption_size=44, caption_color=TEXT),
    ], active=False)
    upgrades = node("Upgrades", stretch(0, 0, 0, TAB_HEIGHT + 32))
    root = panel("BarnFindPanel", "BarnFind", "Barn Find", [tabs, offer, upgrades])
    root["components"].append({
        "type": "BarnFindUI",
        "NewOfferTab": "Body/Tabs/NewOfferTab",
        "UpgradesTab": "Body/Tabs/UpgradesTab",
        "AcceptButton": "Body/Offer/AcceptButton",
        "RejectButton": "Body/Offer/RejectButton",
        "PriceText": "Body/Offer/PriceText",
        "VehicleNameText": "Body/Offer/VehicleNameText",
        "CloseButton": "Header/CloseButton",
        "NewOfferPage": "Body/Offer",
        "UpgradesPage": "Body/Upgrades",
    })
    return root


def arrow(name, caption, anchor_x):
    return text_button(name, caption, rect((150, 100), (anchor_x, 0.5), pivot=(anchor_x, 0.5)),
                       color=CARD_LIGHT, caption_size=56, caption_color=TEXT)


def vehicle_panel():
    nav = node("Browse", top_strip(100), children=[
        arrow("Left", "<", 0),
        label("Hint", "Parts on this vehicle", 40, stretch(170, 170, 0, 0), TEXT_DIM),
        arrow("Right", ">", 1),
    ])
    container = node("Container", top_strip(0),
                     {"type": "VerticalLayoutGroup", "Padding": [0, 0, 0, 16], "Spacing": 16,
                      "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": True,
                      "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                     {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    parts = node("Parts", stretch(0, 0, 0, 124),
                 {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                  "Content": "Body/Parts/Viewport/Container", "Viewport": "Body/Parts/Viewport"},
                 children=[node("Viewport", stretch(), image("#00000001", raycast=True), {"type": "RectMask2D"},
                                children=[container])])
    root = panel("JunkVehiclePanel", "JunkVehicle", "", [nav, parts])
    manage = root["components"][1]
    assert manage["type"] == "ManageUI"
    manage["type"] = "JunkVehicleDetailUI"
    manage.update({"Container": "Body/Parts/Viewport/Container", "VehicleName": "Header/Title",
                   "Left": "Body/Browse/Left", "Right": "Body/Browse/Right"})
    return root


def part_row():
    """Name on top; condition, and the price or who is taking the part off, below; the button right."""
    icon = node("Icon", rect((140, 140), (0, 0.5), pivot=(0, 0.5), pos=(20, 0)), image("#FFFFFFFF", raycast=False))
    name = label("PartNameText", "", 42, rect((574, 60), (0, 1), pivot=(0, 1), pos=(180, -20)), TEXT, "MiddleLeft")
    condition = node("Condition", rect((300, 44), (0, 0), pivot=(0, 0), pos=(180, 22)), children=[
        label("Label", "Condition", 32, rect((160, 44), (0, 0.5), pivot=(0, 0.5)), TEXT_DIM, "MiddleLeft"),
        node("Icon", rect((110, 44), (0, 0.5), pivot=(0, 0.5), pos=(165, 0)), image("#FFFFFFFF", raycast=False),
             {"type": "PartConditionUI", "ConditionImage": "Condition/Icon",
              "Conditions": [{"Icon": icon_name, "Condition": number} for icon_name, number in CONDITIONS]}),
    ])
    price = label("PriceText", "", 46, rect((240, 56), (1, 0), pivot=(1, 0), pos=(-230, 16)), ACCENT, "MiddleRight")
    progress = node("ProgressBar", rect((270, 30), (1, 0), pivot=(1, 0), pos=(-230, 26)),
                    image(DISABLED, radius=15, raycast=False),
                    {"type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 0,
                     "FillRect": "ProgressBar/Fill"},
                    children=[
                        node("Fill", stretch(), image(GOOD, radius=15, raycast=False)),
                        label("Label", "", 26, rect((340, 34), (1, 1), pivot=(1, 0), pos=(0, 6)), TEXT,
                              "MiddleRight"),
                    ], active=False)
    reserve = text_button("Button", "RESERVE", rect((190, MIN_TOUCH + 12), (1, 0.5), pivot=(1, 0.5), pos=(-20, 0)),
                          caption_size=36)
    return node("JunkVehiclePartUI", rect((984, ROW_HEIGHT), (0, 1), pivot=(0.5, 1)), image(CARD, radius=28),
                {"type": "LayoutElement", "PreferredHeight": ROW_HEIGHT},
                {"type": "JunkVehiclePartUI", "ProgressBar": "ProgressBar", "ProgressBarLabel": "ProgressBar/Label",
                 "Button": "Button", "Condition": "Condition/Icon", "Icon": "Icon",
                 "PartNameText": "PartNameText", "PriceText": "PriceText"},
                children=[icon, name, condition, price, progress, reserve], active=False)


def main():
    print(save("ui/BarnFindPanel", barn_find_panel()))
    print(save("ui/JunkVehiclePanel", vehicle_panel()))
    print(save("ui/JunkVehiclePartUI", part_row()))


if __name__ == "__main__":
    main()
