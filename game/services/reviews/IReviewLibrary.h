#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Quillaret::Common {

// The port to the store's in-app review library: request a review flow, then launch it. Each step
// ends on the main thread, on a later frame, with an outcome code.

// Outcome codes: 0 completed without error, 1 error requesting the flow, 2 error launching the flow,
// 3 store not found. A library may report others.
enum class ReviewErrorCode : std::int32_t {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,
    PlayStoreNotFound = 3,
};

// What a successful request hands to the launch.
struct ReviewInfo {
    std::int64_t Handle = 0;
};

struct ReviewRequestOutcome {
    std::int32_t Error = 0;
    std::optional<ReviewInfo> Info; // set when Error is 0
};

class IReviewLibrary {
public:
    virtual ~IReviewLibrary() = default;
    virtual void RequestReviewFlow(std::function<void(const ReviewRequestOutcome&)> onCompleted) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(std::int32_t error)> onCompleted) = 0;
};

} // namespace Quillaret::Common
