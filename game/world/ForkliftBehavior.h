#pragma once

// The forklift agent lives with its tree tasks and content in game/world/forklift/.
#include "game/world/forklift/ForkliftBehavior.h"
