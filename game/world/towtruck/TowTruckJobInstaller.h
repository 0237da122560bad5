#pragma once

#include "engine/di/IInstaller.h"

namespace App {

// The tow-truck job facade: the job and task factories, and the one road follower the jobs plan
// their routes with, on its own object "JobPathFinder" under "JobPathFinders" of the stage scene.
// A route planner the stage binds itself (a test's straight-line planner) is used instead.
class TowTruckJobInstaller final : public engine::di::IInstaller {
public:
    static constexpr const char* GroupName = "JobPathFinders";
    static constexpr const char* ObjectName = "JobPathFinder";

    void InstallBindings(engine::di::Container& facade) override;
};

} // namespace App
