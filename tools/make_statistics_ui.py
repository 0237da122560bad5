#!/usr/bin/env python3
"""Writes the statistics screen's template and wires it into the UI scene:
  - templates/ui/StatisticsPanel.json: the income card (per minute, long-term average, total) with its
    chart, customers and yard side by side, parking, and one row for each department (parts
    department, service area, tool rental) with its rate, speed, upgrade bar, chart and Go button;
  - scenes/UI.json: the panel included under "RootCanvas/PanelContainer" and its heads-up button
    "StatisticsButton" in the bottom bar (see bottom_bar.py).
Running it again gives the same files.

    tools/make_statistics_ui.py
"""

from bottom_bar import wire_button, wire_panel
from ui_kit import (CARD, CARD_LIGHT, GOOD, MIN_TOUCH, TEXT, TEXT_DIM, image, label, node, panel, rect, save,
                    stretch, text_button)

CHART_POINTS = 50
BODY_WIDTH = 984  # the panel's body: 1080 less the panel's and the body's margins
GAP = 12
INCOME_HEIGHT = 230
SMALL_HEIGHT = 130
PARKING_HEIGHT = 170
TITLE_HEIGHT = 56
DEPARTMENT_HEIGHT = 190
DARK_TEXT = "#1C2733FF"

# The department rows: object name, area, caption, icon.
DEPARTMENTS = [
    ("PartsDepartmentItem", "PartsDepartment", "Parts Department", "Icon-PartsDepartment"),
    ("ServiceAreaDepartmentItem", "ServiceArea", "Service Area", "Icon-ServiceArea"),
    ("ToolRentalDepartmentItem", "ToolRental", "Tool Rental", "Icon-ToolRental"),
]


def block(name, x, y, width, height, *components, children=None):
    """A block whose top-left corner is (x, y) pixels from the body's top-left corner."""
    return node(name, rect((width, height), (0, 1), pivot=(0, 1), pos=(x, -y)), *components, children=children)


def chart(name, size, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-20, 0)):
    """A line chart of a statistic's last 50 minutes over a faint zero line."""
    return node(name, rect(size, anchor, pivot=pivot, pos=pos),
                {"type": "LineStrip", "Color": GOOD, "Thickness": 4, "RaycastTarget": False,
                 "Points": [[0, 0]] * CHART_POINTS},
                {"type": "StatisticGraphUI"},
                children=[node("ZeroLine", rect((0, 2), (0, 0.5), (1, 0.5)), image("#FFFFFF26", raycast=False))])


def statistic(name, caption, x, y, width, height, text_width, lines, chart_size):
    """A statistic card: its caption, its text below and its chart on the right."""
    path = f"Body/{name}"
    return block(name, x, y, width, height, image(CARD, radius=28, raycast=False),
                 {"type": "StatisticItemUI", "StatText": f"{path}/StatText", "Graph": f"{path}/Graph"},
                 children=[
                     label("Caption", caption, 30, rect((text_width, 40), (0, 1), pivot=(0, 1), pos=(24, -12)),
                           TEXT_DIM, "MiddleLeft"),
                     label("StatText", "", 38, rect((text_width, 48 * lines), (0, 1), pivot=(0, 1), pos=(24, -56)),
                           TEXT, "UpperLeft"),
                     chart("Graph", chart_size),
                 ])


def department(name, area, caption, icon, y):
    path = f"Body/{name}"
    progress = node("UpgradeProgress", rect((380, 14), (0, 0), pivot=(0, 0), pos=(150, 22)),
                    {"type": "Slider", "Interactable": False, "MinValue": 0, "MaxValue": 1, "Value": 0,
                     "FillRect": f"{path}/UpgradeProgress/Fill"},
                    children=[
                        node("Track", stretch(), image("#FFFFFF1F", radius=7, raycast=False)),
                        node("Fill", rect((0, 0), (0, 0), (0, 1)), image(GOOD, radius=7, raycast=False)),
                    ])
    return block(name, 0, y, BODY_WIDTH, DEPARTMENT_HEIGHT, image(CARD, radius=28, raycast=False),
                 {"type": "DepartmentItemUI", "Type": area, "Icon": f"{path}/Icon", "Name": f"{path}/Name",
                  "Income": f"{path}/Income", "Speed": f"{path}/Speed", "GoButton": f"{path}/GoButton",
                  "UpgradeProgress": f"{path}/UpgradeProgress", "IncomeGraph": f"{path}/IncomeGraph"},
                 children=[
                     node("Icon", rect((112, 112), (0, 0.5), pivot=(0, 0.5), pos=(20, 8)),
                          image(sprite=icon, raycast=False)),
                     label("Name", caption, 40, rect((380, 52), (0, 1), pivot=(0, 1), pos=(150, -14)), TEXT,
                           "MiddleLeft"),
                     label("Income", "", 34, rect((380, 46), (0, 1), pivot=(0, 1), pos=(150, -68)), TEXT,
                           "MiddleLeft"),
                     label("Speed", "", 30, rect((380, 40), (0, 1), pivot=(0, 1), pos=(150, -114)), TEXT_DIM,
                           "MiddleLeft"),
                     progress,
                     chart("IncomeGraph", (210, 110), pos=(-214, 0)),
                     text_button("GoButton", "Go", rect((170, MIN_TOUCH + 12), (1, 0.5), pivot=(1, 0.5), pos=(-20, 0)),
                                 caption_size=44, caption_color=DARK_TEXT),
                 ])


def statistics_panel():
    half = (BODY_WIDTH - GAP) // 2
    small_y = INCOME_HEIGHT + GAP
    parking_y = small_y + SMALL_HEIGHT + GAP
    title_y = parking_y + PARKING_HEIGHT + GAP
    departments_y = title_y + TITLE_HEIGHT + GAP
    body = [
        statistic("Income", "Income", 0, 0, BODY_WIDTH, INCOME_HEIGHT, 600, 3, (320, 150)),
        statistic("Customers", "Customers", 0, small_y, half, SMALL_HEIGHT, 280, 1, (150, 70)),
        statistic("Yard", "Yard", half + GAP, small_y, half, SMALL_HEIGHT, 280, 1, (150, 70)),
        statistic("Parking", "Parking", 0, parking_y, BODY_WIDTH, PARKING_HEIGHT, 600, 2, (320, 110)),
        block("DepartmentsTitle", 0, title_y, BODY_WIDTH, TITLE_HEIGHT, children=[
            label("Text", "Departments", 40, stretch(8, 0, 0, 0), TEXT, "MiddleLeft"),
        ]),
    ]
    for i, (name, area, caption, icon) in enumerate(DEPARTMENTS):
        body.append(department(name, area, caption, icon, departments_y + i * (DEPARTMENT_HEIGHT + GAP)))
    screen = {"type": "StatisticsUI", "Customers": "Body/Customers", "Income": "Body/Income", "Yard": "Body/Yard",
              "Parking": "Body/Parking",
              **{name: f"Body/{name}" for name, _, _, _ in DEPARTMENTS}}
    return panel("StatisticsPanel", "Management", "Statistics", body, extra_components=[screen])


def main():
    print(save("ui/StatisticsPanel", statistics_panel()))
    print(wire_panel("templates/ui/StatisticsPanel"))
    print(wire_button("StatisticsButton", "Button-Graphs", "SelectAreaButtonComponent",
                      {"Type": "Management"}))


if __name__ == "__main__":
    main()
