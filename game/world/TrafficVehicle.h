#pragma once

// The traffic car lives with its tree task and content in game/world/traffic/.
#include "game/world/traffic/TrafficVehicle.h"
