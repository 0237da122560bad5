#!/usr/bin/env python3
"""Writes the parts department's UI templates: the panel and its two pooled rows, a part of the picking
queue and a stored part, and adds the three to the project's UI templates.

The panel has three tabs: the department's upgrades (the "Body/Upgrades" container its screen fills),
the picking queue (its counter and its list of parts being taken off) and the storage, which has one
numbered tab per storage container of the department (content/stages/Stage1/Upgrades/PartsShop/
PartsDepartment_.json, "Containers") with that container's counter, its list of parts and the trash
can the parts are dragged onto.

    tools/make_parts_ui.py
"""

import json

from ui_kit import (ACCENT, BAD, CARD, CARD_LIGHT, CONTENT, DISABLED, GOOD, MIN_TOUCH, PANEL, TEXT, TEXT_DIM,
                    button, image, label, node, panel, rect, save, stretch, text_button)

BODY_WIDTH = 984
TAB_HEIGHT = 110
SHELF_TAB_HEIGHT = 96
GAP = 24
QUEUE_ROW_HEIGHT = 176
STORAGE_ROW_HEIGHT = 140
TRASH_SIZE = (360, 150)
DARK_TEXT = "#1C2733FF"
CONDITIONS = [("Condition-Scrap", 0), ("Condition-Poor", 1), ("Condition-Good", 2),
              ("Condition-Excellent", 3), ("Condition-New", 4)]


def container_ids():
    department = json.loads((CONTENT / "stages/Stage1/Upgrades/PartsShop/PartsDepartment_.json").read_text())
    return [c["ContainerId"] for c in department["Containers"]]


def top_strip(height, top=0):
    """A full-width strip of the given height, `top` pixels below its parent's top edge."""
    return rect((0, height), (0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -top))


def tab(name, caption, on, group_path, tab_path, page_path, height=TAB_HEIGHT, caption_size=44):
    """A tab toggle of the group that shows its page while it is on; its accent underline is the
    toggle's checkmark."""
    return node(name, rect((0, height)), image(CARD_LIGHT, radius=24),
                {"type": "Toggle", "IsOn": on, "Group": group_path, "Checkmark": tab_path + "/Selected",
                 "TargetGraphic": tab_path,
                 "Colors": {"NormalColor": "#FFFFFFFF", "PressedColor": "#D0D0D0FF",
                            "DisabledColor": "#5A5A5AFF"}},
                {"type": "TabPageUI", "Page": page_path},
                children=[
                    node("Selected", rect((0, 10), (0, 0), (1, 0), pivot=(0.5, 0)), image(ACCENT, radius=5, raycast=False)),
                    label("Label", caption, caption_size, stretch(8, 8, 6, 6), TEXT),
                ])


def tab_strip(name, height, tabs, top=0):
    return node(name, top_strip(height, top),
                {"type": "HorizontalLayoutGroup", "Spacing": 16, "ChildControlWidth": True,
                 "ChildControlHeight": True, "ChildForceExpandWidth": True, "ChildForceExpandHeight": True},
                {"type": "ToggleGroup", "AllowSwitchOff": False},
                children=tabs)


def scrolling_list(name, path, top, bottom, spacing):
    """A vertical list that scrolls when its rows outgrow it; rows go into <path>/Viewport/Content."""
    content = node("Content", rect((0, 0), (0, 1), (1, 1), pivot=(0.5, 1)),
                   {"type": "VerticalLayoutGroup", "Spacing": spacing, "Padding": [8, 8, 8, 8],
                    "ChildAlignment": "UpperCenter", "ChildControlWidth": True, "ChildControlHeight": True,
                    "ChildForceExpandWidth": True, "ChildForceExpandHeight": False},
                   {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    viewport = node("Viewport", stretch(), image("#00000001", raycast=True), {"type": "RectMask2D"},
                    children=[content])
    return node(name, stretch(0, 0, bottom, top),
                {"type": "ScrollRect", "Horizontal": False, "Vertical": True,
                 "Content": f"{path}/Viewport/Content", "Viewport": f"{path}/Viewport"},
                children=[viewport])


def badge(name, path, caption, width=420):
    """A caption with a "{done}/{of}" counter badge right of it."""
    return node(name, top_strip(90), children=[
        label("Caption", caption, 40, rect((width + 200, 80), (0, 0.5), pivot=(0, 0.5), pos=(8, 0)), TEXT_DIM,
              "MiddleLeft"),
        node("Counter", rect((170, 72), (1, 0.5), pivot=(1, 0.5), pos=(-8, 0)), image(ACCENT, radius=36, raycast=False),
             {"type": "CountNotifyUI", "CountText": f"{path}/{name}/Counter/Text"},
             children=[label("Text", "0/0", 40, stretch(), DARK_TEXT)]),
    ])


def queue_page():
    path = "Body/Queue"
    return node("Queue", stretch(0, 0, 0, TAB_HEIGHT + GAP),
                {"type": "PartPickerQueueUI", "QueueContainer": f"{path}/Parts/Viewport/Content",
                 "PartPickCounterUI": f"{path}/Header/Counter"},
                children=[
                    badge("Header", path, "Taking off"),
                    scrolling_list("Parts", f"{path}/Parts", 100, 0, 16),
                ], active=False)


def storage_view(container_id, path, tab_path):
    """One container's page: its counter, its parts and the trash can below them."""
    trash = node("TrashCan", rect(TRASH_SIZE, (0.5, 0), pivot=(0.5, 0), pos=(0, 24)), image(BAD, radius=32, raycast=False),
                 {"type": "DroppableTargetUI"},
                 children=[label("Label", "Drop to scrap", 40, stretch(16, 16, 8, 8), TEXT)])
    return node(f"Shelf{container_id}", stretch(0, 0, 0, SHELF_TAB_HEIGHT + GAP),
                {"type": "PartsStorageUI", "StorageContainerId": container_id, "ContainerTab": tab_path,
                 "StorageContainer": f"{path}/Parts/Viewport/Content",
                 "PartInventoryCountNotifyUI": f"{path}/Header/Counter", "TrashCan": f"{path}/TrashCan"},
                children=[
                    badge("Header", path, f"Shelf {container_id}"),
                    scrolling_list("Parts", f"{path}/Parts", 100, TRASH_SIZE[1] + 48, 12),
                    trash,
                ], active=container_id == container_ids()[0])


def storage_page():
    ids = container_ids()
    tabs, views = [], []
    for i, container_id in enumerate(ids):
        tab_path = f"Body/Storage/Shelves/Shelf{container_id}"
        view_path = f"Body/Storage/Shelf{container_id}"
        tabs.append(tab(f"Shelf{container_id}", str(container_id), i == 0, "Body/Storage/Shelves", tab_path,
                        view_path, SHELF_TAB_HEIGHT, 40))
        views.append(storage_view(container_id, view_path, tab_path))
    return node("Storage", stretch(0, 0, 0, TAB_HEIGHT + GAP),
                children=[tab_strip("Shelves", SHELF_TAB_HEIGHT, tabs), *views], active=False)


def parts_shop_panel():
    tabs = tab_strip("Tabs", TAB_HEIGHT, [
        tab("UpgradesTab", "Upgrades", True, "Body/Tabs", "Body/Tabs/UpgradesTab", "Body/Upgrades"),
        tab("QueueTab", "Queue", False, "Body/Tabs", "Body/Tabs/QueueTab", "Body/Queue"),
        tab("StorageTab", "Storage", False, "Body/Tabs", "Body/Tabs/StorageTab", "Body/Storage"),
    ])
    upgrades = node("Upgrades", stretch(0, 0, 0, TAB_HEIGHT + GAP))
    root = panel("PartsShopPanel", "PartsDepartment", "Parts Department", [tabs, upgrades, queue_page(), storage_page()])
    manage = root["components"][1]
    assert manage["type"] == "ManageUI"
    manage["type"] = "PartsShopUI"
    manage.update({"PartQueueTab": "Body/Tabs/QueueTab", "UpgradeContainer": "Body/Upgrades"})
    return root


def condition_icon(name, pos):
    return node(name, rect((110, 44), (0, 0), pivot=(0, 0), pos=pos), image("#FFFFFFFF", raycast=False),
                {"type": "PartConditionUI", "ConditionImage": name,
                 "Conditions": [{"Icon": icon_name, "Condition": number} for icon_name, number in CONDITIONS]})


def queue_row():
    """Icon left; name and value on top, condition and whether it is being worked on below, the bar of
    its progress along the bottom; the cancel button right."""
    icon = node("PartIcon", rect((130, 130), (0, 0.5), pivot=(0, 0.5), pos=(20, 6)), image("#FFFFFFFF", raycast=False))
    name = label("PartName", "", 42, rect((470, 56), (0, 1), pivot=(0, 1), pos=(170, -16)), TEXT, "MiddleLeft")
    value = label("Value", "", 42, rect((180, 56), (1, 1), pivot=(1, 1), pos=(-254, -16)), ACCENT, "MiddleRight")
    status = label("Status", "", 32, rect((280, 44), (0, 0), pivot=(0, 0), pos=(300, 52)), TEXT_DIM, "MiddleLeft")
    progress = node("Progress", rect((560, 24), (0, 0), pivot=(0, 0), pos=(170, 18)),
                    image(DISABLED, radius=12, raycast=False),
                    {"type": "Scrollbar", "Interactable": False, "Size": 0, "Value": 0,
                     "HandleRect": "Progress/Handle"},
                    children=[node("Handle", stretch(), image(GOOD, radius=12, raycast=False))])
    cancel = node("CancelButton", rect((200, MIN_TOUCH + 12), (1, 0.5), pivot=(1, 0.5), pos=(-20, 0)),
                  image(BAD, radius=24), button(None, "#FFFFFFFF", "#D0D0D0FF", "#6A6A6AFF"),
                  children=[label("Label", "Cancel", 38, stretch(12, 12, 6, 6), TEXT)])
    return node("PartPickItemUI", rect((BODY_WIDTH - 16, QUEUE_ROW_HEIGHT), (0, 1), pivot=(0.5, 1)),
                image(CARD, radius=28),
                {"type": "LayoutElement", "PreferredHeight": QUEUE_ROW_HEIGHT},
                {"type": "PartPickItemUI", "PartName": "PartName", "Value": "Value", "Status": "Status",
                 "PartIcon": "PartIcon", "PartCondition": "Condition", "CancelButton": "CancelButton",
                 "Progress": "Progress"},
                children=[icon, name, value, condition_icon("Condition", (170, 52)), status, progress, cancel],
                active=False)


def storage_row():
    """Icon left; name on top, condition below, the price right. The whole row is the drag handle."""
    icon = node("Icon", rect((110, 110), (0, 0.5), pivot=(0, 0.5), pos=(20, 0)), image("#FFFFFFFF", raycast=False))
    name = label("PartName", "", 42, rect((560, 56), (0, 1), pivot=(0, 1), pos=(150, -16)), TEXT, "MiddleLeft")
    price = label("Price", "", 46, rect((220, 60), (1, 0.5), pivot=(1, 0.5), pos=(-28, 0)), ACCENT, "MiddleRight")
    hint = label("Hint", "Drag to scrap", 28, rect((260, 40), (0, 0), pivot=(0, 0), pos=(290, 22)), TEXT_DIM,
                 "MiddleLeft")
    return node("PartStorageItemUI", rect((BODY_WIDTH - 16, STORAGE_ROW_HEIGHT), (0, 1), pivot=(0.5, 1)),
                image(CARD, radius=28),
                {"type": "LayoutElement", "PreferredHeight": STORAGE_ROW_HEIGHT},
                {"type": "PartStorageItemUI", "Condition": "Condition", "Icon": "Icon", "PartName": "PartName",
                 "Price": "Price"},
                children=[icon, name, condition_icon("Condition", (150, 20)), hint, price], active=False)


def wire_settings():
    """Adds the department's three templates to the project's UI templates, leaving the rest of the
    file as written."""
    path = CONTENT / "ProjectSettings.json"
    text = path.read_text()
    for slot, asset in (("PartsShopUI", "PartsShopPanel"), ("PartPickItemUI", "PartPickItemUI"),
                        ("PartStorageItemUI", "PartStorageItemUI")):
        if f'"{slot}"' in text:
            continue
        entry = f'"{slot}": {{ "asset": "templates/ui/{asset}" }}'
        assert '"UITemplates": {' in text
        text = text.replace('"UITemplates": {', '"UITemplates": {\n    ' + entry + ",", 1)
    json.loads(text)
    path.write_text(text)
    return path


def main():
    print(save("ui/PartsShopPanel", parts_shop_panel()))
    print(save("ui/PartPickItemUI", queue_row()))
    print(save("ui/PartStorageItemUI", storage_row()))
    print(wire_settings())


if __name__ == "__main__":
    main()
