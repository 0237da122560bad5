#!/usr/bin/env python3
"""Gives every drawn object of the content its low-poly shape, and the stage its scenery.

A MeshRenderer draws the "Shape" it is given: boxes, cylinders and wedges in the object's own space,
each made of one of the renderer's named "Materials". This script writes those shapes into the
templates (cars, machines, desks, people, scrap) and into the stage scene's click-area pads, and
writes the stage's scenery (ground, roads, lots, fences, pads, racks, the scrap pile, the air dancer
and the sun) as the scene's "Scenery" object, placed from the layout markers that
tools/stage_layout.py wrote. An object that had a scale gets its true sizes instead, so a part's
sizes are metres whatever object it sits on. Material names stay as the game looks them up: every
body panel keeps the "Car" in its material's name, since the game paints those with the car's colour.

    tools/make_models.py content                     # after tools/stage_layout.py
"""

import json
import sys
from pathlib import Path

from stage_layout import dump_scene, world_positions

# Parts -----------------------------------------------------------------------------------------------


def r(values):
    return [round(float(v), 3) for v in values]


def box(size, center=(0, 0, 0), material="", rotation=None):
    part = {"Kind": "Box", "Size": r(size), "Center": r(center)}
    if rotation:
        part["Rotation"] = r(rotation)
    if material:
        part["Material"] = material
    return part


def wedge(size, center=(0, 0, 0), material="", rotation=None):
    part = box(size, center, material, rotation)
    part["Kind"] = "Wedge"
    return part


def cylinder(diameter, height, center=(0, 0, 0), material="", rotation=None, segments=10):
    part = box((diameter, height, diameter), center, material, rotation)
    part["Kind"] = "Cylinder"
    part["Segments"] = segments
    return part


def wheel(x, y, z, material, diameter=0.7, width=0.3, rim=None):
    """A wheel turning about x: its cylinder's axis is laid along x."""
    parts = [cylinder(diameter, width, (x, y, z), material, rotation=(0, 0, 90))]
    if rim:
        outward = 0.02 if x >= 0 else -0.02
        parts.append(cylinder(diameter * 0.55, width + 0.04, (x + outward, y, z), rim, rotation=(0, 0, 90),
                              segments=8))
    return parts


def four_wheels(track, base, y, material, diameter=0.7, width=0.3, rim=None):
    parts = []
    for x in (-track, track):
        for z in (-base, base):
            parts += wheel(x, y, z, material, diameter, width, rim)
    return parts


# Templates -------------------------------------------------------------------------------------------
# Each template maps object paths (below its root) to the parts of their renderer and any materials the
# parts need besides the ones authored.

JUNK_BODIES = {
    # name: body length, body height, body top, cabin (size, center), extras
    "Coupe": dict(lower=(1.9, 0.5, 4.2), cabin=((1.6, 0.45, 1.6), (0, 1.1, -0.3))),
    "Hatchback": dict(lower=(1.85, 0.55, 3.9), cabin=((1.7, 0.55, 2.0), (0, 1.15, -0.55))),
    "Muscle": dict(lower=(2.0, 0.6, 4.4), cabin=((1.7, 0.45, 1.6), (0, 1.15, -0.45))),
    "Pickup": dict(lower=(2.0, 0.6, 4.4), cabin=((1.8, 0.6, 1.5), (0, 1.2, 0.25))),
    "Sedan": dict(lower=(1.9, 0.55, 4.3), cabin=((1.7, 0.5, 2.0), (0, 1.12, -0.2))),
    "Supercar": dict(lower=(2.0, 0.45, 4.3), cabin=((1.6, 0.5, 1.9), (0, 0.95, -0.1))),
}
BODY_BOTTOM = 0.35  # the bodies sit on their axles
# Tinted glass you cannot see through: a translucent material would keep the whole body out of the
# shadow pass, which draws opaque renderers only.
OPAQUE_GLASS = {"Name": "Glass", "Color": "#7D93A3FF"}


def junk_vehicle_models():
    models = {}
    for name, proportions in JUNK_BODIES.items():
        width, height, length = proportions["lower"]
        top = BODY_BOTTOM + height
        (cw, ch, cl), (cx, cy, cz) = proportions["cabin"]
        body = [box((width, height, length), (0, BODY_BOTTOM + height / 2, 0), "CarPaint")]
        if name == "Supercar":
            # A low wedge of a cabin and a wing over the tail.
            body.append(wedge((cw, ch, cl), (cx, top + ch / 2, cz), "Glass"))
            body.append(box((1.9, 0.08, 0.4), (0, top + 0.35, -1.95), "CarPaint"))
            body += [box((0.08, 0.3, 0.08), (x, top + 0.15, -1.95), "Chrome") for x in (-0.7, 0.7)]
        else:
            body.append(box((cw, ch, cl), (cx, top + ch / 2, cz), "Glass"))
        if name == "Pickup":
            # The bed's walls behind the cab.
            body += [box((0.12, 0.35, 1.9), (x, top + 0.17, -1.25), "CarPaint") for x in (-0.94, 0.94)]
            body.append(box((2.0, 0.35, 0.12), (0, top + 0.17, -2.14), "CarPaint"))
        if name == "Muscle":
            body.append(box((0.6, 0.14, 0.8), (0, top + 0.07 + 0.1, 1.4), "Chrome"))
        body += [box((width + 0.04, 0.18, 0.14), (0, BODY_BOTTOM + 0.12, z), "Chrome")
                 for z in (-length / 2 - 0.02, length / 2 + 0.02)]
        models[f"Models/{name}"] = (body, [OPAQUE_GLASS])
        hood_y = top - 0.9 + 0.05
        models[f"Models/{name}/Hood"] = ([box((width - 0.1, 0.1, 1.2), (0, hood_y, 0), "CarPaint")], [])
        models[f"Models/{name}/Trunk"] = ([box((width - 0.1, 0.1, 0.8), (0, hood_y, 0), "CarPaint")], [])
        for door in ("Door_LF", "Door_RF", "Door_LB", "Door_RB", "LamboDoor_LF", "LamboDoor_RF"):
            side = -1 if "_L" in door else 1
            length_of_door = 0.9 if door.endswith("B") else 1.1
            door_y = BODY_BOTTOM + height / 2 - 0.7
            models[f"Models/{name}/{door}"] = ([
                box((0.08, height - 0.08, length_of_door), (side * (width / 2 - 0.9 + 0.04), door_y, 0), "CarPaint"),
                box((0.1, 0.06, 0.2), (side * (width / 2 - 0.9 + 0.07), door_y + 0.1, 0.2), "Trim"),
            ], [])
        for wheel_name in ("Wheel_LB", "Wheel_LF", "Wheel_RB", "Wheel_RF"):
            side = -1 if "_L" in wheel_name else 1
            models[f"Models/{name}/{wheel_name}"] = (wheel(side * 0.12, 0, 0, "Tyre", rim="Rim"), [])
        for seat in ("Seat1", "Seat2"):
            models[f"Models/{name}/{seat}"] = ([box((0.5, 0.3, 0.5), (0, 0.05, 0), "Upholstery"),
                                                box((0.5, 0.5, 0.12), (0, 0.35, -0.22), "Upholstery")], [])
        models[f"Models/{name}/Battery"] = ([box((0.3, 0.22, 0.2), (0, 0, 0), "BatteryCase")], [])
        for engine in ("Engine4Cylinder", "Engine6Cylinder", "Engine8Cylinder", "Engine12Cylinder"):
            models[f"Models/{name}/{engine}"] = ([box((0.7, 0.35, 0.55), (0, 0, 0), "EngineMetal")], [])
        for gearbox in ("Transmission5Speed", "TransmissionAutomatic"):
            models[f"Models/{name}/{gearbox}"] = ([box((0.35, 0.25, 0.5), (0, 0, 0), "EngineMetal")], [])
    return models


# Body length and cabin size of each customer car.
CUSTOMER_CARS = {
    "Sedan": (4.4, (1.8, 0.6, 2.2)),
    "Hatchback": (3.8, (1.8, 0.6, 1.9)),
    "Wagon": (4.6, (1.8, 0.6, 2.3)),
    "Pickup": (5.0, (1.8, 0.6, 2.5)),
}


def customer_vehicle_models():
    models = {}
    for name, (length, (cw, ch, cl)) in CUSTOMER_CARS.items():
        paint = f"{name}CarPaint"
        body = [box((1.95, 0.6, length), (0, 0.65, 0), paint)]
        body += [box((2.0, 0.18, 0.14), (0, 0.45, z), "Chrome") for z in (-length / 2 - 0.02, length / 2 + 0.02)]
        models[f"Models/{name}"] = (body, [])
        models[f"Models/{name}/Cabin"] = ([
            box((cw, ch, cl), (0, 0, 0), "Glass"),
            box((cw + 0.06, 0.1, cl + 0.06), (0, ch / 2, 0), f"{name}CarRoof"),
        ], [OPAQUE_GLASS])
        base = length / 2 - 0.85
        models[f"Models/{name}/Tyres"] = (four_wheels(0.85, base, 0, "Rubber"), [])
    return models


# Body and cabin sizes of each passing car.
TRAFFIC_CARS = {
    "Sedan": ((2.0, 0.7, 4.4), (1.8, 0.6, 2.2)),
    "Hatchback": ((1.9, 0.8, 3.8), (1.8, 0.7, 2.0)),
    "Van": ((2.1, 1.6, 4.8), (2.0, 0.5, 1.2)),
    "Pickup": ((2.1, 0.8, 5.0), (2.0, 0.8, 1.8)),
}


def traffic_models(template):
    models = {}
    for model in find(template["root"], "Models")["children"]:
        name = model["name"]
        body = find(model, "Body")
        cabin = find(model, "Cabin")
        (bw, bh, bl), (cw, ch, cl) = TRAFFIC_CARS[name]
        body_material = body["components"][0]["Materials"][0]["Name"]
        body_colour = body["components"][0]["Materials"][0]["Color"]
        glass = cabin["components"][0]["Materials"][0]["Name"]
        tyre = f"Traffic{name}Tyre"
        y = body["position"][1]
        parts = [box((bw, bh - 0.25, bl), (0, 0.12, 0), body_material)]
        parts += four_wheels(bw / 2 - 0.1, bl / 2 - 0.85, 0.35 - y, tyre)
        models[f"Models/{name}/Body"] = (parts, [{"Name": tyre, "Color": "#1E1E1EFF"}])
        models[f"Models/{name}/Cabin"] = ([box((cw, ch, cl), (0, 0, 0), glass),
                                           box((cw + 0.06, 0.08, cl + 0.06), (0, ch / 2, 0), body_material)],
                                          [{"Name": body_material, "Color": body_colour}])
    return models


def flatbed_truck(prefix, length):
    """The tow truck and the barn-find truck: a chassis on six wheels, a cab in front, a flatbed."""
    tyre, glass = f"{prefix}Tyre", f"{prefix}Glass"
    extra = [{"Name": tyre, "Color": "#1E1E1EFF"}]
    body = [box((2.2, 0.4, length), (0, 0, 0), f"{prefix}Chassis")]
    for z in (length / 2 - 1.0, -length / 2 + 1.1, -length / 2 + 2.1):
        body += wheel(-1.0, -0.1, z, tyre, diameter=0.9, width=0.35)
        body += wheel(1.0, -0.1, z, tyre, diameter=0.9, width=0.35)
    cab = [
        box((2.4, 1.5, 1.6), (0, 0, 0), f"{prefix}Cab"),
        box((2.2, 0.55, 0.06), (0, 0.3, 0.8), glass),
        box((0.06, 0.5, 1.0), (-1.21, 0.3, 0.1), glass),
        box((0.06, 0.5, 1.0), (1.21, 0.3, 0.1), glass),
        box((1.2, 0.15, 0.3), (0, 0.82, -0.2), f"{prefix}Light"),
    ]
    flatbed = [
        box((2.4, 0.16, 3.9), (0, 0, -0.35), f"{prefix}Flatbed"),
        box((2.4, 0.7, 0.14), (0, 0.35, 1.55), f"{prefix}Flatbed"),
        wedge((2.4, 0.25, 0.6), (0, -0.05, -2.6), f"{prefix}Flatbed", rotation=(0, 180, 0)),
    ]
    return {
        "Body": (body, extra),
        "Cab": (cab, [{"Name": glass, "Color": "#7E93A3FF"}, {"Name": f"{prefix}Light", "Color": "#F2A93BFF"}]),
        "Flatbed": (flatbed, []),
    }


def forklift_models():
    tyre = "ForkliftTyre"
    body = [box((1.6, 0.9, 2.6), (0, 0.05, 0), "ForkliftBody"),
            box((1.5, 0.5, 0.6), (0, 0.6, -1.0), "ForkliftBody")]
    body += wheel(-0.75, -0.3, 0.8, tyre, diameter=0.75, width=0.3)
    body += wheel(0.75, -0.3, 0.8, tyre, diameter=0.75, width=0.3)
    body += wheel(-0.75, -0.35, -0.8, tyre, diameter=0.6, width=0.3)
    body += wheel(0.75, -0.35, -0.8, tyre, diameter=0.6, width=0.3)
    cage = [box((0.1, 1.4, 0.1), (x, 0, z), "ForkliftCage") for x in (-0.65, 0.65) for z in (-0.65, 0.65)]
    cage.append(box((1.45, 0.08, 1.45), (0, 0.72, 0), "ForkliftCage"))
    mast = [box((0.14, 3.2, 0.16), (x, 0, 0), "ForkliftMast") for x in (-0.5, 0.5)]
    mast.append(box((1.14, 0.12, 0.16), (0, 1.55, 0), "ForkliftMast"))
    forks = [box((1.1, 0.7, 0.08), (0, 0.4, -0.35), "ForkliftForks")]
    forks += [box((0.14, 0.08, 1.3), (x, 0.06, 0.3), "ForkliftForks") for x in (-0.35, 0.35)]
    return {
        "Body": (body, [{"Name": tyre, "Color": "#1E1E1EFF"}]),
        "Cage": (cage, []),
        "Mast": (mast, []),
        "Forks": (forks, []),
    }


def crusher_models():
    # The frame's object sits 1.5 up, 1.5 back: a bed between two walls, a back wall and a gantry.
    frame = [
        box((5.0, 0.3, 9.0), (0, -1.35, 0), "CrusherFrame"),
        box((0.4, 2.6, 9.0), (-2.3, -0.2, 0), "CrusherFrame"),
        box((0.4, 2.6, 9.0), (2.3, -0.2, 0), "CrusherFrame"),
        box((5.0, 3.0, 0.5), (0, 0, -4.25), "CrusherFrame"),
        box((5.0, 0.5, 0.8), (0, 1.25, -3.4), "CrusherFrame"),
        cylinder(0.5, 1.6, (0, 0.4, -3.6), "CrusherPiston", rotation=(90, 0, 0)),
    ]
    ram = [box((4.0, 1.8, 0.6), (0, 0, 0), "CrusherRam")]
    return {"Frame": (frame, [{"Name": "CrusherPiston", "Color": "#B8BCC2FF"}]), "Ram": (ram, [])}


def scrap_vehicle_models():
    tyre, glass = "ScrapTruckTyre", "ScrapTruckGlass"
    chassis = [box((2.4, 0.4, 7.4), (0, 0, 0), "ScrapTruckChassis")]
    for z in (2.6, -1.6, -2.8):
        chassis += wheel(-1.1, -0.1, z, tyre, diameter=1.0, width=0.4)
        chassis += wheel(1.1, -0.1, z, tyre, diameter=1.0, width=0.4)
    cw, ch, cl = 2.6, 1.8, 1.8
    cab = [box((cw, ch, cl), (0, 0, 0), "ScrapTruckCab"), box((cw - 0.2, 0.6, 0.06), (0, 0.35, cl / 2), glass)]
    kw, kh, kl = 2.6, 2.2, 5.2
    container = [box((kw, kh - 0.2, kl), (0, -0.1, 0), "ScrapTruckContainer")]
    container += [box((kw + 0.08, 0.12, 0.12), (0, kh / 2 - 0.25, z), "ScrapTruckContainer")
                  for z in (-kl / 2, 0, kl / 2)]
    sw, sh = 1.4, 0.3
    sign = [cylinder(sw, sh, (0, 0, 0), "ScrapTruckRecycleSign", segments=12)]
    return {
        "Chassis": (chassis, [{"Name": tyre, "Color": "#1E1E1EFF"}]),
        "Cab": (cab, [{"Name": glass, "Color": "#7E93A3FF"}]),
        "Container": (container, []),
        "Sign": (sign, []),
    }


def cashier_models():
    return {
        "Desk": ([box((2.0, 1.0, 0.8), (0, 0.5, 0), "DeskWood"), box((2.1, 0.08, 0.9), (0, 1.04, 0), "DeskTop")], []),
        "Register": ([box((0.45, 0.25, 0.4), (0, 0.2, 0), "RegisterPlastic"),
                      wedge((0.45, 0.15, 0.25), (0, 0.4, -0.05), "RegisterPlastic")], []),
    }


def customer_models(template):
    models = {}
    for model in find(template["root"], "Models")["children"]:
        name = model["name"]
        trousers, shirt, skin = f"{name}Trousers", f"{name}Shirt", f"{name}Skin"
        models[f"Models/{name}/Legs"] = ([box((0.17, 0.9, 0.24), (x, 0, 0), trousers) for x in (-0.1, 0.1)], [])
        models[f"Models/{name}/Torso"] = ([
            box((0.5, 0.7, 0.3), (0, 0, 0), shirt),
            box((0.12, 0.6, 0.14), (-0.32, 0.02, 0), shirt),
            box((0.12, 0.6, 0.14), (0.32, 0.02, 0), shirt),
        ], [])
        models[f"Models/{name}/Head"] = ([cylinder(0.3, 0.32, (0, 0, 0), skin, segments=8)], [])
    return models


def simple_models():
    return {
        "ScrapCube": {"": ([box((1.3, 1.3, 1.3), (0, 0.65, 0), "ScrapMetal"),
                            box((1.32, 0.12, 1.32), (0, 0.9, 0), "ScrapRust"),
                            box((1.32, 0.12, 1.32), (0, 0.4, 0), "ScrapRust")],
                           [{"Name": "ScrapRust", "Color": "#8A4B2AFF"}])},
        "BuyCross": {
            "Plus/Upright": ([box((0.35, 1.2, 0.35), (0, 0, 0), "BuyMarker")], []),
            "Plus/Crossbar": ([box((1.2, 0.35, 0.35), (0, 0, 0), "BuyMarker")], []),
        },
    }


def template_models(root: Path) -> dict:
    def read(name):
        return json.loads((root / "templates" / f"{name}.json").read_text())

    models = {
        "JunkVehicle": junk_vehicle_models(),
        "CustomerVehicle": customer_vehicle_models(),
        "TrafficVehicle": traffic_models(read("TrafficVehicle")),
        "TowTruck": flatbed_truck("TowTruck", 6.0),
        "BarnFind": flatbed_truck("BarnFind", 6.4),
        "ScrapVehicle": scrap_vehicle_models(),
        "Forklift": forklift_models(),
        "Crusher": crusher_models(),
        "Customer": customer_models(read("Customer")),
        "CheckoutCashier": cashier_models(),
        "PartsShopCashier": cashier_models(),
        "ToolRentalCashier": cashier_models(),
    }
    models.update(simple_models())
    return models


# Applying shapes -------------------------------------------------------------------------------------


def find(node: dict, path: str) -> dict:
    for name in [p for p in path.split("/") if p]:
        node = next(c for c in node.get("children", []) if c["name"] == name)
    return node


def renderer_of(node: dict) -> dict:
    return next(c for c in node.get("components", []) if c.get("type") == "MeshRenderer")


def give_shape(node: dict, parts: list, materials: list) -> None:
    renderer = renderer_of(node)
    names = {m["Name"] for m in renderer.get("Materials", [])}
    for material in materials:
        for authored in renderer.get("Materials", []):
            if authored["Name"] == material["Name"]:
                authored["Color"] = material["Color"]
        if material["Name"] not in names:
            renderer.setdefault("Materials", []).append(material)
            names.add(material["Name"])
    missing = {p["Material"] for p in parts if p.get("Material")} - names
    if missing:
        raise SystemExit(f"{node['name']}: parts name materials it lacks: {sorted(missing)}")
    renderer["Shape"] = parts
    node.pop("scale", None)  # the parts carry the true sizes


def unshaped(node: dict, path: str = "") -> list:
    """Objects whose renderer still has no shape."""
    here = f"{path}/{node['name']}" if path else node["name"]
    out = []
    if any(c.get("type") == "MeshRenderer" and "Shape" not in c for c in node.get("components", [])):
        out.append(here)
    for child in node.get("children", []):
        out += unshaped(child, here)
    return out


# The stage's scenery ---------------------------------------------------------------------------------
# Flat pieces lie just above the ground, each a hair higher than the one it sits on, all below the
# light's shadow plane so the shadows fall on them. Nothing flat casts a shadow.

SHADOW_PLANE = 0.05
# The width in metres over which the sun's shadows fade out at their edges.
SHADOW_SOFTNESS = 0.8
MATERIALS = [
    {"Name": "Ground", "Color": "#3F3931FF"},
    {"Name": "Lot", "Color": "#5A5249FF"},
    {"Name": "Gravel", "Color": "#4D463EFF"},
    {"Name": "Asphalt", "Color": "#2B2C30FF"},
    {"Name": "RoadLine", "Color": "#D8D2C0FF"},
    {"Name": "Kerb", "Color": "#6B645AFF"},
    {"Name": "Concrete", "Color": "#8A8780FF"},
    {"Name": "Fence", "Color": "#2A2622FF"},
    {"Name": "Rack", "Color": "#3C5A78FF"},
    {"Name": "Crate", "Color": "#6B4A2EFF"},
    {"Name": "ScrapPile", "Color": "#5E5650FF"},
    {"Name": "Rust", "Color": "#7A4428FF"},
    {"Name": "AirDancer", "Color": "#E0452BFF"},
    {"Name": "AirDancerFace", "Color": "#F5C542FF"},
]


def flat(x1, z1, x2, z2, level, material):
    """A flat piece over the rectangle, `level` hundredths above the ground."""
    top = 0.01 * level
    thickness = 0.2
    return box((abs(x2 - x1), thickness, abs(z2 - z1)), ((x1 + x2) / 2, top - thickness / 2, (z1 + z2) / 2), material)


def fence(x1, z1, x2, z2, gaps=()):
    """Posts every 3 m with two rails, along an axis-aligned line; `gaps` are (from, to) spans left open."""
    parts = []
    along_x = z1 == z2
    start, end = (x1, x2) if along_x else (z1, z2)
    start, end = min(start, end), max(start, end)
    spans, cursor = [], start
    for a, b in sorted(gaps):
        if a > cursor:
            spans.append((cursor, a))
        cursor = max(cursor, b)
    if cursor < end:
        spans.append((cursor, end))
    for a, b in spans:
        count = max(1, round((b - a) / 3.0))
        for k in range(count + 1):
            t = a + (b - a) * k / count
            at = (t, 0.7, z1) if along_x else (x1, 0.7, t)
            parts.append(box((0.18, 1.4, 0.18), at, "Fence"))
        for y in (0.55, 1.15):
            middle = (a + b) / 2
            at = (middle, y, z1) if along_x else (x1, y, middle)
            size = (b - a, 0.1, 0.08) if along_x else (0.08, 0.1, b - a)
            parts.append(box(size, at, "Fence"))
    return parts


def scenery(places: dict) -> dict:
    at = lambda path: places[path][0]
    kids = lambda path: [places[f"{path}/{c['name']}"][0] for c in places[path][1].get("children", [])]
    yard = kids("Layout/YardSpots")
    parking = kids("Layout/CoreParkingSpots")
    shop_parking = kids("Layout/PartsShopParkingSpots")
    crushers = kids("Layout/Crushers")
    service = kids("Layout/ServiceParking")

    def extent(points, margin_x, margin_z):
        xs, zs = [p[0] for p in points], [p[2] for p in points]
        return min(xs) - margin_x, min(zs) - margin_z, max(xs) + margin_x, max(zs) + margin_z

    parts = [flat(-75, -60, 75, 60, 0, "Ground")]
    # The road past the yard, with its centre line, and the yard's lanes of packed gravel.
    parts.append(flat(-76, 26.5, 76, 33.5, 2, "Asphalt"))
    parts += [flat(x, 29.85, x + 3, 30.15, 3, "RoadLine") for x in range(-74, 74, 6)]
    parts += [flat(-76, 25.9, 76, 26.5, 2, "Kerb"), flat(-76, 33.5, 76, 34.1, 2, "Kerb")]
    for x in (-40, -10, 24, 40):
        parts.append(flat(x - 3, 9, x + 3, 26.5, 1, "Gravel"))
    parts.append(flat(-43, 6, 43, 12, 1, "Gravel"))   # the north lane
    parts.append(flat(-43, -29, 27, -23, 1, "Gravel"))  # the south lane
    parts.append(flat(-43, -43, -37, 12, 1, "Gravel"))  # the west lane
    parts.append(flat(21, -29, 27, 12, 1, "Gravel"))   # the east lane
    # The yard's lot under its spots, fenced on the sides the lanes do not open.
    x1, z1, x2, z2 = extent(yard, 3.0, 3.5)
    parts.append(flat(x1, z1, x2, z2, 2, "Lot"))
    aisles = [(z - 1.6, z + 1.6) for z in (-21.0, -15.0, -9.0, -3.0)]
    parts += fence(x1, z1, x2, z1)
    parts += fence(x1, z1, x1, z2, gaps=aisles)
    # Each car park: asphalt with a white line between every two spots.
    for spots, across in ((parking, "x"), (shop_parking, "z")):
        if across == "x":
            px1, pz1, px2, pz2 = extent(spots, 3.0, 1.5)
            parts.append(flat(px1, pz1, px2, pz2, 3, "Asphalt"))
            parts += [flat(px1 + 0.5, p[2] - 1.55, px2 - 0.5, p[2] - 1.45, 4, "RoadLine") for p in spots]
        else:
            px1, pz1, px2, pz2 = extent(spots, 1.5, 3.0)
            parts.append(flat(px1, pz1, px2, pz2, 3, "Asphalt"))
            parts += [flat(p[0] - 1.55, pz1 + 0.5, p[0] - 1.45, pz2 - 0.5, 4, "RoadLine") for p in spots]
    # Concrete under the desks, the machines' parking, the crushers and the scrap pile.
    for desks in ("Layout/CheckoutDesks", "Layout/PartsDesks", "Layout/ToolDesks"):
        dx1, dz1, dx2, dz2 = extent(kids(desks), 2.5, 3.5)
        parts.append(flat(dx1, dz1, dx2, dz2, 3, "Concrete"))
    sx1, sz1, sx2, sz2 = extent(service, 2.5, 4.0)
    parts.append(flat(sx1, sz1, sx2, sz2, 3, "Concrete"))
    cx1, cz1, cx2, cz2 = extent(crushers, 3.5, 5.5)
    parts.append(flat(cx1, cz1 - 3, cx2, cz2 + 1, 3, "Concrete"))
    pile = at("Layout/RecycleLoadingScrapPile")
    parts.append(flat(pile[0] - 3, pile[2] - 3, pile[0] + 3, pile[2] + 3, 4, "Gravel"))
    # A heap of old scrap behind the pile, and racks of parts behind the parts desks.
    for k, (dx, dz, w, h) in enumerate(((-1.5, 3.0, 2.2, 1.0), (1.2, 3.4, 1.8, 1.6), (3.0, 2.5, 1.4, 0.8))):
        parts.append(box((w, h, w), (pile[0] + dx + 2, h / 2, pile[2] + dz), "ScrapPile" if k % 2 else "Rust",
                         rotation=(0, 20 * k, 0)))
    for desk in kids("Layout/PartsDesks") + kids("Layout/ToolDesks"):
        rack = (desk[0], desk[2] + 2.6)
        parts.append(box((2.4, 2.0, 0.7), (rack[0], 1.0, rack[1]), "Rack"))
        parts += [box((0.5, 0.4, 0.5), (rack[0] + dx, 2.2, rack[1]), "Crate") for dx in (-0.7, 0.1, 0.8)]
    # The air dancer that draws customers in from the road.
    dancer = at("Layout/AirDancer")
    parts.append(cylinder(0.9, 0.5, (dancer[0], 0.25, dancer[2]), "Fence"))
    parts.append(cylinder(0.6, 3.6, (dancer[0], 2.3, dancer[2]), "AirDancer", segments=8))
    parts.append(box((0.25, 1.6, 0.25), (dancer[0] - 0.7, 3.3, dancer[2]), "AirDancer", rotation=(0, 0, 40)))
    parts.append(box((0.25, 1.6, 0.25), (dancer[0] + 0.7, 3.5, dancer[2]), "AirDancer", rotation=(0, 0, -30)))
    parts.append(box((0.5, 0.4, 0.05), (dancer[0], 3.7, dancer[2] - 0.31), "AirDancerFace"))

    return {
        "name": "Scenery",
        "children": [
            {
                "name": "Sun",
                # High over the yard's far left corner: short shadows that fall left and towards the camera.
                "rotation": [55, -60, 0],
                "components": [{"type": "DirectionalLight", "Color": "#FFF6E8FF", "Ambient": 0.55,
                                "Shadows": True, "ShadowPlaneY": SHADOW_PLANE, "ShadowColor": "#0000004D",
                                "ShadowSoftness": SHADOW_SOFTNESS}],
            },
            {
                "name": "Grounds",
                "components": [{"type": "MeshRenderer", "Materials": MATERIALS, "Shape": parts}],
            },
        ],
    }


def shape_scene(scene: dict) -> None:
    objects = [o for o in scene["objects"] if o.get("name") != "Scenery"]
    places = {}
    for o in objects:
        places.update(world_positions(o))
    for path, (_, node) in places.items():
        if node["name"] == "AreaOutline":
            renderer_of(node)["Shape"] = [{"Kind": "Box", "Size": [1, 1, 1], "Material": "AreaPad"}]
    camera = next(o for o in objects if o.get("name") == "Main Camera")
    for component in camera["components"]:
        if component["type"] == "Camera":
            component["BackgroundColor"] = "#4B6A86FF"
    ground = objects.index(next(o for o in objects if o.get("name") == "Ground"))
    objects.insert(ground + 1, scenery(places))
    scene["objects"] = objects


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    for name, models in template_models(root).items():
        path = root / "templates" / f"{name}.json"
        template = json.loads(path.read_text())
        for object_path, (parts, materials) in models.items():
            try:
                node = find(template["root"], object_path)
            except StopIteration:
                continue  # a part this model does not have (a coupe has no rear doors)
            give_shape(node, parts, materials)
        left = unshaped(template["root"])
        if left:
            raise SystemExit(f"{path}: renderers without a shape: {left}")
        path.write_text(json.dumps(template, indent=2) + "\n")
    scene_path = root / "scenes" / "Stage1.json"
    scene = json.loads(scene_path.read_text())
    shape_scene(scene)
    # Keep the waypoint lists packed as the layout tool writes them.
    graphs = next(o for o in scene["objects"] if o.get("name") == "WaypointGraphs")
    scene_path.write_text(dump_scene(scene, graphs))
    print(f"{root}: shapes for {len(template_models(root))} templates and the stage's scenery")
    return 0


if __name__ == "__main__":
    sys.exit(main())
