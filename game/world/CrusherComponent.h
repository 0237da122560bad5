#pragma once

// The crusher's view lives with the rest of the crusher's world code.
#include "game/world/crusher/CrusherComponent.h"
