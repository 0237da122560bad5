/*
 * Checks how a container supplies factories and what those factories pass to the objects they
 * build. The sample types store what their constructors receive, so a test can tell a call
 * argument from a container dependency by value or address. Later tests put a factory behind a
 * sub-container, whose installer runs when the factory is first resolved and supplies part
 * settings that the parent does not expose. A shared journal records installation and ticking,
 * which makes the order of those steps visible. Bindings are made before Start, and resolving
 * comes after it.
 */
#include "engine/di/Factory.h"

#include "engine/di/Container.h"
#include "engine/di/ITickable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::di::Container;

struct PartSettings {
    std::string Kind;
};

struct Upgrade {
    int Level = 0;
};

// Made from call arguments, then its own dependencies.
class Vehicle {
public:
    using Inject = engine::di::Inject<PartSettings&, Upgrade*>;
    using Factory = engine::di::Factory<Vehicle, int, const std::string&>;

    // Parameter order is a contract: the types given to Factory come first, then those in Inject,
    // in the same order. Changing one list means changing this signature too.
    Vehicle(int id, const std::string& name, PartSettings& settings, Upgrade* upgrade)
        : Id(id)
        , Name(name)
        , Settings(settings)
        , UpgradePtr(upgrade) {}

    int Id;
    std::string Name;
    // Held by reference, so the bound settings must outlive the vehicle.
    PartSettings& Settings;
    Upgrade* UpgradePtr;
};

// The usual shape in the game: a factory class nested in what it makes.
class Job {
public:
    using Inject = engine::di::Inject<Upgrade&>;
    class Factory : public engine::di::Factory<Job, std::unique_ptr<std::string>> {
    public:
        using engine::di::Factory<Job, std::unique_ptr<std::string>>::Factory;
    };

    // The label is move-only, so it must be moved all the way from Create into the job. Level is
    // copied here, and later changes to the upgrade do not reach the job.
    Job(std::unique_ptr<std::string> label, Upgrade& upgrade)
        : Label(std::move(label))
        , Level(upgrade.Level) {}
    std::unique_ptr<std::string> Label;
    int Level;
};

TEST(Factory, CreatesFromArgumentsFirstAndResolvedDependenciesAfter) {
    Container project;
    PartSettings settings{"marketplace"};
    Upgrade upgrade{3};
    project.Bind<PartSettings>().FromInstance(settings);
    project.Bind<Upgrade>().FromInstance(upgrade);
    project.Bind<Vehicle::Factory>().AsSingle();
    project.Bind<Job::Factory>().AsSingle();
    project.Start();

    auto& factory = project.Resolve<Vehicle::Factory>();
    std::unique_ptr<Vehicle> first = factory.Create(1, "Sedan");
    std::shared_ptr<Vehicle> second = factory.Create(2, "Truck");
    EXPECT_EQ(first->Id, 1);
    EXPECT_EQ(first->Name, "Sedan");
    // Comparing addresses proves that the bound instance itself was injected, not an equal copy.
    EXPECT_EQ(&first->Settings, &settings);
    EXPECT_EQ(first->UpgradePtr, &upgrade);
    EXPECT_EQ(second->Id, 2);

    std::unique_ptr<Job> job = project.Resolve<Job::Factory>().Create(std::make_unique<std::string>("tow"));
    EXPECT_EQ(*job->Label, "tow");
    EXPECT_EQ(job->Level, 3);
}

TEST(Factory, WrapsACustomFunction) {
    using UpgradeFactory = engine::di::Factory<Upgrade, int>;
    Container project;
    int calls = 0;
    project.Bind<UpgradeFactory>()
        .FromMethod([&calls](Container&) {
            // Two layers: the outer function makes the factory, the inner one runs on Create. Only
            // the inner one counts, so Create(4) yields level 4 * 10 = 40 and one call.
            return std::make_unique<UpgradeFactory>([&calls](int level) {
                ++calls;
                return std::make_unique<Upgrade>(Upgrade{level * 10});
            });
        })
        .AsSingle();
    project.Start();
    EXPECT_EQ(project.Resolve<UpgradeFactory>().Create(4)->Level, 40);
    EXPECT_EQ(calls, 1);
}

struct FacadeJournal {
    std::vector<std::string> Events;
};

class FacadeTicker final : public engine::di::ITickable {
public:
    using Inject = engine::di::Inject<FacadeJournal&>;
    explicit FacadeTicker(FacadeJournal& journal)
        : _journal(journal) {}
    void Tick() override { _journal.Events.push_back("facade tick"); }

private:
    FacadeJournal& _journal;
};

// Gives the vehicles made by its factory their own part settings.
class MarketplaceInstaller {
public:
    using Inject = engine::di::Inject<FacadeJournal&>;
    explicit MarketplaceInstaller(FacadeJournal& journal)
        : _journal(journal) {}
    void InstallBindings(Container& sub) {
        _journal.Events.push_back("marketplace installed");
        sub.Bind<PartSettings>().FromInstance(std::make_unique<PartSettings>(PartSettings{"marketplace"}));
        sub.Bind<Vehicle::Factory>().AsSingle();
        // Bound under the ticking interface, which is how the project's Tick reaches an object
        // living in the sub-container.
        sub.Bind<FacadeTicker>().As<engine::di::ITickable>().AsSingle();
    }

private:
    FacadeJournal& _journal;
};

// A distinct type gives the second vehicle factory its own binding key, so both can be resolved
// from one container.
struct BarnFindVehicleFactory : Vehicle::Factory {
    using Vehicle::Factory::Factory;
};

TEST(SubContainer, ExposesAFactoryBuiltOnFirstNeedWithItsPrivateBindings) {
    Container project;
    FacadeJournal journal;
    Upgrade upgrade{1};
    project.Bind<FacadeJournal>().FromInstance(journal);
    project.Bind<Upgrade>().FromInstance(upgrade);
    project.Bind<Vehicle::Factory>().FromSubContainer<MarketplaceInstaller>().AsSingle();
    project.Bind<BarnFindVehicleFactory>()
        .FromSubContainer([](Container& sub) {
            sub.Bind<PartSettings>().FromInstance(std::make_unique<PartSettings>(PartSettings{"barn find"}));
            sub.Bind<BarnFindVehicleFactory>().AsSingle();
        })
        .AsEager();
    project.Start();
    // An empty journal after Start shows that the marketplace installer waits for the first
    // Resolve. The barn-find installer never writes to the journal.
    EXPECT_TRUE(journal.Events.empty());
    EXPECT_FALSE(project.HasBinding<PartSettings>());

    auto& marketplace = project.Resolve<Vehicle::Factory>();
    EXPECT_EQ(&marketplace, &project.Resolve<Vehicle::Factory>());
    auto car = marketplace.Create(5, "Coupe");
    EXPECT_EQ(car->Settings.Kind, "marketplace");
    // The sub-container still sees its parent.
    EXPECT_EQ(car->UpgradePtr, &upgrade);
    EXPECT_EQ(project.Resolve<BarnFindVehicleFactory>().Create(6, "Wreck")->Settings.Kind, "barn find");

    project.Tick();
    // One installation entry despite repeated Resolve calls means the sub-container was built
    // once.
    EXPECT_EQ(journal.Events, (std::vector<std::string>{"marketplace installed", "facade tick"}));
}

TEST(SubContainer, MissingExposedBindingIsAnError) {
    Container project;
    // The installer binds nothing, so the exposed type cannot be found. Start still succeeds, and
    // the error appears at Resolve.
    project.Bind<Upgrade>().FromSubContainer([](Container&) {}).AsSingle();
    project.Start();
    EXPECT_THROW(project.Resolve<Upgrade>(), engine::di::ResolveError);
}

} // namespace
