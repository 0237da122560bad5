#!/usr/bin/env python3
"""Writes the tutorial: the overlay's UI template, the first stage's tutorial asset with its forty
sequences, their dialog texts in the en-US table, and the entries that wire them in (the project's UI
templates and the stage's asset set).

The overlay is a full-screen panel: four dimmed blocks leave a hole over the control or world area the
step wants tapped (the blocks catch every other touch), a frame marks the hole, the pointing hand
pulses over it, the presenter's bubble holds the dialog with its tap hint, and a screen-wide clear
button continues a dialog.

    tools/make_tutorial_ui.py
"""

import json

from ui_kit import ACCENT, CARD, CONTENT, PANEL, TEXT, TEXT_DIM, button, image, label, node, rect, save, stretch

DIM = "#05080CB8"
DIALOG_WIDTH = 1040
DIALOG_HEIGHT = 300
AVATAR = 200

# Play order: step name, dialog text, and the upgrade the step points at (tile steps) or buys.
STEPS = [
    ("Tutorial_Intro", "Welcome to your very own junkyard! I'm Dee, and I'll show you how the business runs.", None),
    ("Tutorial_OldCarDialog", "Word is an old farmer wants rid of a car that's been sitting in his barn for years. Let's fetch it!", None),
    ("Tutorial_BarnFind", "Here comes the truck with the barn find. Free cars are the best cars!", None),
    ("Tutorial_BarnFindPresentDialog", "Hang on while it pulls in...", None),
    ("Tutorial_SelectBarnFind", "The barn find is here. Tap the barn-find button to look at it.", None),
    ("Tutorial_AcceptBarnFind", "It costs us nothing. Tap ACCEPT to tow it into the yard.", None),
    ("Tutorial_DiscussBarnFind", "There it is, in the yard. Customers will come and pull parts off it, and pay us for every one.", None),
    ("Tutorial_DiscussAdvertising", "But first people need to know we're open. Tap the advertising board.", None),
    ("Tutorial_SelectNewspaper", "An ad in the newspaper is cheap and works. Tap the newspaper.", "AdvertisingNewspaper"),
    ("Tutorial_UpgradeNewspaper", "Now buy it: tap the upgrade button.", "AdvertisingNewspaper"),
    ("Tutorial_WaitForCustomers", "Customers will start rolling in. Give them a little time.", None),
    ("Tutorial_StartGetMoreCars", "One car won't last long. Let's get the service area ready to bring in more.", None),
    ("Tutorial_ServiceAreaSelect", "Tap the service area.", None),
    ("Tutorial_ServiceAreaUpgrade", "Upgrade the service area so it can handle tow trucks and forklifts.", "ServiceArea"),
    ("Tutorial_TowTruckSelect", "The tow truck fetches the cars we buy. Tap the tow truck.", "TowTruck1"),
    ("Tutorial_TowTruckUpgrade", "Upgrade it so it drives faster.", "TowTruck1"),
    ("Tutorial_ForkliftSelect", "The forklift carries each car from the truck into the yard. Tap the forklift.", "Forklift1"),
    ("Tutorial_ForkliftUpgrade", "Upgrade the forklift too.", "Forklift1"),
    ("Tutorial_Marketplace", "Now let's buy a car. Tap the marketplace button.", None),
    ("Tutorial_MarketplaceTabSelect", "These are the cars for sale today.", None),
    ("Tutorial_MarketplaceRefresh", "Tap Refresh to see new offers.", None),
    ("Tutorial_MarketplaceSlow", "Hmm, the new offers take a while to load. Our office computer is ancient.", None),
    ("Tutorial_MarketplaceUpgradeTabSelect", "Our marketplace upgrades are right down here.", None),
    ("Tutorial_MarketplaceComputerSelect", "A better computer loads offers faster. Tap the computer.", "MarketplaceComputer"),
    ("Tutorial_MarketplaceComputerUpgrade", "Buy the upgrade.", "MarketplaceComputer"),
    ("Tutorial_MarketplaceMonitorSelect", "A bigger monitor shows more offers. Tap the monitor.", "MarketplaceMonitor"),
    ("Tutorial_MarketplaceMonitorUpgrade", "Buy that one too.", "MarketplaceMonitor"),
    ("Tutorial_MarketplaceTabSelectAgain", "Back to the offers.", None),
    ("Tutorial_MarketplaceSelectRefreshAgain", "Tap Refresh again.", None),
    ("Tutorial_MarketplaceSelectStillSlow", "Still a little slow, but much better than before.", None),
    ("Tutorial_MarketplaceLoadingCompleted", "All the offers are in. Cheap cars come first.", None),
    ("Tutorial_MarketplaceBuy", "Buy the first car on the list.", None),
    ("Tutorial_MarketplaceTowTruck", "Our tow truck is on its way to pick it up.", None),
    ("Tutorial_MarketplaceTowTruckWait", "It'll take a moment to get there and back.", None),
    ("Tutorial_MarketplaceMoveAround", "While you wait, drag to look around your junkyard.", None),
    ("Tutorial_MarketplaceTowTruckArrived", "The truck is back! Watch the forklift put the car in the yard.", None),
    ("Tutorial_YardStart", "The yard only holds so many cars. Let's make room for more.", None),
    ("Tutorial_YardUpgrade", "Tap the yard, then buy the upgrade.", "YardCapacity"),
    ("Tutorial_YardCompleted", "More cars, more parts, more money!", None),
    ("Tutorial_End", "That's all you need to know. The junkyard is yours. Good luck!", None),
]

UPGRADE_ASSETS = {
    "AdvertisingNewspaper": "stages/Stage1/Upgrades/Advertising/AdvertisingNewspaper",
    "ServiceArea": "stages/Stage1/Upgrades/ServiceArea/ServiceArea",
    "TowTruck1": "stages/Stage1/Upgrades/ServiceArea/TowTruck1",
    "Forklift1": "stages/Stage1/Upgrades/ServiceArea/Forklift1",
    "MarketplaceComputer": "stages/Stage1/Upgrades/Marketplace/MarketplaceComputer",
    "MarketplaceMonitor": "stages/Stage1/Upgrades/Marketplace/MarketplaceMonitor",
    "YardCapacity": "stages/Stage1/Upgrades/Yard/YardCapacity",
}

TUTORIAL_ASSET = "stages/Stage1/Tutorial"


def bottom_left(name, *components, children=None, active=True):
    """A block the overlay places itself, in pixels from the overlay's bottom-left corner."""
    return node(name, rect((0, 0), (0, 0), pivot=(0, 0)), *components, children=children, active=active)


def frame():
    bar = "#F2B33DFF"
    return bottom_left("SelectionFrame", children=[
        node("Top", rect((0, 8), (0, 1), (1, 1), pivot=(0.5, 1)), image(bar, raycast=False)),
        node("Bottom", rect((0, 8), (0, 0), (1, 0), pivot=(0.5, 0)), image(bar, raycast=False)),
        node("Left", rect((8, 0), (0, 0), (0, 1), pivot=(0, 0.5)), image(bar, raycast=False)),
        node("Right", rect((8, 0), (1, 0), (1, 1), pivot=(1, 0.5)), image(bar, raycast=False)),
    ], active=False)


def hand():
    """The pointer: its pivot is the point it points at, the rings around it pulse with it."""
    return node("Hand", rect((150, 150), (0, 0), pivot=(0.5, 0.5)), {"type": "CanvasGroup", "Alpha": 0,
                                                                       "BlocksRaycasts": False},
                children=[
                    node("Halo", rect((150, 150)), image("#F2B33D66", radius=75, raycast=False)),
                    node("Ring", rect((96, 96)), image(ACCENT, radius=48, raycast=False)),
                    node("Dot", rect((44, 44)), image(TEXT, radius=22, raycast=False)),
                    node("Finger", rect((40, 120), (0.5, 0.5), pivot=(0.5, 1), pos=(48, -40)),
                         image(TEXT, radius=20, raycast=False)),
                ], active=False)


def dialog():
    bubble = node("ChatBubble", rect((DIALOG_WIDTH - AVATAR - 24, DIALOG_HEIGHT), (1, 0.5), pivot=(1, 0.5)),
                  image(PANEL, radius=40, raycast=False), children=[
                      label("TutorialText", ". . .", 44, stretch(36, 36, 76, 28), TEXT, "UpperLeft", wrap=True),
                      label("TapText", "Tap to continue", 36, rect((0, 60), (0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 16)),
                            ACCENT),
                  ])
    girl = node("Girl", rect((AVATAR, AVATAR), (0, 0.5), pivot=(0, 0.5)), image(CARD, radius=AVATAR // 2, raycast=False),
                children=[
                    node("Face", rect((AVATAR - 40, AVATAR - 40)), image("#E8B48CFF", radius=(AVATAR - 40) // 2, raycast=False)),
                    node("Hair", rect((AVATAR - 40, 60), (0.5, 1), pivot=(0.5, 1), pos=(0, -18)),
                         image("#7A3E1EFF", radius=30, raycast=False)),
                    label("Name", "Dee", 34, rect((AVATAR, 48), (0.5, 0), pivot=(0.5, 1), pos=(0, -4)), TEXT_DIM),
                ])
    # Under the top bar; the overlay moves it to the bottom when the step's target is high up.
    return node("Dialog", rect((DIALOG_WIDTH, DIALOG_HEIGHT), (0.5, 1), pivot=(0.5, 1), pos=(0, -262)),
                children=[girl, bubble])


def tutorial_panel():
    background = node("Background", stretch(), {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": True}, children=[
        bottom_left("MaskBottom", image(DIM)),
        bottom_left("MaskTop", image(DIM)),
        bottom_left("MaskLeft", image(DIM)),
        bottom_left("MaskRight", image(DIM)),
    ], active=False)
    skip = node("SkipTutorialButton", stretch(), image("#00000000"), button(), active=False)
    screen = {"type": "UI_Tutorial_Panel",
              "BackgroundCanvasGroup": "Background",
              "SelectionFrame": "SelectionFrame",
              "Hand": "Hand",
              "Girl": "Dialog/Girl",
              "ChatBubble": "Dialog/ChatBubble",
              "TutorialText": "Dialog/ChatBubble/TutorialText",
              "TapText": "Dialog/ChatBubble/TapText",
              "SkipTutorialButton": "SkipTutorialButton",
              "MaskTop": "Background/MaskTop",
              "MaskBottom": "Background/MaskBottom",
              "MaskLeft": "Background/MaskLeft",
              "MaskRight": "Background/MaskRight",
              "Dialog": "Dialog"}
    return node("TutorialPanel", stretch(), screen, children=[background, frame(), dialog(), skip, hand()])


def tutorial_asset():
    """The sequences from the last step to the first: the script takes them from the end."""
    sequences = []
    for name, _text, upgrade in reversed(STEPS):
        sequence = {"Name": name, "SecondsBeforeSequenceEnd": 0, "Upgrades": []}
        if upgrade is not None:
            sequence["Upgrades"].append({"Upgrade": {"asset": UPGRADE_ASSETS[upgrade]}, "RequiredLevel": 0})
        sequences.append(sequence)
    path = CONTENT / (TUTORIAL_ASSET + ".json")
    path.write_text(json.dumps({"type": "TutorialSO", "Sequences": sequences}, indent=2) + "\n")
    return path


def wire_texts():
    path = CONTENT / "Locales" / "en-US.json"
    table = json.loads(path.read_text())
    for name, text, _upgrade in STEPS:
        table["Tutorial.Intro." + name] = text
    path.write_text(json.dumps(dict(sorted(table.items())), indent=2, ensure_ascii=False) + "\n")
    return path


def wire_stage():
    path = CONTENT / "stages" / "Stage1" / "StageAssets.json"
    assets = json.loads(path.read_text())
    assets["Tutorial"] = {"asset": TUTORIAL_ASSET}
    path.write_text(json.dumps(assets, indent=2) + "\n")
    return path


def wire_settings():
    """Adds the overlay's template to the project's UI templates, leaving the rest of the file as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    if '"UI_Tutorial_Panel"' in text:
        return path
    entry = '"UI_Tutorial_Panel": {"asset": "templates/ui/UI_Tutorial_Panel"}'
    text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/UI_Tutorial_Panel", tutorial_panel()))
    print(tutorial_asset())
    print(wire_texts())
    print(wire_stage())
    print(wire_settings())


if __name__ == "__main__":
    main()
