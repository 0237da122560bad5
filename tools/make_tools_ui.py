#!/usr/bin/env python3
"""Writes the tool rental's UI templates: the panel (content/templates/ui/ToolRentalPanel.json) with its
three tabs (the rental's upgrades, the tool shop and the tool storage, whose racks have tabs of their
own), the shop's offer row (ToolShopItemUI.json) and the storage's tool row (ToolStorageItemUI.json),
and adds the three to the project's UI templates.

An offer is bought by dragging it onto the shop's cart; a stored tool is scrapped by dragging it onto
its rack's trash can. Each rack view shows the storage container of its `ToolStorageContainerId`, which
matches a `ContainerId` of the stage's tool-rental asset (1 to RACKS).

    tools/make_tools_ui.py
"""

import json

from ui_kit import (ACCENT, BAD, CARD, CARD_LIGHT, CONTENT, GOOD, MIN_TOUCH, PANEL, TEXT, TEXT_DIM, image, label,
                    node, panel, rect, save, stretch, text_button)

RACKS = 9
BODY_WIDTH = 984
TAB_HEIGHT = 110
RACK_TAB_HEIGHT = 96
GAP = 20
TOOLBAR_HEIGHT = 104
TARGET_COLUMN = 250  # the cart's and the trash can's column on the right
LIST_WIDTH = BODY_WIDTH - TARGET_COLUMN - GAP
ROW_WIDTH = LIST_WIDTH - 16
OFFER_HEIGHT = 136
STORED_HEIGHT = 210
DARK_TEXT = "#1C2733FF"

PANEL_PATH = "Body/Pages"


def top_strip(height, top=0):
    """A full-width strip of the given height, `top` pixels below its parent's top edge."""
    return rect((0, height), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -top))


def tab(name, caption, on, group_path, tab_path, page_path, height=TAB_HEIGHT, caption_size=44):
    """A tab toggle of the group that shows its page while it is on; its accent underline is the
    toggle's checkmark."""
    return node(name, rect((0, height)), image(CARD_LIGHT, radius=24),
                {"type": "Toggle", "IsOn": on, "Group": group_path, "Checkmark": tab_path + "/Selected",
                 "TargetGraphic": tab_path,
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#D0D0D0FF", "DisabledColor": "#6A6A6AFF"}},
                {"type": "TabPageUI", "Page": page_path},
                children=[
                    node("Selected", rect((0, 10), (0, 0), (1, 0), pivot=(0.5, 0)), image(ACCENT, radius=5, raycast=False)),
                    label("Label", caption, caption_size, stretch(8, 8, 6, 6), TEXT),
                ])


def tab_strip(path, tabs, height, spacing):
    return node(path.rsplit("/", 1)[-1], top_strip(height),
                {"type": "HorizontalLayoutGroup", "Spacing": spacing, "ChildControlWidth": True,
                 "ChildControlHeight": True, "ChildForceExpandWidth": True, "ChildForceExpandHeight": True},
                {"type": "ToggleGroup", "AllowSwitchOff": False},
                children=tabs)


def scrolling_list(name, path, width, top, spacing):
    """A vertical list on the left of its page that scrolls when its rows outgrow it; rows go into
    <name>/Viewport/Content."""
    content = node("Content", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)),
                   {"type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": [8, 8, 8, 8],
                    "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": False,
                    "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), {"type": "RectMask2D"}, children=[content])
    return node(name, {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 1], "Pivot": [0, 1],
                       "SizeDelta": [width, -top], "AnchoredPosition": [0, -top]},
                image("#00000033", radius=24),
                {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                 "Content": f"{path}/{name}/Viewport/Content", "Viewport": f"{path}/{name}/Viewport"},
                children=[viewport])


def target_hint(name, hint, top):
    """The line over a drop target, readable while the target stays faint until a row is dragged."""
    return label(name, hint, 32, rect((TARGET_COLUMN, 90), (1, 1), pivot=(1, 1), pos=(0, -top)), TEXT_DIM, wrap=True)


def drop_target(name, caption, hint, color, top):
    """The cart or the trash can: a big square in the right column that a row is dragged onto."""
    return node(name, rect((TARGET_COLUMN - 10, TARGET_COLUMN - 10), (1, 1), pivot=(1, 1), pos=(0, -top)),
                image(color, radius=32), {"type": "DroppableTargetUI"},
                children=[
                    label("Caption", caption, 44, rect((0, 70), (0, 0.5), (1, 0.5), pos=(0, 30)), DARK_TEXT),
                    label("Hint", hint, 28, rect((0, 70), (0, 0.5), (1, 0.5), pos=(0, -40)), DARK_TEXT, wrap=True),
                ])


def shop_page():
    path = f"{PANEL_PATH}/Shop"
    toolbar = node("Toolbar", top_strip(TOOLBAR_HEIGHT), children=[
        label("Hint", "Drag a tool onto the cart to buy it", 34,
              rect((LIST_WIDTH, 90), (0, 0.5), pivot=(0, 0.5), pos=(8, 0)), TEXT_DIM, "MiddleLeft"),
        text_button("RefreshShopButton", "Refresh", rect((TARGET_COLUMN - 10, MIN_TOUCH + 8), (1, 0.5), pivot=(1, 0.5)),
                    caption_size=40),
    ])
    body_top = TOOLBAR_HEIGHT + GAP
    return node("Shop", stretch(0, 0, 0, TAB_HEIGHT + GAP),
                {"type": "ToolShopUI", "RefreshShopButton": f"{path}/Toolbar/RefreshShopButton",
                 "ShopItemContainer": f"{path}/Offers/Viewport/Content", "ShoppingCart": f"{path}/ShoppingCart"},
                children=[
                    toolbar,
                    scrolling_list("Offers", path, LIST_WIDTH, body_top, 12),
                    target_hint("CartHint", "Buy here", body_top + 100),
                    drop_target("ShoppingCart", "CART", "Drop to buy", GOOD, body_top + 200),
                ], active=False)


def rack_view(number):
    name = f"Rack{number}"
    path = f"{PANEL_PATH}/Storage/Views/{name}"
    header = node("Header", top_strip(90), children=[
        label("Title", f"Rack {number}", 42, rect((400, 80), (0, 0.5), pivot=(0, 0.5), pos=(8, 0)), TEXT, "MiddleLeft"),
        node("Counter", rect((150, 72), (1, 0.5), pivot=(1, 0.5), pos=(-(TARGET_COLUMN + GAP), 0)),
             image(ACCENT, radius=36, raycast=False),
             {"type": "CountNotifyUI", "CountText": f"{path}/Header/Counter/Text"},
             children=[label("Text", "0/0", 40, stretch(), DARK_TEXT)]),
    ])
    body_top = 90 + GAP
    return node(name, stretch(),
                {"type": "ToolStorageUI", "ToolStorageContainerId": number,
                 "ContainerTab": f"{PANEL_PATH}/Storage/Tabs/Rack{number}Tab",
                 "ToolStorageItemContainer": f"{path}/Tools/Viewport/Content",
                 "ContainerCountNotifyUI": f"{path}/Header/Counter",
                 "TrashCan": f"{path}/TrashCan"},
                children=[
                    header,
                    scrolling_list("Tools", path, LIST_WIDTH, body_top, 12),
                    target_hint("TrashHint", "Scrap here", body_top + 100),
                    drop_target("TrashCan", "TRASH", "Drop to scrap", BAD, body_top + 200),
                ], active=number == 1)


def storage_page():
    path = f"{PANEL_PATH}/Storage"
    tabs = [tab(f"Rack{n}Tab", str(n), n == 1, f"{path}/Tabs", f"{path}/Tabs/Rack{n}Tab",
                f"{path}/Views/Rack{n}", RACK_TAB_HEIGHT, 40) for n in range(1, RACKS + 1)]
    return node("Storage", stretch(0, 0, 0, TAB_HEIGHT + GAP), children=[
        tab_strip(f"{path}/Tabs", tabs, RACK_TAB_HEIGHT, 8),
        node("Views", stretch(0, 0, 0, RACK_TAB_HEIGHT + GAP), children=[rack_view(n) for n in range(1, RACKS + 1)]),
    ], active=False)


def tool_rental_panel():
    tabs = tab_strip("Body/Tabs", [
        tab("UpgradesTab", "Upgrades", True, "Body/Tabs", "Body/Tabs/UpgradesTab", f"{PANEL_PATH}/Upgrades"),
        tab("ShopTab", "Shop", False, "Body/Tabs", "Body/Tabs/ShopTab", f"{PANEL_PATH}/Shop"),
        tab("StorageTab", "Storage", False, "Body/Tabs", "Body/Tabs/StorageTab", f"{PANEL_PATH}/Storage"),
    ], TAB_HEIGHT, 24)
    pages = node("Pages", stretch(), children=[
        # Filled by the panel with the rental's upgrade panel.
        node("Upgrades", stretch(0, 0, 0, TAB_HEIGHT + GAP)),
        shop_page(),
        storage_page(),
    ])
    screen = {"type": "ToolRentalUI", "UpgradeContainer": f"{PANEL_PATH}/Upgrades", "ShopTab": "Body/Tabs/ShopTab"}
    root = panel("ToolRentalPanel", "ToolRental", "Tool Rental", [tabs, pages])
    # The panel's own component reads the ManageUI fields; it replaces the plain ManageUI.
    components = root["components"]
    manage = next(c for c in components if c["type"] == "ManageUI")
    screen.update({k: v for k, v in manage.items() if k != "type"})
    components[components.index(manage)] = screen
    return root


def icon_box(size, left):
    return node("IconBox", rect((size, size), (0, 0.5), pivot=(0, 0.5), pos=(left, 0)), image(CARD_LIGHT, radius=20,
                                                                                               raycast=False),
                children=[node("Icon", stretch(10, 10, 10, 10), image("#FFFFFFFF", raycast=False))])


def offer_row():
    text_left = 24 + 104 + 20
    return node("ToolShopItemUI", rect((ROW_WIDTH, OFFER_HEIGHT), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                {"type": "LayoutElement", "PreferredHeight": OFFER_HEIGHT},
                {"type": "ToolShopItemUI", "Icon": "IconBox/Icon", "ToolGrade": "ToolGrade",
                 "ToolName": "ToolName", "Price": "Price"},
                children=[
                    icon_box(104, 24),
                    label("ToolName", "", 42, rect((330, 60), (0, 1), pivot=(0, 1), pos=(text_left, -14)), TEXT,
                          "MiddleLeft"),
                    label("ToolGrade", "", 34, rect((330, 48), (0, 0), pivot=(0, 0), pos=(text_left, 14)), TEXT_DIM,
                          "MiddleLeft"),
                    label("Price", "", 44, rect((200, 80), (1, 0.5), pivot=(1, 0.5), pos=(-24, 0)), ACCENT,
                          "MiddleRight"),
                ], active=False)


def bar(name, caption, y, fill_color):
    """A read-only bar from 0 to 1 with its name on the left; the bar's disabled colour tints its fill."""
    return node(name, rect((300, 22), (0, 1), pivot=(0, 1), pos=(270, y)),
                {"type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 1,
                 "FillRect": f"{name}/Fill", "TargetGraphic": f"{name}/Fill",
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#FFFFFFFF", "DisabledColor": "#FFFFFFFF"}},
                children=[
                    node("Track", stretch(), image("#FFFFFF1F", radius=11, raycast=False)),
                    node("Fill", rect((0, 0), (0, 0), (1, 1)), image(fill_color, radius=11, raycast=False)),
                    label("Caption", caption, 26, rect((110, 34), (0, 0.5), pivot=(1, 0.5), pos=(-12, 0)), TEXT_DIM,
                          "MiddleRight"),
                ])


def stored_row():
    text_left = 24 + 104 + 20
    return node("ToolStorageItemUI", rect((ROW_WIDTH, STORED_HEIGHT), (0, 1), pivot=(0.5, 1)), image(CARD, radius=24),
                {"type": "LayoutElement", "PreferredHeight": STORED_HEIGHT},
                {"type": "ToolStorageItemUI", "ToolGrade": "ToolGrade", "ToolName": "ToolName",
                 "ToolRentalPrice": "ToolRentalPrice", "Icon": "IconBox/Icon", "HealthBar": "HealthBar",
                 "BoostBar": "BoostBar"},
                children=[
                    icon_box(104, 24),
                    label("ToolName", "", 40, rect((300, 56), (0, 1), pivot=(0, 1), pos=(text_left, -12)), TEXT,
                          "MiddleLeft"),
                    label("ToolGrade", "", 32, rect((150, 48), (1, 1), pivot=(1, 1), pos=(-24, -16)), TEXT_DIM,
                          "MiddleRight"),
                    bar("HealthBar", "Health", -84, "#FFFFFFFF"),
                    bar("BoostBar", "Boost", -124, ACCENT),
                    label("ToolRentalPrice", "", 30, rect((420, 44), (0, 0), pivot=(0, 0), pos=(text_left, 14)), TEXT,
                          "MiddleLeft"),
                ], active=False)


def wire_settings():
    """Adds the three templates to the project's UI templates, leaving the rest of the file as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    # Inserted at the head of the object in reverse, so they read in this order.
    for slot in ("ToolStorageItemUI", "ToolShopItemUI", "ToolRentalUI"):
        if f'"{slot}"' in text:
            continue
        asset = {"ToolRentalUI": "ToolRentalPanel"}.get(slot, slot)
        entry = f'"{slot}": {{"asset": "templates/ui/{asset}"}}'
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/ToolRentalPanel", tool_rental_panel()))
    print(save("ui/ToolShopItemUI", offer_row()))
    print(save("ui/ToolStorageItemUI", stored_row()))
    print(wire_settings())


if __name__ == "__main__":
    main()
