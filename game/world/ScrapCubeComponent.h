#pragma once

// The scrap cube's view lives with the rest of the crusher's world code.
#include "game/world/crusher/ScrapCubeComponent.h"
