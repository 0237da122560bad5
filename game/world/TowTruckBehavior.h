#pragma once

// The tow-truck agent lives with its tree tasks and content in game/world/towtruck/.
#include "game/world/towtruck/TowTruckBehavior.h"
