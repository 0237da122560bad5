/*
 * Lets callers ask for a review prompt without learning its outcome.
 */
#pragma once

namespace Quillaret::Common {

class IGameReviews {
public:
    virtual ~IGameReviews() = default;
    virtual void PromptReview() = 0;
};

} // namespace Quillaret::Common
