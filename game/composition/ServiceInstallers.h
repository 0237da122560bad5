#pragma once

namespace engine::di {
class Container;
}

namespace App {

// The outside services of the project context, each behind the local stand-in of its SDK.
void InstallAds(engine::di::Container& project);
void InstallReviews(engine::di::Container& project);
// Analytics events go to a file of JSON lines in the data folder.
void InstallAnalytics(engine::di::Container& project);
// The stage's analytics pair and review manager over the stage's own streams.
void InstallStageServices(engine::di::Container& stage);

} // namespace App
