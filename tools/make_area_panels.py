#!/usr/bin/env python3
"""Writes the UI templates of the areas whose panel is only their upgrade panel: the yard, the service
area, the parking, the checkout and the advertising. Each panel's body holds the "Upgrades" container
that the UI start-up fills with the area's upgrade panel.

    tools/make_area_panels.py
"""

from ui_kit import node, panel, save, stretch

AREAS = [
    ("YardPanel", "Yard", "Yard"),
    ("ServiceAreaPanel", "ServiceArea", "Service Area"),
    ("ParkingPanel", "Parking", "Parking"),
    ("CheckoutPanel", "Checkout", "Checkout"),
    ("AdvertisingPanel", "Advertising", "Advertising"),
]


def main():
    for name, kind, title in AREAS:
        body = [node("Upgrades", stretch())]
        print(save("ui/" + name, panel(name, kind, title, body)))


if __name__ == "__main__":
    main()
