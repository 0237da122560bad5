#pragma once

// The scrap truck lives with the traffic in game/world/traffic/.
#include "game/world/traffic/ScrapVehicleBehavior.h"
