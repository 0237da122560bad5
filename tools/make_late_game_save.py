#!/usr/bin/env python3
"""Writes the late-game save of the first stage: every upgrade and card at its top level, every yard
spot filled, the storages stocked and a few bought vehicles waiting to be fetched.

The benchmarks and the soak test start from it, so it is built from the shipped content (upgrade names
and levels, the scene's yard spots, vehicles, parts and tools) and stays true when the content changes.

    tools/make_late_game_save.py [--content content] [--out tests/fixtures/headless/late-game.json]
"""

import argparse
import json
import pathlib

STAGE = "Stage1"
MONEY = 5_000_000.0
GEMS = 500
# The player claimed two daily rewards, the last on the morning the tests' clocks read (14 March 2026,
# 09:00 UTC, in ticks of 100 ns since the year 1), and was last paid for time away at the moment the
# tests' time server answers (09:26:53), so no reward panel opens over a test that plays the save.
CLAIMED_DAILY_REWARDS = 2
LAST_CLAIM_TICKS = ((739_688 * 24 + 9) * 3600) * 10_000_000
LAST_OFFLINE_TICKS = (((739_688 * 24 + 9) * 60 + 26) * 60 + 53) * 10_000_000
PICKUP_QUEUE = 3
STORED_PARTS = 48
STORED_TOOLS = 24
# The part conditions a yard vehicle's parts cycle through (Poor, Good, Excellent).
CONDITIONS = [1, 2, 3]
COLORS = ["#3366AA", "#AA3333", "#33AA66", "#CCCC33", "#777777", "#EEEEEE"]
CARD_COMMAND = "CardUpgradeCommand"


def load(content, asset):
    return json.loads((content / (asset + ".json")).read_text())


def asset_of(reference):
    return reference["asset"]


def top_value(prop):
    """The value of an upgrade property at its top level (only the custom curves are tables)."""
    if prop.get("CustomCurve"):
        return prop["CustomCurve"][min(prop["Levels"], len(prop["CustomCurve"]) - 1)]
    return prop["EndValue"]


def upgrades(content):
    """Every upgrade of the stage as (name, top level, is a card), in file order."""
    found = []
    for path in sorted((content / "stages" / STAGE / "Upgrades").rglob("*.json")):
        data = json.loads(path.read_text())
        if data.get("type") == "UpgradeSO":
            found.append((data["Name"], data["Levels"], data["UpgradeCommand"] == CARD_COMMAND))
    return found


def scene_children(content, container):
    scene = json.loads((content / "scenes" / (STAGE + ".json")).read_text())
    nodes = scene["objects"]
    for name in container.split("/"):
        node = next(o for o in nodes if o.get("name") == name)
        nodes = node.get("children", [])
    return nodes


def yard_spot_count(content):
    scene = json.loads((content / "scenes" / (STAGE + ".json")).read_text())
    installer = next(c for o in scene["objects"] for c in o.get("components", [])
                     if c.get("type") == "SceneComponentInstaller")
    spots = len(scene_children(content, installer["YardSpotContainer"]))
    yard = load(content, "stages/%s/Upgrades/Yard/Yard" % STAGE)
    capacity = top_value(load(content, asset_of(yard["YardCapacityProperty"])))
    return min(spots, int(capacity))


def property_top(content, upgrade_asset):
    upgrade = load(content, upgrade_asset)
    return int(top_value(load(content, asset_of(upgrade["Properties"][0]))))


class Ids:
    def __init__(self, first):
        self.last = first - 1

    def next(self):
        self.last += 1
        return self.last


def part_value(part, condition):
    # Scrap 0 .. New 4 spans the part's value range.
    return round(part["ValueStart"] + (part["ValueEnd"] - part["ValueStart"]) * condition / 4.0, 2)


def vehicle_record(content, vehicle_asset, index, ids, yard_id):
    vehicle = load(content, vehicle_asset)
    vehicle_id = ids.next()
    parts = []
    for number, reference in enumerate(vehicle["Parts"]):
        part = load(content, asset_of(reference))
        condition = CONDITIONS[(index + number) % len(CONDITIONS)]
        parts.append({"Id": ids.next(), "VehicleId": vehicle_id, "Name": part["Name"], "Condition": condition,
                      "Value": part_value(part, condition), "VehicleName": vehicle["Name"]})
    years = vehicle["YearEnd"] - vehicle["YearStart"]
    return {"Id": vehicle_id, "YardId": yard_id, "Name": vehicle["Name"],
            "Year": vehicle["YearStart"] + (index * 7) % (years + 1), "Category": vehicle["Category"],
            "Color": COLORS[index % len(COLORS)],
            "Cost": float(round(vehicle["MinPrice"] + (vehicle["MaxPrice"] - vehicle["MinPrice"]) * 0.4)),
            "Parts": parts}


def build(content):
    stage_dir = "stages/%s" % STAGE
    vehicles = load(content, stage_dir + "/Vehicles/Vehicles")
    market = [asset_of(v) for v in load(content, asset_of(vehicles["MarketplaceVehicles"]))["JunkVehicles"]]
    barn = [asset_of(v) for v in load(content, asset_of(vehicles["BarnFindVehicles"]))["JunkVehicles"]]
    ids = Ids(1000)

    stage_upgrades, cards = [], []
    for name, levels, is_card in upgrades(content):
        if is_card:
            cards.append({"Name": name, "Level": levels, "Setting": 1.0})
        else:
            stage_upgrades.append({"Name": name, "Level": levels})

    # Mostly marketplace vehicles, every fourth a barn find, so both kinds stand in the yard.
    yard = []
    for spot in range(yard_spot_count(content)):
        pool = barn if spot % 4 == 3 and barn else market
        yard.append(vehicle_record(content, pool[spot % len(pool)], spot, ids, spot))
    pickup = [vehicle_record(content, market[i % len(market)], 100 + i, ids, 0) for i in range(PICKUP_QUEUE)]

    all_parts = [load(content, asset_of(p)) for p in load(content, stage_dir + "/Parts/Parts")["AllParts"]]
    part_capacity = property_top(content, stage_dir + "/Upgrades/PartsShop/PartsStorage")
    stored_parts = []
    for i in range(min(STORED_PARTS, part_capacity)):
        part = all_parts[i % len(all_parts)]
        condition = CONDITIONS[i % len(CONDITIONS)]
        stored_parts.append({"Id": ids.next(), "VehicleId": 0, "Name": part["Name"], "Condition": condition,
                             "Value": part_value(part, condition), "VehicleName": "Hatchback"})

    tools_so = load(content, stage_dir + "/Tools/Tools")
    grades = [("GoodTools", 0), ("BetterTools", 1), ("BestTools", 2)]
    tools = [(load(content, asset_of(t))["Name"], grade) for key, grade in grades for t in tools_so.get(key, [])]
    tool_capacity = property_top(content, stage_dir + "/Upgrades/ToolRental/ToolStorage")
    stored_tools = [{"Name": tools[i % len(tools)][0], "Grade": tools[i % len(tools)][1], "Damage": 0.0}
                    for i in range(min(STORED_TOOLS, tool_capacity))]

    stage = {"Money": MONEY, "Upgrades": stage_upgrades, "CollectedMissions": [], "ToolStorage": stored_tools,
             "PartStorage": stored_parts, "PartsShopQueue": [], "JunkPickupQueue": pickup, "JunkVehicles": yard}
    return {"SaveVersion_1.0.0": {
        "General": {"HoursPlayed": 20.0, "LastIdGenerated": ids.last + 1},
        "Perks": {"Gems": GEMS, "ClaimedDailyRewards": CLAIMED_DAILY_REWARDS, "OfflineIncomePerHour": 0,
                  "LastDailyRewardDate": {"ticks": LAST_CLAIM_TICKS},
                  "LastOfflineRewardDate": {"ticks": LAST_OFFLINE_TICKS}, "Cards": cards},
        "StageSettings": {"UnlockedStages": [STAGE], "LastStage": STAGE},
        "Stages": {STAGE: stage},
    }}


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", type=pathlib.Path, default=root / "content")
    parser.add_argument("--out", type=pathlib.Path, default=root / "tests/fixtures/headless/late-game.json")
    arguments = parser.parse_args()
    arguments.out.write_text(json.dumps(build(arguments.content), indent=1) + "\n")


if __name__ == "__main__":
    main()
