"""Building blocks for the UI templates under content/templates/ui.

Every screen's template is written by a small script that builds its object tree from these helpers and
saves it with `save`. Sizes are in reference pixels of the 1080 x 1920 canvas; anchors and pivots follow
the engine's RectTransform (origin bottom-left, y up).
"""

import json
from pathlib import Path

CONTENT = Path(__file__).resolve().parent.parent / "content"

# The look: dark translucent rounded panels, light text, one warm accent for what can be bought.
PANEL = "#1C2733F7"
CARD = "#2B3A4AF2"
CARD_LIGHT = "#3A4D61FF"
TEXT = "#F4F1EAFF"
TEXT_DIM = "#A9B4BFFF"
ACCENT = "#F2B33DFF"
ACCENT_PRESSED = "#C98F22FF"
DISABLED = "#55606BFF"
GOOD = "#5CC46BFF"
BAD = "#E0564AFF"

MIN_TOUCH = 88  # the smallest height of anything a finger taps


def rect(size=(0, 0), anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0)):
    return {"type": "RectTransform", "AnchorMin": list(anchor_min),
            "AnchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "Pivot": list(pivot), "SizeDelta": list(size), "AnchoredPosition": list(pos)}


def stretch(left=0, right=0, bottom=0, top=0):
    """A rectangle filling its parent, inset by the given margins."""
    return {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Pivot": [0.5, 0.5],
            "SizeDelta": [-(left + right), -(bottom + top)], "AnchoredPosition": [(left - right) / 2, (bottom - top) / 2]}


def image(color="#FFFFFFFF", sprite=None, radius=0, raycast=True, kind=None, fill=None):
    c = {"type": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite:
        c["Sprite"] = sprite
    if radius:
        c["CornerRadius"] = radius
    if kind:
        c["Type"] = kind
    if fill is not None:
        c["FillAmount"] = fill
    return c


def text(value="", size=40, color=TEXT, align="MiddleCenter", rich=True, wrap=False):
    return {"type": "Text", "Text": value, "FontSize": size, "Color": color, "Alignment": align,
            "RichText": rich, "Wrap": wrap, "RaycastTarget": False}


def button(target=None, normal="#FFFFFFFF", pressed="#C8C8C8FF", disabled="#7A7A7AFF"):
    c = {"type": "Button", "Colors": {"NormalColor": normal, "PressedColor": pressed, "DisabledColor": disabled}}
    if target is not None:
        c["TargetGraphic"] = target
    return c


def node(name, *components, children=None, active=True, layer="UI"):
    n = {"name": name, "layer": layer, "components": list(components)}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, value, size, rect_component, color=TEXT, align="MiddleCenter", wrap=False):
    return node(name, rect_component, text(value, size, color, align, wrap=wrap))


def text_button(name, caption, rect_component, color=ACCENT, pressed=ACCENT_PRESSED, caption_size=44,
                caption_color="#1C2733FF", target_path=None):
    """A rounded button with a centred caption child named "Label"."""
    return node(name, rect_component, image(color, radius=24), button(target_path, "#FFFFFFFF", "#D0D0D0FF", "#808080FF"),
                children=[label("Label", caption, caption_size, stretch(12, 12, 6, 6), caption_color)])


def close_button(name="CloseButton"):
    return node(name, rect((112, 112), (1, 1), pivot=(1, 1), pos=(-24, -24)), image(CARD_LIGHT, radius=56),
                button(), children=[label("Label", "X", 56, stretch(), TEXT)])


# Panels rest between the heads-up bars: the top bar's 250 and the bottom bar's 230 reference pixels.
PANEL_BOTTOM = 230 / 1920
PANEL_TOP = 1 - 250 / 1920


def panel(name, panel_type, title, body, extra_components=(), backdrop=True):
    """A full-width panel between the heads-up bars: a rounded card with a title, a close button and a
    body area (the "Body" child) that the screen fills. Its ManageUI slides it in from below; its
    anchored position is 0 where it rests."""
    components = [{"type": "RectTransform", "AnchorMin": [0, PANEL_BOTTOM], "AnchorMax": [1, PANEL_TOP],
                   "Pivot": [0.5, 0.5], "SizeDelta": [-32, 0], "AnchoredPosition": [0, 0]},
                  {"type": "ManageUI", "Type": panel_type, "CloseButton": "Header/CloseButton",
                   **({"Background": "Backdrop"} if backdrop else {})},
                  *extra_components]
    children = []
    if backdrop:
        # Dims the yard around the card; taps pass through it to the heads-up bars.
        children.append(node("Backdrop", stretch(-400, -400, -600, -600), image("#0A0F1466", raycast=False),
                             {"type": "CanvasGroup", "Alpha": 0, "BlocksRaycasts": False}, active=False))
    children.append(node("Card", stretch(), image(PANEL, radius=40)))
    children.append(node("Header", rect((0, 150), (0, 1), (1, 1), pivot=(0.5, 1)), children=[
        label("Title", title, 60, stretch(48, 160, 0, 0), TEXT, "MiddleLeft"),
        close_button(),
    ]))
    children.append(node("Body", stretch(32, 32, 32, 170), children=body))
    return node(name, *components, children=children)


def save(relative, root):
    """Writes one template asset, content/templates/<relative>.json."""
    path = CONTENT / "templates" / (relative + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"type": "Template", "root": root}, indent=2) + "\n")
    return path
