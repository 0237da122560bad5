#pragma once

#include <cstdint>

namespace Quillaret::Common {

enum class AdPlacementType : std::int32_t { Reward = 0, Skippable = 1, Banner = 2 };

enum class AddBannerPosition : std::int32_t { BottomCenter = 0, TopCenter = 1 };

// How far the ad network got with its start; `Initialized` of the ads manager only says it was asked.
enum class AdsInitState : std::int32_t { Pending = 0, Ready = 1, Failed = 2 };

} // namespace Quillaret::Common
