#pragma once

// Asks the junk-vehicle view with that id to switch its outline on or off. The rules publish the
// same record type, so it is defined once, next to the rule that sends it.
#include "game/rules/junkyard/HighlightEntity.h"
