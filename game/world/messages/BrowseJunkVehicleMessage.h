#pragma once

// Opens the vehicle-detail screen on a yard vehicle; published by the select-vehicle rule.
#include "game/world/BrowseJunkVehicleMessage.h"
