#!/usr/bin/env python3
"""Writes the second stage's assets (content/stages/Stage2) from the first stage's, a step up.

The county scrapworks keeps the first stage's shape (the same features, cards, part kinds, vehicle
models and tools) and raises its figures, so that opening it feels like a promotion:
  - feature upgrades cost FIRST_LEVEL_PRICE times as much at their first level and UPGRADE_PRICE times
    as much at their top, so the starting money (the same on every stage) still buys the first machines
    and a few cars; cards cost CARD_PRICE times as many gems;
  - parts are worth PART_VALUE times as much, so vehicles (priced from their parts) cost as much more,
    and the tools rent and sell for TOOL_PRICE times as much;
  - the yard and the customers' parking hold more cars, and the checkout, the parts department and
    the tool rental each get one more desk, opened by a rule on their area's level;
  - the stage has missions of its own, its own music lead and no tutorial;
  - its scene (content/scenes/Stage2.json) is the first stage's with the ground, the fences and the
    click areas moved and widened the way tools/stage_layout.py moves the places for the larger
    counts, on greener county ground; run stage_layout.py on it afterwards for its layout.
Stage.json (the stage card) and README.md are written by hand and left alone; every other file is
rewritten.

    tools/make_stage2.py content
    tools/stage_layout.py content/scenes/Stage2.json content/stages/Stage2
"""

import json
import shutil
import sys
from pathlib import Path

from stage_layout import Site

SOURCE = "Stage1"
STAGE = "Stage2"

FIRST_LEVEL_PRICE = 1.5
UPGRADE_PRICE = 2.5
CARD_PRICE = 1.5
PART_VALUE = 2.5
TOOL_PRICE = 2.5

CAPACITIES = {
    "YardCapacity": [4, 6, 8, 11, 14, 17, 20, 24, 28, 32, 36],
    "ParkingCapacity": [3, 4, 5, 6, 8, 9, 10, 12, 14],
}

CARD_CATEGORY = 2

# The extra desk of each counter: (folder, feature file, cashier list field, new upgrade, price of its
# first and last level, the rule that opens it and the area level it needs).
EXTRA_DESKS = [
    ("Checkout", "Checkout_", "CheckoutCashier4", "CheckoutCashier3", 120000, 1200000,
     "FourthCheckoutCashier", "Checkout/CheckoutCounter", 4),
    ("PartsShop", "PartsDepartment_", "PartsCashier3", "PartsCashier2", 100000, 1000000,
     "ThirdPartsCashier", "PartsShop/PartsDepartment", 4),
    ("ToolRental", "ToolRental_", "ToolCashier3", "ToolCashier2", 90000, 950000,
     "ThirdToolCashier", "ToolRental/ToolRental", 4),
]

MUSIC = {"type": "StageMusicSO", "Layer1": "stage2", "Layer2": "stage3", "Layer3": "stage1"}

M = f"Missions.{STAGE}"


def upgrade_goal(name: str, value: int, upgrade: str) -> dict:
    return {"Name": f"{M}.Goals.{name}", "Type": 0, "Value": value, "Upgrade": ref(f"Upgrades/{upgrade}")}


def goal(name: str, kind: int, value: int) -> dict:
    return {"Name": f"{M}.Goals.{name}", "Type": kind, "Value": value}


def ref(path: str) -> dict:
    return {"asset": f"stages/{STAGE}/{path}"}


# Goal types: 2 money earned, 4 stars, 8 vehicles bought, 9 wrecks crushed, 11 tools rented, 13 parts
# sold, 14 parts sold by the parts department, 17 customers served, 35 a card's level.
MISSIONS = [
    (f"{M}.Marketplace.BiggerHauls", 15, [goal("BuyVehicles5", 8, 5),
                                          upgrade_goal("CheckoutCashier2", 1, "Checkout/CheckoutCashier2")]),
    (f"{M}.Yard.CountyLot", 20, [upgrade_goal("YardCapacity4", 4, "Yard/YardCapacity"),
                                 upgrade_goal("Parking3", 3, "Parking/Parking")]),
    (f"{M}.Money.CountyCash", 25, [goal("Earn50K", 2, 50000)]),
    (f"{M}.ServiceArea.Fleet", 25, [upgrade_goal("Forklift2", 1, "ServiceArea/Forklift2"),
                                    goal("Crush15", 9, 15)]),
    (f"{M}.ServiceArea.HeavyPress", 35, [upgrade_goal("Crusher2Level3", 3, "ServiceArea/Crusher2"),
                                         upgrade_goal("TowTruck2Level3", 3, "ServiceArea/TowTruck2")]),
    (f"{M}.Checkout.Rush", 25, [goal("Customers150", 17, 150), goal("PartsSold300", 13, 300)]),
    (f"{M}.PartsShop.FullShelves", 30, [upgrade_goal("PartsStorage3", 3, "PartsShop/PartsStorage"),
                                        goal("PartsShopSold80", 14, 80)]),
    (f"{M}.ToolRental.ToolLibrary", 30, [upgrade_goal("ToolCashier3", 1, "ToolRental/ToolCashier3"),
                                         goal("ToolsRented60", 11, 60)]),
    (f"{M}.Cards.Management", 35, [{"Name": f"{M}.Goals.MarketplaceManager1", "Type": 35, "Value": 1,
                                    "Card": ref("Upgrades/Cards/MarketplaceManager")}]),
    (f"{M}.Money.Magnate", 60, [goal("Earn5M", 2, 5000000), goal("Stars4", 4, 4)]),
]


def restage(node):
    """The asset with every reference into the first stage pointed at the second."""
    if isinstance(node, dict):
        return {k: restage(v) for k, v in node.items()}
    if isinstance(node, list):
        return [restage(v) for v in node]
    if isinstance(node, str):
        return node.replace(f"stages/{SOURCE}/", f"stages/{STAGE}/")
    return node


def money(value: float, factor: float) -> int:
    """A price scaled and rounded to a readable figure (two significant digits, at least 1)."""
    scaled = value * factor
    if scaled < 100:
        return max(1, round(scaled))
    digits = len(str(int(scaled))) - 2
    return int(round(scaled / 10 ** digits) * 10 ** digits)


def tune(asset: dict) -> dict:
    kind = asset.get("type")
    if kind == "UpgradeSO":
        card = asset.get("Category") == CARD_CATEGORY
        asset["StartValue"] = money(asset["StartValue"], CARD_PRICE if card else FIRST_LEVEL_PRICE)
        asset["EndValue"] = money(asset["EndValue"], CARD_PRICE if card else UPGRADE_PRICE)
    elif kind == "UpgradePropertySO" and asset["Name"] in CAPACITIES:
        asset["CustomCurve"] = CAPACITIES[asset["Name"]]
        asset["Levels"] = len(asset["CustomCurve"]) - 1
    elif kind == "JunkVehiclePartSO":
        for field in ("ValueStart", "ValueEnd", "ScrapValue"):
            asset[field] = money(asset[field], PART_VALUE)
    elif kind == "ToolSO":
        asset["Cost"] = money(asset["Cost"], TOOL_PRICE)
        asset["RentalCost"] = money(asset["RentalCost"], TOOL_PRICE)
    elif kind == "StageAssets":
        asset.pop("Tutorial", None)
        asset["Music"] = ref("Music")
    elif kind == "StageMissionsSO":
        asset["Name"] = STAGE
        asset["Icon"] = f"Missions-{STAGE}"
        asset["Missions"] = [{"Name": n, "Reward": r, "Goals": g} for n, r, g in MISSIONS]
    return asset


def priced_vehicle(asset: dict, parts: dict) -> dict:
    # A vehicle costs at most 0.8 of its parts' top values (the car in new condition).
    top = sum(parts[p["asset"]]["ValueEnd"] for p in asset["Parts"])
    asset["MaxPrice"] = int(round(top * 0.8))
    asset["MinPrice"] = int(round(top * 0.05))
    return asset


# The county's ground, a shade greener than the roadside yard's.
GROUND_COLOUR = "#3B3D2EFF"
FENCE_POST_STEP = 2.85


def shifted(at: list, dx: float) -> list:
    return [round(at[0] + dx, 2)] + list(at[1:])


def stage_scene(first: dict, site: Site) -> dict:
    """The first stage's scene, with what stands east of the yard moved east by the site's growth,
    the yard's lot, fence and lanes widened to match, the car park's asphalt run south to its last
    spot and the desk pads widened for the extra desks. The layout objects are left to
    stage_layout.py."""
    scene = json.loads(json.dumps(first))
    e = site.east
    for o in scene["objects"]:
        if o["name"] == "SceneContext":
            for c in o["components"]:
                if c["type"] == "StageInstaller":
                    c["Assets"] = ref("StageAssets")
        if o["name"] == "ManagementAreas":
            for area in o["children"]:
                behaviour = next(c for c in area["components"] if c["type"] == "ManagementClickAreaBehavior")
                dx = {"ServiceArea": e, "AdvertisingArea": e, "YardArea": e / 2}.get(area["name"], 0.0)
                if area["name"] == "CheckoutArea":
                    dx = (site.checkout_start + 12.0) / 2
                area["position"] = shifted(area["position"], dx)
                behaviour["CameraCenterPosition"] = shifted(behaviour["CameraCenterPosition"], dx)
                if area["name"] == "YardArea":
                    behaviour["Zoom"] = int(round(behaviour["Zoom"] * (1 + e / 60)))
        if o["name"] == "Scenery":
            grounds = next(c for c in o["children"] if c["name"] == "Grounds")["components"][0]
            for material in grounds["Materials"]:
                if material["Name"] == "Ground":
                    material["Color"] = GROUND_COLOUR
            grounds["Shape"] = site_shapes(grounds["Shape"], site)
    return scene


def site_shapes(shapes: list, site: Site) -> list:
    e = site.east
    lot_east = 19.5 + e  # the yard's lot runs from its west fence at x -9 to here
    out = []
    for shape in shapes:
        x, y, z = shape["Center"]
        w, h, d = shape["Size"]
        material = shape["Material"]
        if material == "Fence" and z == -21.5:
            continue  # the south fence is drawn again below at the lot's new width
        if x >= 20.0 and z < 26.0:
            x += e  # the service area, the crushers, the scrap pile and their lanes
        elif material == "Gravel" and (z, d) == (9.0, 6.0):
            x, w = x + e / 2, w + e  # the lane along the yard's north side
        elif material == "Gravel" and (z, d) == (-26.0, 6.0):
            x, w = x + e / 2, w + e  # along its south side
        elif material == "Gravel" and (x, w) == (-40.0, 6.0) and d > 20:
            top = z + d / 2
            bottom = site.west_end - 3.0
            z, d = (top + bottom) / 2, top - bottom
        elif material == "Lot":
            x, w = (-9.0 + lot_east) / 2, lot_east + 9.0
        elif material == "Asphalt" and x == -34.0:
            top = z + d / 2
            bottom = site.parking_end - 1.5
            z, d = (top + bottom) / 2, top - bottom
        elif material == "Concrete" and z == -20.0:
            west = site.checkout_start - 2.5
            x, w = (west + x + w / 2) / 2, x + w / 2 - west
        elif material == "Concrete" and z == 18.0:
            w += 2.0 * DESK_WIDENING  # room for the third desk
            x += DESK_WIDENING
        out.append(dict(shape, Center=[round(x, 2), y, round(z, 2)], Size=[round(w, 2), h, round(d, 2)]))
    posts = int(round((lot_east + 9.0) / FENCE_POST_STEP))
    step = (lot_east + 9.0) / posts
    for k in range(posts + 1):
        out.append({"Kind": "Box", "Size": [0.18, 1.4, 0.18], "Center": [round(-9.0 + k * step, 2), 0.7, -21.5],
                    "Material": "Fence"})
    for rail in (0.55, 1.15):
        out.append({"Kind": "Box", "Size": [round(lot_east + 9.0, 2), 0.1, 0.08],
                    "Center": [round((lot_east - 9.0) / 2, 2), rail, -21.5], "Material": "Fence"})
    return out


DESK_WIDENING = 1.0  # the parts and tool counters' pads grow by as much on each side


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    content = Path(sys.argv[1])
    source, target = content / "stages" / SOURCE, content / "stages" / STAGE
    kept = {name: (target / name).read_text() for name in ("Stage.json", "README.md") if (target / name).exists()}
    shutil.rmtree(target, ignore_errors=True)
    written = {}
    for path in sorted(source.rglob("*.json")):
        relative = path.relative_to(source)
        if relative.name in ("Stage.json", "Tutorial.json"):
            continue
        written[relative] = tune(restage(json.loads(path.read_text())))
    parts = {f"stages/{STAGE}/{r.with_suffix('').as_posix()}": a for r, a in written.items()
             if a.get("type") == "JunkVehiclePartSO"}
    for relative, asset in written.items():
        if asset.get("type") == "JunkVehicleSO":
            priced_vehicle(asset, parts)

    for folder, feature, name, model, start, end, rule, area, level in EXTRA_DESKS:
        upgrades = Path("Upgrades") / folder
        desk = dict(written[upgrades / f"{model}.json"], Name=name, Icon=f"Icon-{name}",
                    StartValue=start, EndValue=end)
        written[upgrades / f"{name}.json"] = desk
        group = written[upgrades / f"{feature}.json"]
        desk_ref = ref(f"Upgrades/{folder}/{name}")
        group["AllUpgrades"].append(desk_ref)
        group["Cashiers"].append(desk_ref)
        written[Path("Upgrades/Rules") / f"{rule}.json"] = {
            "type": "UpgradeDependencySO", "Name": rule, "DependantUpgradeIcon": "",
            "Dependents": [desk_ref], "DependentLevel": 1,
            "DependencyUpgrade": ref(f"Upgrades/{area}"), "DependencyLevel": level}
    written[Path("Music.json")] = dict(MUSIC)

    target.mkdir(parents=True)
    for name, text in kept.items():
        (target / name).write_text(text)
    for relative, asset in sorted(written.items()):
        out = target / relative
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(asset, indent=2) + "\n")
    yard = written[Path("Upgrades/Yard/YardCapacityProperty.json")]["CustomCurve"][-1]
    parking = written[Path("Upgrades/Parking/ParkingCapacityProperty.json")]["CustomCurve"][-1]
    desks = len(written[Path("Upgrades/Checkout/Checkout_.json")]["Cashiers"])
    first = json.loads((content / "scenes" / f"{SOURCE}.json").read_text())
    scene = stage_scene(first, Site(yard, parking, desks))
    (content / "scenes" / f"{STAGE}.json").write_text(json.dumps(scene, indent=2) + "\n")
    print(f"{target}: {len(written) + len(kept)} assets; content/scenes/{STAGE}.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
