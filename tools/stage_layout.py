#!/usr/bin/env python3
"""Lays out the places of a stage scene from the stage's own configuration.

The stage scene's layout markers (yard spots, parking, unloading areas, desks, crushers and the level
dressing of each building) follow from the stage's upgrades: as many yard spots as the yard's top
capacity, as many parking spots as the parking's, one desk per configured cashier upgrade, one crusher
per crusher upgrade, one dressing object per level. This script writes them into the scene file as the
"Layout" object (with the road's two traffic spawn points) and the SceneComponentInstaller component of the scene context, keeping every other
object of the scene as it is.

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
            child["children"] = [{"name": "LineStart", "position": point(x + line[0], z + line[1])}]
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

    # The yard sits east of the road, the service area north-east, the parking and shop south-west.
    layout = {
        "name": "Layout",
        "children": [
            grid("YardSpots", yard_spots, (-6.0, -18.0), 6, (4.5, 6.0)),
            row("UnloadingAreas", 2, (14.0, -2.0), (6.0, 0.0), line=(0.0, -4.0)),
            row("ServiceParking", max(machines, 2), (16.0, 16.0), (4.0, 0.0)),
            row("Crushers", crushers, (30.0, 4.0), (0.0, 8.0)),
            marker("RecycleLoadingPickUp", (38.0, 20.0)),
            marker("RecycleLoadingScrapPile", (34.0, 16.0)),
            marker("BarnFindUnloading", (-14.0, 14.0)),
            marker("BarnFindStagingPosition", (-40.0, 14.0)),
            row("CoreParkingSpots", parking_spots, (-34.0, -10.0), (0.0, -3.0)),
            row("PartsShopParkingSpots", shop_parking_spots, (-26.0, 22.0), (3.0, 0.0)),
            row("CheckoutDesks", checkout_desks, (-12.0, -20.0), (3.0, 0.0), line=(0.0, -2.0)),
            row("PartsDesks", parts_desks, (-20.0, 18.0), (3.0, 0.0), line=(0.0, -2.0)),
            row("ToolDesks", tool_desks, (-4.0, 18.0), (3.0, 0.0), line=(0.0, -2.0)),
            marker("AirDancer", (-22.0, 0.0)),
            marker("BuyServiceArea", (18.0, 10.0)),
            marker("BuyPartsShop", (-18.0, 20.0)),
            marker("BuyToolRental", (-2.0, 20.0)),
            marker("BuyAdvertising", (-24.0, 2.0)),
            levels("CoreParkingLevels", parking_upgrade["Levels"] + 1, (-34.0, -18.0)),
            levels("PartsShopParkingLevels", shop_parking_levels, (-20.0, 22.0)),
            levels("PartsShopLevels", shop_levels, (-18.0, 20.0)),
            levels("ToolRentalLevels", tool_levels, (-2.0, 20.0)),
            levels("AdvertisingLevels", 1, (-24.0, 2.0)),
            levels("ServiceAreaLevels", service_levels, (18.0, 10.0)),
            levels("YardLevels", yard_levels, (4.0, -6.0)),
            levels("CheckoutLevels", checkout_levels, (-10.0, -20.0)),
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
    scene["objects"] = objects
    scene_path.write_text(json.dumps(scene, indent=2) + "\n")
    print(f"{scene_path}: {yard_spots} yard spots, {parking_spots} parking, {shop_parking_spots} shop parking, "
          f"{checkout_desks}+{parts_desks}+{tool_desks} desks, {crushers} crushers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
