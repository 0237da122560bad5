#pragma once

#include "game/model/ItemConditionType.h"

namespace App::Save {

// The save records store the model's part condition.
using AppData::IsDefined;
using AppData::ItemConditionType;

} // namespace App::Save
