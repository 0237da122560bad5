#!/usr/bin/env python3
"""Lays out the places of a stage scene from the stage's own configuration.

The stage scene's layout markers (yard spots, parking, unloading areas, desks, crushers and the level
dressing of each building) follow from the stage's upgrades: as many yard spots as the yard's top
capacity, as many parking spots as the parking's, one desk per configured cashier upgrade, one crusher
per crusher upgrade, one dressing object per level. This script writes them into the scene file as the
"Layout" object (with the road's two traffic spawn points and the free-spot counters of the yard and the
checkout parking) and the SceneComponentInstaller component of the scene context, the tutorial's camera
targets at the places it shows as the "TutorialTargets" object, the agents' waypoint graphs over those
places as the "WaypointGraphs" object, and an outline with its dressing mesh under every management
click area, keeping every other object of the scene as it is.

A stage with more yard spots, parking spots or checkout desks than the first gets a larger site (see
`Site`); the first stage's counts give the first stage's places exactly.

    tools/stage_layout.py content/scenes/Stage2.json content/stages/Stage2
    tools/stage_layout.py content/scenes/Stage1.json content/stages/Stage1
"""

import json
import sys
from pathlib import Path


def load(root: Path, asset: str) -> dict:
    # Asset ids are paths under the content root without the extension.
    return json.loads((root / (asset + ".json")).read_text())


def ref(node: dict, field: str) -> str:
    return node[field]["asset"]


def top_value(prop: dict) -> int:
    curve = prop.get("CustomCurve") or []
    return int(curve[-1]) if curve else int(prop.get("EndValue", 0))


def point(x: float, z: float) -> list:
    return [round(x, 2), 0, round(z, 2)]


def row(name: str, count: int, start: tuple, step: tuple, line: tuple | None = None) -> dict:
    """A container of `count` numbered markers; with `line`, each has a first child at that offset."""
    children = []
    for i in range(count):
        x, z = start[0] + step[0] * i, start[1] + step[1] * i
        child = {"name": f"{name}{i + 1}", "position": point(x, z)}
        if line is not None:
            child["children"] = [{"name": "LineStart", "position": point(line[0], line[1])}]
        children.append(child)
    return {"name": name, "children": children}


def grid(name: str, count: int, origin: tuple, columns: int, spacing: tuple) -> dict:
    children = []
    for i in range(count):
        x = origin[0] + spacing[0] * (i % columns)
        z = origin[1] + spacing[1] * (i // columns)
        children.append({"name": f"{name}{i + 1}", "position": point(x, z)})
    return {"name": name, "children": children}


def levels(name: str, count: int, at: tuple) -> dict:
    # One dressing object per level, from level 0; the managers show the one of the current level.
    return {
        "name": name,
        "position": point(*at),
        "children": [{"name": f"{name}_Level{i}", "position": point(*at)} for i in range(count)],
    }


def marker(name: str, at: tuple) -> dict:
    return {"name": name, "position": point(*at)}


# Counters, tutorial targets and click-area outlines ---------------------------------------------------

COUNTER_HEIGHT = 4.0  # the counters float over the place they count


def counter(name: str, component: str, at: tuple) -> dict:
    """A floating 3D number; the counter component writes the count into the label on its object."""
    return {
        "name": name,
        "position": [round(at[0], 2), COUNTER_HEIGHT, round(at[1], 2)],
        "components": [
            {"type": component},
            {"type": "TextLabel3D", "Text": "0", "Color": "#FFFFFFFF", "FontSize": 6},
        ],
    }


# TutorialFocusItemType numbers.
FOCUS_BARN_FIND_TOW_TRUCK = 6
FOCUS_JUNK_VEHICLE = 8


def tutorial_targets() -> dict:
    """Camera targets of the tutorial that stand at fixed places of the scene.

    The scene's targets register before any pooled agent's, so the first of them is the one the
    tutorial follows when it looks for any target: the barn-find spot, where the first barn find pulls
    in. The accepted barn find is parked in the first yard spot of the still empty yard, which is where
    the tutorial then looks for a junk vehicle. The tow truck and the forklift are followed as agents,
    so their targets sit on their templates, not here.
    """
    def target(name: str, kind: int, place: str) -> dict:
        return {"name": name, "components": [{"type": "TutorialFocusEntity", "Type": kind, "Transform": place}]}

    return {
        "name": "TutorialTargets",
        "children": [
            target("BarnFindArrival", FOCUS_BARN_FIND_TOW_TRUCK, "Layout/BarnFindUnloading"),
            target("FirstYardVehicle", FOCUS_JUNK_VEHICLE, "Layout/YardSpots/YardSpots1"),
        ],
    }


AREA_OUTLINE = "AreaOutline"  # the generated child of a click area


def outline_click_areas(node: dict, path: str = "") -> int:
    """Gives every management click area at or below `node` one outlined pad the size of its collider,
    which the area lights while its panel is open."""
    count = 0
    path = f"{path}/{node['name']}" if path else node["name"]
    types = [c.get("type") for c in node.get("components", [])]
    if "ManagementClickAreaBehavior" in types:
        for component in node["components"]:
            if component.get("type") == "ManagementClickAreaBehavior":
                component["Outline"] = f"{path}/{AREA_OUTLINE}"
        size = next((c.get("Size") for c in node["components"] if c.get("type") == "BoxCollider"), None)
        width, depth = (size[0], size[2]) if size else (8, 8)
        kids = [c for c in node.get("children", []) if c.get("name") != AREA_OUTLINE]
        kids.insert(0, {
            "name": AREA_OUTLINE,
            "layer": node.get("layer", 0),
            "position": [0, 0.05, 0],
            "scale": [width, 0.1, depth],
            "components": [
                {"type": "MeshRenderer", "Materials": [{"Name": "AreaPad", "Color": "#FFFFFF30"}],
                 "Shape": [{"Kind": "Box", "Size": [1, 1, 1], "Material": "AreaPad"}]},
                # The flash an upgrade purchase plays on its area.
                {"type": "Outline", "Color": "#FFD24AFF", "Width": 2, "FlashColor": "#FFFFFFFF",
                 "FadeTime": 0.5, "Intensity": 1.5},
            ],
        })
        node["children"] = kids
        count += 1
    for child in node.get("children", []):
        if child.get("name") != AREA_OUTLINE:
            count += outline_click_areas(child, path)
    return count


# Waypoint graphs -----------------------------------------------------------------------------------
# The agents' four graphs, found by tag. Each is a backbone of straight lanes (crossing lanes share
# their crossing node) with every place the agents travel between joined to its nearest lane node, so
# a graph is connected whatever the stage's counts are. Positions are world positions.

LANE_STEP = 6.0  # longest edge along a lane
TUTORIAL_SPAWN = (193.1, 0.0, -4.6)  # where the tutorial's barn-find truck comes from


class WaypointGraph:
    def __init__(self, tag: str):
        self.tag = tag
        self.nodes: list[tuple] = []
        self.index: dict[tuple, int] = {}
        self.edges: set[tuple] = set()
        self.lane_nodes: list[int] = []

    def node(self, p: tuple) -> int:
        key = (round(p[0], 2), round(p[1], 2), round(p[2], 2))
        if key not in self.index:
            self.index[key] = len(self.nodes)
            self.nodes.append(key)
        return self.index[key]

    def edge(self, a: int, b: int) -> None:
        if a != b:
            self.edges.add((min(a, b), max(a, b)))

    def lanes(self, lanes: list) -> None:
        """Axis-aligned lanes ((x1, z1), (x2, z2)), split where they cross and every LANE_STEP."""
        for i, ((ax, az), (bx, bz)) in enumerate(lanes):
            cuts = {0.0, 1.0}
            for j, ((cx, cz), (dx, dz)) in enumerate(lanes):
                if i == j:
                    continue
                for t in crossing((ax, az), (bx, bz), (cx, cz), (dx, dz)):
                    cuts.add(t)
            self.polyline([lerp((ax, az), (bx, bz), t) for t in sorted(cuts)])

    def polyline(self, points: list) -> None:
        previous = None
        for a, b in zip(points, points[1:]):
            length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
            parts = max(1, int(-(-length // LANE_STEP)))
            for k in range(parts + 1):
                x, z = lerp(a, b, k / parts)
                n = self.node((x, 0.0, z))
                if n not in self.lane_nodes:
                    self.lane_nodes.append(n)
                if previous is not None:
                    self.edge(previous, n)
                previous = n

    def place(self, p: tuple) -> int:
        """A place the agents go to, joined to the nearest lane node (lowest index on a tie)."""
        n = self.node(p)
        if n in self.lane_nodes:
            return n
        nearest = min(self.lane_nodes, key=lambda m: (dist2(self.nodes[m], p), m))
        self.edge(n, nearest)
        return n

    def ring(self, centre: tuple, radius: float, count: int = 8) -> None:
        import math
        points = [(centre[0] + radius * math.cos(2 * math.pi * k / count), 0.0,
                   centre[2] + radius * math.sin(2 * math.pi * k / count)) for k in range(count)]
        ids = [self.place(p) for p in points]
        for a, b in zip(ids, ids[1:] + ids[:1]):
            self.edge(a, b)

    def to_object(self) -> dict:
        return {
            "name": self.tag,
            "tag": self.tag,
            "components": [{
                "type": "WaypointGraph",
                "SamplesPerSegment": 2,
                "Nodes": [list(n) for n in self.nodes],
                "Edges": [list(e) for e in sorted(self.edges)],
            }],
        }


def lerp(a: tuple, b: tuple, t: float) -> tuple:
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def dist2(a: tuple, b: tuple) -> float:
    return sum((a[i] - b[i]) ** 2 for i in range(3))


def crossing(a: tuple, b: tuple, c: tuple, d: tuple) -> list:
    """Where on a-b (as a fraction) the axis-aligned lane c-d meets it."""
    horizontal = a[1] == b[1]
    other_horizontal = c[1] == d[1]
    if horizontal == other_horizontal:
        return []
    if horizontal:
        x, z = c[0], a[1]
        if min(a[0], b[0]) <= x <= max(a[0], b[0]) and min(c[1], d[1]) <= z <= max(c[1], d[1]):
            return [(x - a[0]) / (b[0] - a[0])]
    else:
        x, z = a[0], c[1]
        if min(a[1], b[1]) <= z <= max(a[1], b[1]) and min(c[0], d[0]) <= x <= max(c[0], d[0]):
            return [(z - a[1]) / (b[1] - a[1])]
    return []


def world_positions(node: dict, origin=(0.0, 0.0, 0.0), path: str = "") -> dict:
    """Every object of a tree by path ("Layout/YardSpots/YardSpots1"), at its world position."""
    local = node.get("position", [0, 0, 0])
    here = (origin[0] + local[0], origin[1] + local[1], origin[2] + local[2])
    path = f"{path}/{node['name']}" if path else node["name"]
    found = {path: (here, node)}
    for child in node.get("children", []):
        found.update(world_positions(child, here, path))
    return found


def children(places: dict, container: str) -> list:
    return [places[f"{container}/{c['name']}"][0] for c in places[container][1].get("children", [])]


def first_children(places: dict, container: str) -> list:
    out = []
    for c in places[container][1].get("children", []):
        kid = c["children"][0]["name"]
        out.append(places[f"{container}/{c['name']}/{kid}"][0])
    return out


def waypoint_graphs(scene_objects: list, site: "Site") -> dict:
    places = {}
    for o in scene_objects:
        places.update(world_positions(o))
    at = lambda path: places[path][0]
    traffic_spawns = children(places, "Layout/Road")
    yard_spots = children(places, "Layout/YardSpots")
    service_parking = children(places, "Layout/ServiceParking")
    parking = children(places, "Layout/CoreParkingSpots") + children(places, "Layout/PartsShopParkingSpots")
    line_starts = sum((first_children(places, f"Layout/{d}") for d in ("CheckoutDesks", "PartsDesks", "ToolDesks")), [])

    e = site.east
    road_lane = ((-70.0, 30.0), (70.0, 30.0))
    north = ((-40.0, 9.0), (40.0 + e, 9.0))
    south = ((-40.0, -26.0), (24.0 + e, -26.0))
    west = ((-40.0, 9.0), (-40.0, site.west_end))
    east = ((24.0 + e, 9.0), (24.0 + e, -26.0))
    yard_west = ((-9.0, 9.0), (-9.0, -26.0))
    aisles = [((-9.0, z), (24.0 + e, z)) for z in (-3.0, -9.0, -15.0, -21.0)]
    connectors = {x: ((x, 30.0), (x, 9.0)) for x in (-40.0, -10.0, 24.0 + e, 40.0 + e)}

    road = WaypointGraph("RoadPathFinder")
    road.lanes([road_lane, north, south, west, east] + list(connectors.values()))
    # Tow trucks stop at the unloading areas themselves; their first children are the forklifts' places.
    for p in traffic_spawns + children(places, "Layout/UnloadingAreas") + service_parking + parking:
        road.place(p)

    forklift = WaypointGraph("ForkliftPathFinder")
    forklift.lanes([north, south, east, yard_west, connectors[24.0 + e], connectors[40.0 + e]] + aisles)
    for p in (first_children(places, "Layout/UnloadingAreas") + yard_spots + children(places, "Layout/Crushers")
              + [at("Layout/RecycleLoadingScrapPile")] + service_parking):
        forklift.place(p)

    walkers = WaypointGraph("JunkyardPathFinder")
    walkers.lanes([north, south, west, east, yard_west, connectors[-40.0], connectors[-10.0]] + aisles)
    for p in [at("CustomerSpawn")] + parking:
        walkers.place(p)
    for spot in yard_spots:
        walkers.ring(spot, 4.0)
    for start in line_starts:
        # The line runs back from its start, one customer every 1.5.
        for k in range(5):
            walkers.place((start[0], start[1], start[2] - 1.5 * k))

    traffic = WaypointGraph("TrafficPathFinder")
    traffic.lanes([road_lane, connectors[-10.0], connectors[40.0 + e]])
    traffic.polyline([(70.0, 30.0), (TUTORIAL_SPAWN[0], TUTORIAL_SPAWN[2])])
    for p in traffic_spawns + [at("Layout/BarnFindUnloading"), at("Layout/BarnFindStagingPosition"),
                               at("Layout/RecycleLoadingPickUp"), TUTORIAL_SPAWN]:
        traffic.place(p)

    return {"name": "WaypointGraphs", "children": [g.to_object() for g in (road, forklift, walkers, traffic)]}


def dump_scene(scene: dict, graphs: dict) -> str:
    """The scene as indented JSON, with the graphs' long node and edge lists packed a few to a line."""
    packed = {}
    for g in graphs["children"]:
        fields = g["components"][0]
        for key in ("Nodes", "Edges"):
            marker = f"@@{g['name']}.{key}@@"
            packed[marker] = fields[key]
            fields[key] = marker
    text = json.dumps(scene, indent=2) + "\n"
    for marker, items in packed.items():
        lines, line = [], []
        for item in items:
            line.append(json.dumps(item).replace(".0,", ",").replace(".0]", "]"))
            if len(line) == 8:
                lines.append(", ".join(line))
                line = []
        if line:
            lines.append(", ".join(line))
        indent = " " * 12
        body = ("[\n" + ",\n".join(indent + l for l in lines) + "\n" + " " * 10 + "]") if lines else "[]"
        text = text.replace(json.dumps(marker), body)
    return text


YARD_ROWS = 4  # the yard's rows of spots between its four aisles
YARD_COLUMN = 4.5  # from one column of spots to the next
FIRST_YARD_COLUMNS = 6  # the first stage's yard, which the rest of the site is drawn around
DESK_STEP = 3.0


class Site:
    """How far the site's places move from the first stage's to fit a stage's counts.

    A larger yard grows east by whole columns, and everything east of it (the unloading areas, the
    service area, the crushers, the scrap pile and their lanes) moves along by as much; a longer
    customer car park runs further south with the west lane beside it; more checkout desks run west
    from the yard's corner. Its `east` is also what the stage scene's own ground and areas are drawn
    with (tools/make_stage2.py)."""

    def __init__(self, yard_spots: int, parking_spots: int, checkout_desks: int):
        self.yard_columns = max(FIRST_YARD_COLUMNS, -(-yard_spots // YARD_ROWS))
        self.east = (self.yard_columns - FIRST_YARD_COLUMNS) * YARD_COLUMN
        self.parking_end = -10.0 - 3.0 * (parking_spots - 1)
        self.west_end = min(-40.0, self.parking_end - 3.0)
        self.checkout_start = -6.0 - DESK_STEP * (checkout_desks - 1)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    scene_path = Path(sys.argv[1])
    stage_dir = Path(sys.argv[2])
    root = stage_dir.parent.parent
    stage_name = stage_dir.name
    assets = load(root, f"stages/{stage_name}/StageAssets")

    yard = load(root, ref(assets, "Yard"))
    yard_spots = top_value(load(root, ref(yard, "YardCapacityProperty")))
    yard_levels = load(root, ref(yard, "YardCapacity"))["Levels"] + 1

    parking = load(root, ref(assets, "Parking"))
    parking_upgrade = load(root, ref(parking, "Parking"))
    parking_spots = top_value(load(root, ref(parking, "ParkingCapacity")))

    shop = load(root, ref(assets, "PartsDepartment"))
    shop_levels = load(root, ref(shop, "PartsDepartment"))["Levels"] + 1
    shop_parking_levels = load(root, ref(shop, "Parking"))["Levels"] + 1
    shop_parking_spots = top_value(load(root, ref(shop, "ParkingCapacity")))
    parts_desks = len(shop["Cashiers"])

    tools = load(root, ref(assets, "ToolRental"))
    tool_levels = load(root, ref(tools, "ToolRental"))["Levels"] + 1
    tool_desks = len(tools["Cashiers"])

    service = load(root, ref(assets, "ServiceArea"))
    service_levels = load(root, ref(service, "ServiceArea"))["Levels"] + 1
    crushers = len(service["Crushers"])
    machines = len(service["Forklifts"]) + len(service["TowTrucks"])

    checkout = load(root, ref(assets, "Checkout"))
    checkout_levels = load(root, ref(checkout, "Checkout"))["Levels"] + 1
    checkout_desks = len(checkout["Cashiers"])

    site = Site(yard_spots, parking_spots, checkout_desks)
    e = site.east
    # The yard sits east of the road, the service area north-east, the parking and shop south-west.
    layout = {
        "name": "Layout",
        "children": [
            grid("YardSpots", yard_spots, (-6.0, -18.0), site.yard_columns, (YARD_COLUMN, 6.0)),
            row("UnloadingAreas", 2, (14.0 + e, -2.0), (6.0, 0.0), line=(0.0, -4.0)),
            row("ServiceParking", max(machines, 2), (16.0 + e, 16.0), (4.0, 0.0)),
            row("Crushers", crushers, (30.0 + e, 4.0), (0.0, 8.0)),
            marker("RecycleLoadingPickUp", (38.0 + e, 20.0)),
            marker("RecycleLoadingScrapPile", (34.0 + e, 16.0)),
            marker("BarnFindUnloading", (-14.0, 14.0)),
            marker("BarnFindStagingPosition", (-40.0, 14.0)),
            row("CoreParkingSpots", parking_spots, (-34.0, -10.0), (0.0, -3.0)),
            row("PartsShopParkingSpots", shop_parking_spots, (-26.0, 22.0), (3.0, 0.0)),
            row("CheckoutDesks", checkout_desks, (site.checkout_start, -20.0), (DESK_STEP, 0.0), line=(0.0, -2.0)),
            row("PartsDesks", parts_desks, (-20.0, 18.0), (DESK_STEP, 0.0), line=(0.0, -2.0)),
            row("ToolDesks", tool_desks, (-4.0, 18.0), (DESK_STEP, 0.0), line=(0.0, -2.0)),
            marker("AirDancer", (-22.0, 0.0)),
            marker("BuyServiceArea", (18.0 + e, 10.0)),
            marker("BuyPartsShop", (-18.0, 20.0)),
            marker("BuyToolRental", (-2.0, 20.0)),
            marker("BuyAdvertising", (-24.0, 2.0)),
            levels("CoreParkingLevels", parking_upgrade["Levels"] + 1, (-34.0, -18.0)),
            levels("PartsShopParkingLevels", shop_parking_levels, (-20.0, 22.0)),
            levels("PartsShopLevels", shop_levels, (-18.0, 20.0)),
            levels("ToolRentalLevels", tool_levels, (-2.0, 20.0)),
            levels("AdvertisingLevels", 1, (-24.0, 2.0)),
            levels("ServiceAreaLevels", service_levels, (18.0 + e, 10.0)),
            levels("YardLevels", yard_levels, (4.0 + e / 2, -6.0)),
            levels("CheckoutLevels", checkout_levels, (-10.0, -20.0)),
            # Over the yard's gate by the unloading areas, and at the head of the checkout's car park.
            counter("YardCounter", "YardCounterComponent", (12.0 + e, 2.0)),
            counter("ParkingCounter", "ParkingCounterComponent", (-34.0, -6.0)),
            # Both ends of the road: offered vehicles wait there and every car comes from one of them.
            {
                "name": "Road",
                "children": [
                    {"name": "TrafficSpawnWest", "position": point(-70.0, 30.0),
                     "components": [{"type": "TrafficSpawnBehavior"}]},
                    {"name": "TrafficSpawnEast", "position": point(70.0, 30.0),
                     "components": [{"type": "TrafficSpawnBehavior"}]},
                ],
            },
        ],
    }
    fields = {
        "CheckoutCashiersContainer": "Layout/CheckoutDesks",
        "PartsShopCashiersContainer": "Layout/PartsDesks",
        "ToolRentalCashiersContainer": "Layout/ToolDesks",
        "CrusherContainer": "Layout/Crushers",
        "RecycleLoadingPickUp": "Layout/RecycleLoadingPickUp",
        "RecycleLoadingScrapPile": "Layout/RecycleLoadingScrapPile",
        "ServiceUnloadingAreasContainer": "Layout/UnloadingAreas",
        "ServiceParkingSpotContainer": "Layout/ServiceParking",
        "BarnFindUnloading": "Layout/BarnFindUnloading",
        "BarnFindStagingPosition": "Layout/BarnFindStagingPosition",
        "CoreParkingSpots": "Layout/CoreParkingSpots",
        "PartsShopParkingSpots": "Layout/PartsShopParkingSpots",
        "YardSpotContainer": "Layout/YardSpots",
        "AirDancer": "Layout/AirDancer",
        "BuyServiceArea": "Layout/BuyServiceArea",
        "BuyPartsShop": "Layout/BuyPartsShop",
        "BuyToolRental": "Layout/BuyToolRental",
        "BuyAdvertising": "Layout/BuyAdvertising",
        "CoreParkingLevels": "Layout/CoreParkingLevels",
        "PartsShopParkingLevels": "Layout/PartsShopParkingLevels",
        "PartsShopLevels": "Layout/PartsShopLevels",
        "ToolRentalLevels": "Layout/ToolRentalLevels",
        "AdvertisingLevels": "Layout/AdvertisingLevels",
        "ServiceAreaLevels": "Layout/ServiceAreaLevels",
        "YardLevels": "Layout/YardLevels",
        "CheckoutLevels": "Layout/CheckoutLevels",
    }

    scene = json.loads(scene_path.read_text())
    objects = [o for o in scene["objects"] if o.get("name") != "Layout"]
    context = next(o for o in objects if o.get("name") == "SceneContext")
    components = [c for c in context["components"] if c.get("type") != "SceneComponentInstaller"]
    components.append({"type": "SceneComponentInstaller", **fields})
    context["components"] = components
    objects.append(layout)
    objects = [o for o in objects if o.get("name") not in ("TutorialTargets", "WaypointGraphs")]
    # Scene components are injected in scene order; the targets go first, so that no component whose
    # injection spawns the stage's agents can register an agent's target before them.
    objects.insert(objects.index(context) + 1, tutorial_targets())
    click_areas = sum(outline_click_areas(o) for o in objects)
    graphs = waypoint_graphs(objects, site)
    objects.append(graphs)
    scene["objects"] = objects
    graph_sizes = ", ".join(f"{g['name']} {len(g['components'][0]['Nodes'])} nodes" for g in graphs["children"])
    scene_path.write_text(dump_scene(scene, graphs))
    print(f"{scene_path}: {yard_spots} yard spots, {parking_spots} parking, {shop_parking_spots} shop parking, "
          f"{checkout_desks}+{parts_desks}+{tool_desks} desks, {crushers} crushers, {click_areas} outlined click areas; graphs "
          + graph_sizes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
