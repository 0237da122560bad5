#pragma once

namespace engine::di {
class Container;
}

namespace App {

// The outside services of the project context, each behind the local stand-in of its SDK.
void InstallAds(engine::di::Container& project);
void InstallReviews(engine::di::Container& project);

} // namespace App
