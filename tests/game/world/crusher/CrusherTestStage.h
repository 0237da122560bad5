#pragma once

// The world test stage with the shipped crusher and scrap-cube templates and press sounds of known
// lengths. Vehicles reach the crusher the way a forklift delivers them: through the task reports.

#include "game/model/jobs/BaseTask.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/rules/jobs/ForkLiftTaskCompletedHandler.h"
#include "game/rules/jobs/TakeForkliftJobHandler.h"
#include "tests/game/world/support/WorldTestStage.h"

#include <memory>
#include <string_view>

namespace App::Tests {

class CrusherTestStage : public WorldTestStage {
public:
    // The press rhythm's two sound lengths: CrusherStart and CrusherEnd.
    static constexpr float START_SECONDS = 1.0f;
    static constexpr float END_SECONDS = 1.0f;

    CrusherTestStage()
        : WorldTestStage({}, {"templates/Crusher.json", "templates/ScrapCube.json"}, PressClips) {}

    Jobs::JobsState& Jobs() { return JobBoard(); }
    AppData::Entities::Crusher& CrusherData(std::size_t index = 0) { return *Crusher(index).Data(); }

    // Steps until `seconds` of simulated time have passed since `Mark()`.
    void RunUntil(double seconds) {
        while (Now() - _mark < seconds - 1e-6) {
            Step();
        }
    }
    void Mark() { _mark = Now(); }
    double SinceMark() const { return Now() - _mark; }

    // A forklift carries the stripped vehicle from its spot into a crusher; the drop posts the
    // crush job. The carried job, done.
    std::shared_ptr<AppData::Entities::IJob> CarryIntoCrusher() {
        std::shared_ptr<AppData::Entities::IJob> job =
            Send(Jobs::Commands::TakeForkliftJobCommand(INTO_CRUSHER));
        CarryOut(job);
        return job;
    }

    // Reports every task of the job, as the forklift agent does once it stands at each destination.
    void CarryOut(std::shared_ptr<AppData::Entities::IJob> job) {
        while (job != nullptr && !job->Tasks().empty()) {
            job = Send(Jobs::Commands::ForkLiftTaskCompletedCommand(job, job->Tasks().front(), Forklift));
        }
    }

    bool Logged(engine::io::LogChannel channel, std::string_view text) {
        return Stage().Logs().Contains(channel, text);
    }

    RecordingForklift Forklift;

private:
    static double PressClips(std::string_view clip) {
        if (clip == ClipNameOf(GameSoundType::CrusherStart)) {
            return START_SECONDS;
        }
        return clip == ClipNameOf(GameSoundType::CrusherEnd) ? END_SECONDS : 0.1;
    }

    double _mark = 0.0;
};

} // namespace App::Tests
