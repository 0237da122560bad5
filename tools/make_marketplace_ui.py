#!/usr/bin/env python3
"""Writes the marketplace's UI templates: the panel (sort selector, refresh button, tow-truck badge, the
scrolling list of offers, the pickup queue and the marketplace's upgrades at the bottom) and its two
pooled rows, an offer and a pickup.

    tools/make_marketplace_ui.py
"""

from ui_kit import (ACCENT, BAD, CARD, CARD_LIGHT, DISABLED, GOOD, MIN_TOUCH, PANEL, TEXT, TEXT_DIM, button,
                    image, label, node, panel, rect, save, stretch, text, text_button)

# The sort selector's options, by the screen's order numbers: 0 and 2 both sort by price.
SORT_OPTIONS = ["Price", "Year", "Cost"]

BODY_WIDTH = 984  # the panel's body: 1080 less the panel's and the body's margins
ROW_WIDTH = BODY_WIDTH - 16
TOOLBAR_HEIGHT = 104
OFFERS_HEIGHT = 540  # three offers and the edge of the next
PICKUP_TITLE_HEIGHT = 52
PICKUPS_HEIGHT = 164  # one pickup and the edge of the next
GAP = 12

DARK_TEXT = "#1C2733FF"


def top_block(name, y, height, *components, children=None, active=True):
    """A full-width block of the body whose top edge is `y` pixels below the body's top."""
    return node(name, rect((0, height), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -y)), *components,
                children=children, active=active)


def scrolling_list(name, y, height, spacing):
    """A vertical list that scrolls when its rows outgrow it; rows go into <name>/Viewport/Content."""
    content = node("Content", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)),
                   {"type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": [8, 8, 0, 0],
                    "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": False,
                    "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, children=[content])
    return top_block(name, y, height, image("#00000000"),
                     {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                      "Content": f"Body/{name}/Viewport/Content", "Viewport": f"Body/{name}/Viewport"},
                     children=[viewport])


def sort_selector():
    """The dropdown of the toolbar; its open list is a separate object drawn over the lists."""
    return node("OrderDropdown", rect((400, MIN_TOUCH + 8), (0, 0.5), pivot=(0, 0.5)), image(CARD_LIGHT, radius=24),
                {"type": "Dropdown", "Options": SORT_OPTIONS, "Value": 0, "RaiseOnReselect": True,
                 "CaptionText": "Body/Toolbar/OrderDropdown/Label", "List": "Body/SortOptions",
                 "Items": [f"Body/SortOptions/Option{i}" for i in range(len(SORT_OPTIONS))],
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#D0D0D0FF", "DisabledColor": "#808080FF"}},
                children=[
                    label("Prefix", "Sort by", 34, rect((150, 80), (0, 0.5), pivot=(0, 0.5), pos=(24, 0)),
                          TEXT_DIM, "MiddleLeft"),
                    label("Label", SORT_OPTIONS[0], 42, rect((200, 80), (0, 0.5), pivot=(0, 0.5), pos=(170, 0)),
                          TEXT, "MiddleLeft"),
                    label("Arrow", "v", 34, rect((40, 80), (1, 0.5), pivot=(1, 0.5), pos=(-20, 0)), TEXT_DIM),
                ])


def sort_options():
    """The open list of the sort selector, just below it; hidden until the selector is tapped."""
    height = MIN_TOUCH + 8
    items = [text_button(f"Option{i}", caption, rect((368, height), (0, 1), pivot=(0, 1), pos=(16, -16 - i * (height + 8))),
                         color=CARD_LIGHT, caption_color=TEXT, caption_size=40)
             for i, caption in enumerate(SORT_OPTIONS)]
    total = 32 + len(SORT_OPTIONS) * height + (len(SORT_OPTIONS) - 1) * 8
    return node("SortOptions", rect((400, total), (0, 1), pivot=(0, 1), pos=(0, -TOOLBAR_HEIGHT - 4)),
                image(PANEL, radius=24), children=items)


def toolbar():
    badge = node("Counter", rect((130, 72), (1, 0.5), pivot=(1, 0.5)), image(ACCENT, radius=36, raycast=False),
                 {"type": "CountNotifyUI", "CountText": "Body/Toolbar/TowTrucks/Counter/Text"},
                 children=[label("Text", "0/0", 40, stretch(), DARK_TEXT)])
    trucks = node("TowTrucks", rect((320, 96), (1, 0.5), pivot=(1, 0.5)), children=[
        label("Caption", "Tow trucks", 32, rect((180, 80), (0, 0.5), pivot=(0, 0.5)), TEXT_DIM, "MiddleRight"),
        badge,
    ])
    refresh = text_button("RefreshButton", "Refresh",
                          rect((230, MIN_TOUCH + 8), (0, 0.5), pivot=(0, 0.5), pos=(420, 0)), caption_size=40)
    return top_block("Toolbar", 0, TOOLBAR_HEIGHT, children=[sort_selector(), refresh, trucks])


def marketplace_panel():
    offers_y = TOOLBAR_HEIGHT + GAP
    pickup_title_y = offers_y + OFFERS_HEIGHT + GAP
    pickups_y = pickup_title_y + PICKUP_TITLE_HEIGHT
    upgrades_y = pickups_y + PICKUPS_HEIGHT + GAP
    body = [
        toolbar(),
        scrolling_list("Offers", offers_y, OFFERS_HEIGHT, 16),
        top_block("PickupTitle", pickup_title_y, PICKUP_TITLE_HEIGHT, children=[
            label("Text", "Pickups", 40, stretch(8, 0, 0, 0), TEXT, "MiddleLeft"),
        ]),
        scrolling_list("Pickups", pickups_y, PICKUPS_HEIGHT, 12),
        # Filled by the UI start-up with the marketplace's upgrade panel.
        node("Upgrades", stretch(0, 0, 0, upgrades_y)),
        # Last, so the open list is drawn over the rows.
        sort_options(),
    ]
    screen = {"type": "MarketplaceUI",
              "BuyListContainer": "Body/Offers/Viewport/Content",
              "PickupQueueContainer": "Body/Pickups/Viewport/Content",
              "OrderDropdown": "Body/Toolbar/OrderDropdown",
              "RefreshButton": "Body/Toolbar/RefreshButton",
              "Counter": "Body/Toolbar/TowTrucks/Counter"}
    return panel("MarketplacePanel", "Marketplace", "Marketplace", body, extra_components=[screen])


def range_bar(name, y):
    """A condition or bargain bar: the value (coloured by the row) over its uncertainty range, with
    its name to the left."""
    return node(name, rect((440, 26), (0, 1), pivot=(0, 1), pos=(210, y)),
                {"type": "RangeSliderComponent", "FillRect": f"{name}/Fill", "HandleRect": f"{name}/Range",
                 "Label": f"{name}/Label"},
                children=[
                    node("Track", stretch(), image("#FFFFFF1F", radius=13, raycast=False)),
                    node("Range", rect((0, 0), (0, 0), (0.5, 1)), image("#FFFFFF59", radius=13, raycast=False)),
                    node("Fill", rect((0, 0), (0, 0), (0.3, 1)), image("#FFFFFFFF", radius=13, raycast=False)),
                    label("Label", "", 30, rect((180, 40), (0, 0.5), pivot=(1, 0.5), pos=(-16, 0)), TEXT_DIM,
                          "MiddleRight"),
                ])


def spinner():
    dots = [node(f"Dot{i}", rect((16, 16)), image(TEXT, radius=8, raycast=False)) for i in range(9)]
    return node("Spinner", rect((72, 72), (0.5, 0.5), pos=(160, -12)), {"type": "SpinnerComponent", "Speed": 1},
                children=dots)


def junk_buy_row():
    return node("JunkBuyUI", rect((ROW_WIDTH, 160), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                {"type": "JunkBuyUI", "Spinner": "Spinner", "BuyButton": "BuyButton",
                 "BuyButtonText": "BuyButton/Label", "CarName": "CarName", "BargainSlider": "BargainSlider",
                 "ConditionSlider": "ConditionSlider"},
                children=[
                    label("CarName", "", 42, rect((640, 60), (0, 1), pivot=(0, 1), pos=(24, -14)), TEXT, "MiddleLeft"),
                    range_bar("ConditionSlider", -86),
                    range_bar("BargainSlider", -122),
                    text_button("BuyButton", "", rect((250, MIN_TOUCH + 8), (1, 0.5), pivot=(1, 0.5), pos=(-24, 0)),
                                color=GOOD, caption_size=44, caption_color=DARK_TEXT),
                    spinner(),
                ], active=False)


def junk_pickup_row():
    progress = node("PickupProgress", rect((640, 18), (0, 1), pivot=(0, 1), pos=(24, -112)),
                    {"type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 0,
                     "FillRect": "PickupProgress/Fill"},
                    children=[
                        node("Track", stretch(), image("#FFFFFF1F", radius=9, raycast=False)),
                        node("Fill", rect((0, 0), (0, 0), (0, 1)), image(ACCENT, radius=9, raycast=False)),
                    ])
    cancel = node("CancelButton", rect((220, MIN_TOUCH + 8), (1, 0.5), pivot=(1, 0.5), pos=(-24, 0)),
                  image(BAD, radius=24), button(None, "#FFFFFFFF", "#D0D0D0FF", "#6A6A6AFF"),
                  children=[label("Label", "Cancel", 40, stretch(12, 12, 6, 6), TEXT)])
    return node("JunkPickupUI", rect((ROW_WIDTH, 148), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                {"type": "JunkPickupUI", "TowTruckName": "TowTruckName", "CarName": "CarName",
                 "CancelButton": "CancelButton", "PickupProgress": "PickupProgress"},
                children=[
                    label("CarName", "", 40, rect((640, 56), (0, 1), pivot=(0, 1), pos=(24, -10)), TEXT, "MiddleLeft"),
                    label("TowTruckName", "", 30, rect((640, 40), (0, 1), pivot=(0, 1), pos=(24, -64)), TEXT_DIM,
                          "MiddleLeft"),
                    progress,
                    cancel,
                ], active=False)


def main():
    print(save("ui/MarketplacePanel", marketplace_panel()))
    print(save("ui/JunkBuyUI", junk_buy_row()))
    print(save("ui/JunkPickupUI", junk_pickup_row()))


if __name__ == "__main__":
    main()
