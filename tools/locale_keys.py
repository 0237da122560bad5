#!/usr/bin/env python3
"""Lists the localisation keys the content of the stages needs and the en-US table lacks.

    tools/locale_keys.py [--content DIR] [--write]

With --write the missing keys are added to Locales/en-US.json with a readable first text made from
the asset's name ("YardCapacity" -> "Yard Capacity"), for a writer to polish. Exits 1 when keys are
missing and --write is not given.
"""
import argparse
import json
import pathlib
import re
import sys

UPGRADE_CATEGORIES = {1: "BarnFind", 2: "Cards", 3: "Advertising", 4: "Checkout", 5: "Marketplace",
                      6: "Parking", 7: "ServiceArea", 8: "PartsShop", 9: "ToolRental", 10: "Yard"}
VEHICLE_CATEGORIES = {0: "JunkVehicle", 1: "BarnFind"}
TOOL_GRADES = {0: "Good", 1: "Better", 2: "Best"}


def words(name):
    spaced = re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", " ", name)
    return re.sub(r"(?<=[A-Za-z])(?=[0-9])", " ", spaced).replace("_", " ").strip()


def needed_keys(content):
    keys = {}
    for path in sorted((content / "stages").rglob("*.json")):
        asset = json.loads(path.read_text())
        kind = asset.get("type")
        name = asset.get("Name", "")
        if kind == "UpgradeSO":
            category = UPGRADE_CATEGORIES.get(asset.get("Category"))
            if category == "Cards":
                keys[f"Cards.{name}.Name"] = words(name)
                keys[f"Cards.{name}.Description"] = f"A manager card: {words(name).lower()}."
            elif category:
                keys[f"Upgrades.{category}.{name}.Name"] = words(name)
                keys[f"Upgrades.{category}.{name}.Description"] = f"Improves {words(name).lower()}."
        elif kind == "JunkVehicleSO":
            category = VEHICLE_CATEGORIES.get(asset.get("Category"), "JunkVehicle")
            keys[f"Vehicles.{category}.{name}.Name"] = words(name)
        elif kind == "JunkVehiclePartSO":
            keys[f"Vehicles.Parts.{name}.Name"] = words(name)
            if asset.get("SpriteName"):
                keys[asset["SpriteName"]] = f"<sprite name=CarPart-{name}>"
        elif kind == "ToolSO":
            keys[f"Tools.{TOOL_GRADES.get(asset.get('Grade'), 'Good')}.{name}.Name"] = words(name)
        elif kind == "StageSO":
            keys[f"Stage.{name}.Name"] = words(name)
            keys[f"Stage.{name}.Description"] = f"{words(name)}: a junkyard of your own."
        elif kind == "StageMissionsSO":
            for mission in asset.get("Missions", []):
                keys[mission["Name"]] = words(mission["Name"].split(".")[-1])
                for goal in mission.get("Goals", []):
                    keys[goal["Name"]] = words(goal["Name"].split(".")[-1])
        elif kind == "TutorialSO":
            for sequence in asset.get("Sequences", []):
                keys["Tutorial.Intro." + sequence["Name"]] = words(sequence["Name"].removeprefix("Tutorial_")) + "."
    return keys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", default=pathlib.Path(__file__).resolve().parent.parent / "content",
                        type=pathlib.Path)
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    table_path = args.content / "Locales" / "en-US.json"
    table = json.loads(table_path.read_text())
    missing = {key: text for key, text in needed_keys(args.content).items() if key not in table}
    if not missing:
        print("no keys missing")
        return 0
    if args.write:
        table.update(missing)
        table_path.write_text(json.dumps(dict(sorted(table.items())), indent=2, ensure_ascii=False) + "\n")
        print(f"added {len(missing)} keys to {table_path}")
        return 0
    for key in sorted(missing):
        print(key)
    return 1


if __name__ == "__main__":
    sys.exit(main())
