/*
 * Checks which vehicle, scrap cube and crusher the forklift job factories pick from the yard, and
 * which tasks the finished job holds. The tests fill the context's yard by hand, call Create on a
 * factory and read the job back. The yard is looked at anew on each Create, so a test can
 * rearrange it and ask again. When something needed is absent, Create returns null and logs one
 * error.
 */
#include "tests/game/model/jobs/JobsTestContext.h"

#include <gtest/gtest.h>

namespace AppData::Entities::Tests {
namespace {

// The members are public because the lambdas in the refusal cases reach them through a
// ForkLiftJobsTest reference, which a derived test class may not do with protected members.
class ForkLiftJobsTest : public ::testing::Test {
public:
    ForkLiftJobsTest() {
        // The two crushers stand at x 50 and x 60, so a task's destination alone tells which one
        // was chosen. Their order in CrusherList is the order of preference between equals.
        _first = _context.MakeCrusher("Crusher1", glm::vec3(50.0f, 0.0f, 0.0f));
        _second = _context.MakeCrusher("Crusher2", glm::vec3(60.0f, 0.0f, 0.0f));
        _context.Yard.CrusherList = {_first, _second};
    }

    // A vehicle standing in a new spot of the yard.
    std::shared_ptr<JunkVehicle> Park(std::int64_t id, int parts, glm::vec3 spotPosition) {
        auto vehicle = _context.Vehicle(id, parts);
        // The yard keeps raw pointers to the spots. Holding each one by unique_ptr keeps those
        // pointers valid when the vector grows. Spot ids count up from 0 in the order of parking.
        auto& spot = _spots.emplace_back(
            std::make_unique<TestYardSpot>(static_cast<std::int64_t>(_spots.size()), spotPosition));
        spot->Hold(vehicle);
        _context.Yard.Vehicles.push_back(vehicle);
        _context.Yard.Spots.push_back(spot.get());
        return vehicle;
    }
    TestScrapCube& Cube(const JunkVehicle& from, glm::vec3 at) {
        // Owned the same way as the spots, so the returned reference stays good after more cubes
        // are added. The cube added last counts as the newest.
        auto& cube = _cubes.emplace_back(
            std::make_unique<TestScrapCube>(_context.Get<ScrapCube::Factory>().Create(from), at));
        _context.Yard.Cubes.push_back(cube.get());
        return *cube;
    }
    // A wrong index or a task of another kind throws here and fails the test, instead of letting
    // it read a task that is not there. The reference is valid as long as the job is.
    static const ForkLiftTask& Step(const IJob& job, std::size_t index) {
        return dynamic_cast<const ForkLiftTask&>(*job.Tasks().at(index));
    }
    // Returns a copy of the whole log, so comparing it with one expected line also proves that
    // nothing else was logged.
    std::vector<std::string> Errors() const { return _context.Configs.Logger.Lines; }

    // Declared first and so destroyed last, after the crushers, spots and cubes made with its
    // help.
    JobsTestContext _context;
    std::shared_ptr<Crusher> _first;
    std::shared_ptr<Crusher> _second;
    std::vector<std::unique_ptr<TestYardSpot>> _spots;
    std::vector<std::unique_ptr<TestScrapCube>> _cubes;
};

TEST_F(ForkLiftJobsTest, AScrapVehicleJobTakesTheFirstEmptiedVehicleInYardOrder) {
    // Still has a part on it, so it must be passed over although it stands first. Of the two empty
    // vehicles behind it, 501 comes before 502.
    Park(500, 1, glm::vec3(1.0f, 0.0f, 0.0f));
    auto firstEmpty = Park(501, 0, glm::vec3(2.0f, 0.0f, 0.0f));
    Park(502, 0, glm::vec3(3.0f, 0.0f, 0.0f));

    auto job = _context.Get<ForkLiftScrapVehicleJob::Factory>().Create();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->JobType(), "Forklift Move Junk Vehicle Into Crusher Job");
    EXPECT_EQ(job->JunkVehicle, firstEmpty);
    EXPECT_EQ(&job->YardSpot, _spots[1].get());
    EXPECT_EQ(job->Crusher, _first);
    ASSERT_EQ(job->Tasks().size(), 4u);
    const ForkLiftTaskType types[] = {
        ForkLiftTaskType::DriveToDestination, ForkLiftTaskType::PickupScrapVehicleFromYard,
        ForkLiftTaskType::DriveToDestination, ForkLiftTaskType::DropVehicleInCrusher};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Step(*job, i).TaskType, types[i]) << i;
        // The tasks take the ids directly after the job's own: a job with id 10 has tasks 11 to
        // 14.
        EXPECT_EQ(Step(*job, i).Id, job->Id() + static_cast<std::int64_t>(i) + 1);
    }
    // The first drive goes to the vehicle's spot and the second to the crusher. The crusher's
    // drop-off marker lies at z 5, so a destination at z 0 is not that marker.
    EXPECT_EQ(Step(*job, 0).Destination, glm::vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Step(*job, 2).Destination, glm::vec3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(Step(*job, 3).Destination, glm::vec3(50.0f, 0.0f, 0.0f));

    // The crusher's job is made from the forklift's job and takes over its crusher and vehicle, so
    // the two cannot disagree about where the vehicle goes.
    auto crush = _context.Get<CrusherCrushVehicleJob::Factory>().Create(*job);
    EXPECT_EQ(crush->JobType(), "Crusher Job");
    EXPECT_EQ(crush->Crusher, job->Crusher);
    EXPECT_EQ(crush->JunkVehicle, firstEmpty);
    ASSERT_EQ(crush->Tasks().size(), 1u);
    const auto& crushing = dynamic_cast<const CrusherTask&>(*crush->Tasks()[0]);
    EXPECT_EQ(crushing.Name, "Crushing");
    EXPECT_EQ(crushing.TaskType, CrusherTaskType::CrushVehicle);
}

TEST_F(ForkLiftJobsTest, AScrapVehicleJobGoesToAnIdleCrusherBeforeABusyOne) {
    Park(501, 0, glm::vec3(2.0f, 0.0f, 0.0f));
    // Any current job makes a crusher busy, so an empty JobBase is enough.
    _first->CurrentJob = std::make_shared<JobBase>();
    auto job = _context.Get<ForkLiftScrapVehicleJob::Factory>().Create();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Crusher, _second);

    // All busy: the first of them.
    _second->CurrentJob = std::make_shared<JobBase>();
    // A busy crusher is still accepted when no idle one is left. The only vehicle is found a
    // second time, because making a job does not take it out of the yard.
    EXPECT_EQ(_context.Get<ForkLiftScrapVehicleJob::Factory>().Create()->Crusher, _first);
}

TEST_F(ForkLiftJobsTest, AScrapVehicleJobThatCannotBeMadeIsNotMade) {
    // Arrange prepares the yard for one refusal, and Error is the single line that refusal has to
    // log.
    struct Case {
        const char* Name;
        std::function<void(ForkLiftJobsTest&)> Arrange;
        const char* Error;
    };
    const Case cases[] = {
        {"no emptied vehicle", [](ForkLiftJobsTest& t) { t.Park(500, 1, glm::vec3(0.0f)); },
         "E ForkLiftScrapVehicleJob: there are no vehicles in the yard with 0 parts"},
        {"vehicle in no spot",
         [](ForkLiftJobsTest& t) { t._context.Yard.Vehicles.push_back(t._context.Vehicle(501, 0)); },
         "E ForkLiftScrapVehicleJob: empty vehicle isn't in a yard spot."},
        {"no crusher",
         [](ForkLiftJobsTest& t) {
             t.Park(501, 0, glm::vec3(0.0f));
             t._context.Yard.CrusherList.clear();
         },
         "E ForkLiftScrapVehicleJob: no crusher available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one context, so the yard and the log are reset first. Otherwise an empty
        // vehicle or an error from an earlier case would change the outcome.
        _context.Yard.Vehicles.clear();
        _context.Yard.Spots.clear();
        _context.Yard.CrusherList = {_first, _second};
        _context.Configs.Logger.Lines.clear();
        c.Arrange(*this);
        // Taken after Arrange, so that ids used in preparing the case do not count. If this
        // returns 7, the call after the refusal must return 8; a job that had already taken an id
        // would push it further.
        const auto idsBefore = _context.Ids.GenerateId();
        EXPECT_EQ(_context.Get<ForkLiftScrapVehicleJob::Factory>().Create(), nullptr);
        EXPECT_EQ(Errors(), std::vector<std::string>{c.Error});
        // A refused job takes no id.
        EXPECT_EQ(_context.Ids.GenerateId(), idsBefore + 1);
    }
}

TEST_F(ForkLiftJobsTest, AScrapJobCollectsTheNewestCubeAtTheCrusherThatMadeIt) {
    auto vehicle = _context.Vehicle(500, 0);
    Cube(*vehicle, glm::vec3(1.0f));
    Cube(*vehicle, glm::vec3(2.0f));
    auto& newest = Cube(*vehicle, glm::vec3(61.0f, 0.0f, 5.0f));
    // Set to the second crusher because the first one is also the fallback, and a match there
    // would prove nothing.
    newest.MutableCube().SourceCrusher = _second.get();

    auto job = _context.Get<ForkLiftScrapJob::Factory>().Create();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->JobType(), "Forklift Scrap From Crusher Into Scrap Pile Job");
    EXPECT_EQ(&job->ScrapCube, &newest);
    EXPECT_EQ(job->Crusher, _second);
    ASSERT_EQ(job->Tasks().size(), 4u);
    EXPECT_EQ(Step(*job, 0).TaskType, ForkLiftTaskType::DriveToDestination);
    // The drive ends at the crusher's staging point, x 60, while the pickup after it aims at the
    // cube itself, at x 61 and z 5.
    EXPECT_EQ(Step(*job, 0).Destination, glm::vec3(60.0f, 0.0f, 0.0f));
    EXPECT_EQ(Step(*job, 1).TaskType, ForkLiftTaskType::PickupScrap);
    EXPECT_EQ(Step(*job, 1).Destination, glm::vec3(61.0f, 0.0f, 5.0f));
    EXPECT_EQ(Step(*job, 2).TaskType, ForkLiftTaskType::DriveToDestination);
    EXPECT_EQ(Step(*job, 2).Destination, _context.Yard.Pile);
    EXPECT_EQ(Step(*job, 3).TaskType, ForkLiftTaskType::DropScrapInPile);
    EXPECT_EQ(Step(*job, 3).Destination, _context.Yard.Pile);

    // A cube that does not say where it was made is collected at the first crusher.
    newest.MutableCube().SourceCrusher = nullptr;
    // The cube still lies beside the second crusher, so its position plays no part in the choice.
    EXPECT_EQ(_context.Get<ForkLiftScrapJob::Factory>().Create()->Crusher, _first);
}

TEST_F(ForkLiftJobsTest, AScrapJobThatCannotBeMadeIsNotMade) {
    EXPECT_EQ(_context.Get<ForkLiftScrapJob::Factory>().Create(), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"E ForkLiftScrapJob: no scrap available"});

    _context.Configs.Logger.Lines.clear();
    // There is still no scrap either, yet the error names the crusher. The crusher is therefore
    // looked for before the scrap.
    _context.Yard.CrusherList.clear();
    EXPECT_EQ(_context.Get<ForkLiftScrapJob::Factory>().Create(), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"E ForkLiftScrapJob: no crusher available"});
}

} // namespace
} // namespace AppData::Entities::Tests
