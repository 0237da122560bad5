"""Wiring of a screen into the UI scene (content/scenes/UI.json): its panel template under
"RootCanvas/PanelContainer" and its heads-up button in the bottom bar "RootCanvas/MainUIButtons".

Each call edits only its own entry and leaves the rest of the scene as it is, except the bottom bar's
spacing and button size: the buttons are square and shrink together (never below 120) so that all of
them fit the 1080-wide bar. The Options button stays the last one.
"""

import json

from ui_kit import ACCENT, CONTENT, image, label, node, rect, stretch

SCENE = CONTENT / "scenes" / "UI.json"
BAR_WIDTH = 1080
BAR_PADDING = 24
BAR_SPACING = 12
BUTTON_SIZE = 180
SMALLEST_BUTTON = 120


def _load():
    scene = json.loads(SCENE.read_text())
    canvas = next(o for o in scene["objects"] if o.get("name") == "RootCanvas")
    return scene, canvas["children"]


def _child(children, name):
    return next(c for c in children if c.get("name") == name)


def _save(scene):
    SCENE.write_text(json.dumps(scene, indent=2) + "\n")
    return SCENE


def wire_panel(asset):
    """Includes the panel template `asset` ("templates/ui/X") under the panel container, once."""
    scene, children = _load()
    panels = _child(children, "PanelContainer").setdefault("children", [])
    if not any(p.get("template", {}).get("asset") == asset for p in panels):
        panels.append({"template": {"asset": asset}})
    return _save(scene)


def badge(path, name="Counter"):
    """The "{0}/{1}" count badge in a button's top-right corner; `path` is the button's scene path."""
    return node(name, rect((112, 60), (1, 1), pivot=(1, 1), pos=(16, 16)), image(ACCENT, radius=30, raycast=False),
                {"type": "CountNotifyUI", "CountText": f"{path}/{name}/Text"},
                children=[label("Text", "0/0", 36, stretch(), "#1C2733FF")])


def wire_button(name, sprite, component, fields, children=None):
    """Puts the heads-up button `name` (image `sprite`, component type `component` with `fields`) into the
    bottom bar before the Options button, replacing an earlier one of that name, and refits the bar."""
    scene, children_of_canvas = _load()
    bar = _child(children_of_canvas, "MainUIButtons")
    buttons = bar.setdefault("children", [])
    button = node(name, rect((BUTTON_SIZE, BUTTON_SIZE)), {"type": "Image", "Sprite": sprite}, {"type": "Button"},
                  {"type": component, **fields}, children=children)
    existing = [i for i, b in enumerate(buttons) if b.get("name") == name]
    if existing:
        buttons[existing[0]] = button
    else:
        options = [i for i, b in enumerate(buttons) if b.get("name") == "OptionsButton"]
        buttons.insert(options[0] if options else len(buttons), button)
    fit(bar)
    return _save(scene)


def fit(bar):
    """Sizes the bar's square buttons and its spacing so that all of them fit its width."""
    buttons = bar["children"]
    count = len(buttons)
    room = BAR_WIDTH - 2 * BAR_PADDING - BAR_SPACING * (count - 1)
    size = max(SMALLEST_BUTTON, min(BUTTON_SIZE, room // count))
    layout = next(c for c in bar["components"] if c["type"] == "HorizontalLayoutGroup")
    layout["Spacing"] = BAR_SPACING
    layout["Padding"] = [BAR_PADDING, BAR_PADDING, 20, 20]
    for button in buttons:
        transform = next(c for c in button["components"] if c["type"] == "RectTransform")
        transform["SizeDelta"] = [size, size]
