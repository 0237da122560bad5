#pragma once

// The desk view lives with the other yard views.
#include "game/world/yard/CashierComponent.h"
