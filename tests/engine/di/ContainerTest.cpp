/*
 * Checks the dependency injection container: which object a request gets, when it is made, who
 * owns it and which mistakes are reported. Small classes list their constructor parameters in an
 * Inject alias, and several log their making and destruction in a shared journal, so tests can
 * compare order and lifetime. The fixture's project container is the outer context; many tests
 * nest a stage container in it to check fallback to the parent and teardown at the end of a block.
 * Bindings are made first, then Start is called, then objects are resolved.
 */
#include "engine/di/Container.h"

#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/io/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::di::Container;
using engine::di::ResolveError;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the test objects to record what happened to them, in order.
struct Journal {
    std::vector<std::string> Events;
};

struct IClock {
    // Owners hold clocks through unique_ptr<IClock>, so deleting through the interface must reach
    // the destructor of the real class.
    virtual ~IClock() = default;
    virtual int Now() const = 0;
};

struct ITimeSource {
    virtual ~ITimeSource() = default;
    virtual int Seconds() const = 0;
};

// With two interface bases, the pointers to them differ from each other, and the two methods
// return different values, so a container that hands out the wrong base is caught.
class Clock final : public IClock, public ITimeSource {
public:
    using Inject = engine::di::Inject<Journal&>;
    explicit Clock(Journal& journal)
        : _journal(journal) {
        _journal.Events.push_back("Clock made");
    }
    ~Clock() override { _journal.Events.push_back("Clock destroyed"); }
    int Now() const override { return 7; }
    int Seconds() const override { return 8; }

private:
    Journal& _journal;
};

class Settings {
public:
    using Inject = engine::di::Inject<Journal&>;
    explicit Settings(Journal& journal)
        : _journal(journal) {
        _journal.Events.push_back("Settings made");
    }
    ~Settings() { _journal.Events.push_back("Settings destroyed"); }
    int Speed = 1;

private:
    Journal& _journal;
};

// Keeps the references it was given so that tests can compare addresses and see which objects were
// injected.
class Game {
public:
    using Inject = engine::di::Inject<Settings&, IClock&, Journal&>;
    Game(Settings& settings, IClock& clock, Journal& journal)
        : SettingsRef(settings)
        , ClockRef(clock) {
        journal.Events.push_back("Game made");
    }
    Settings& SettingsRef;
    IClock& ClockRef;
};

struct Name {
    std::string Text;
};

class Saver {
public:
    using Inject = engine::di::Inject<Name&>;
    explicit Saver(Name& name)
        : Logger(name) {}
    Name& Logger;
};

class Loader {
public:
    using Inject = engine::di::Inject<Name&>;
    explicit Loader(Name& name)
        : Logger(name) {}
    Name& Logger;
};

// Asks for the loggers given to Loader, without being a Loader.
class TextLoader : public Loader {
public:
    using Inject = engine::di::Inject<Name&>;
    using ConsumerBases = engine::di::Types<Loader>;
    using Loader::Loader;
};

class Project : public testing::Test {
protected:
    // Declared before the container, because objects the container owns still write here from
    // their destructors.
    Journal journal;
    Container project;

    // Passed by reference, so the container borrows the journal and does not destroy it.
    void SetUp() override { project.Bind<Journal>().FromInstance(journal); }
};

TEST_F(Project, SingleIsMadeOnceOnFirstRequestAndTransientEveryTime) {
    project.Bind<Settings>().AsSingle();
    project.Bind<IClock>().To<Clock>().AsTransient();
    project.Start();
    // Start makes nothing here: a single waits for its first request and a transient is made anew
    // on each.
    EXPECT_TRUE(journal.Events.empty());

    Settings& first = project.Resolve<Settings>();
    EXPECT_EQ(&first, &project.Resolve<Settings>());

    // A transient has no owner in the container, so the caller asks for a form that carries
    // ownership. The two requests account for the two clock entries below.
    std::unique_ptr<IClock> a = project.ResolveNew<IClock>();
    std::shared_ptr<IClock> b = project.ResolveShared<IClock>();
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Now(), 7);
    EXPECT_THAT(journal.Events, ElementsAre("Settings made", "Clock made", "Clock made"));
}

TEST_F(Project, InstanceIsTheGivenObjectAndOwnedOnlyWhenHandedOver) {
    Settings borrowed(journal);
    auto shared = std::make_shared<Name>(Name{"kept"});
    {
        Container stage(project);
        // The three bindings cover the ways to give an instance: by reference it stays the
        // caller's, by unique_ptr it becomes the container's, and by shared_ptr it is held
        // jointly.
        stage.Bind<Settings>().FromInstance(borrowed);
        stage.Bind<IClock>().FromInstance(std::make_unique<Clock>(journal));
        stage.Bind<Name>().FromInstance(shared);
        stage.Start();
        EXPECT_EQ(&stage.Resolve<Settings>(), &borrowed);
        EXPECT_EQ(stage.Resolve<IClock>().Now(), 7);
        EXPECT_EQ(stage.ResolveShared<Name>(), shared);
        // The context cannot share what it does not own.
        EXPECT_THROW(stage.ResolveShared<Settings>(), ResolveError);
        // Drops the entries of construction, so that what follows comes from the stage's
        // destruction.
        journal.Events.clear();
    }
    // The borrowed settings are missing because they are still alive here; they end with the test
    // body.
    EXPECT_THAT(journal.Events, ElementsAre("Clock destroyed"));
    // The stage has let go of its share, and the test's own pointer is the last one.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(Project, EagerObjectsAreMadeAtStartInBindingOrder) {
    project.Bind<IClock>().To<Clock>().AsEager();
    project.Bind<Game>().AsEager();
    project.Bind<Settings>().AsSingle();
    EXPECT_TRUE(journal.Events.empty());
    project.Start();
    // Game pulls the lazy Settings in as its dependency.
    EXPECT_THAT(journal.Events, ElementsAre("Clock made", "Settings made", "Game made"));
}

TEST_F(Project, OneObjectStandsBehindItselfAndEveryInterface) {
    project.Bind<Clock>().As<IClock, ITimeSource>().AsSingle();
    project.Bind<Settings>().AsSingle();
    project.Bind<Game>().AsSingle();
    project.Start();

    Clock& clock = project.Resolve<Clock>();
    // The cast moves the pointer to the IClock part of the object, so equal addresses prove that
    // both requests reached one clock.
    EXPECT_EQ(&project.Resolve<IClock>(), static_cast<IClock*>(&clock));
    EXPECT_EQ(&project.Resolve<ITimeSource>(), static_cast<ITimeSource*>(&clock));
    EXPECT_EQ(project.Resolve<ITimeSource>().Seconds(), 8);
    EXPECT_EQ(&project.Resolve<Game>().ClockRef, static_cast<IClock*>(&clock));
    EXPECT_EQ(project.ResolveShared<ITimeSource>().get(), static_cast<ITimeSource*>(&clock));
}

TEST_F(Project, ChildFallsBackToParentAndParentNeverSeesChild) {
    project.Bind<Settings>().AsSingle();
    project.Start();
    Container stage(project);
    stage.Bind<IClock>().To<Clock>().AsSingle();
    stage.Bind<Game>().AsSingle();
    stage.Start();
    Container ui(stage);
    ui.Start();

    // The ui container has no Game, so the stage makes and keeps it, taking Settings in turn from
    // the project. Asking the stage afterwards gives the same object.
    Game& game = ui.Resolve<Game>();
    EXPECT_EQ(&game.SettingsRef, &project.Resolve<Settings>());
    EXPECT_EQ(&game, &stage.Resolve<Game>());
    EXPECT_TRUE(ui.HasBinding<Settings>());
    EXPECT_FALSE(project.HasBinding<IClock>());
    // TryResolve answers with null where Resolve would throw.
    EXPECT_EQ(project.TryResolve<IClock>(), nullptr);
}

TEST_F(Project, BindingGivenToOneConsumerOnlyAndDefaultToOthers) {
    Name defaultLogger{"DefaultLogger"};
    Name saveLogger{"SaveState"};
    Name loadLogger{"Load"};
    project.Bind<Name>().FromInstance(defaultLogger);
    project.Bind<Saver>().AsSingle();
    project.Start();

    Container stage(project);
    // The condition ties each of these names to a consumer type, so two bindings of one type can
    // stand side by side without clashing.
    stage.Bind<Name>().FromInstance(saveLogger).WhenInjectedInto<Saver>();
    stage.Bind<Name>().FromInstance(loadLogger).WhenInjectedInto<Loader>();
    stage.Bind<Saver>().AsSingle();
    stage.Bind<Loader>().AsSingle();
    stage.Bind<TextLoader>().AsSingle();
    stage.Start();

    EXPECT_EQ(stage.Resolve<Saver>().Logger.Text, "SaveState");
    EXPECT_EQ(stage.Resolve<Loader>().Logger.Text, "Load");
    // TextLoader is matched through its ConsumerBases, which list Loader; the binding itself does
    // not mention it.
    EXPECT_EQ(stage.Resolve<TextLoader>().Logger.Text, "Load");
    // A direct request has no consumer, so neither conditional binding applies and the search goes
    // on to the project's default.
    EXPECT_EQ(stage.Resolve<Name>().Text, "DefaultLogger");
    // A single of the project is built there, where the stage's loggers do not exist.
    EXPECT_EQ(project.Resolve<Saver>().Logger.Text, "DefaultLogger");
    // Builds a further Saver that belongs to the caller, using the bindings of the container it is
    // called on.
    EXPECT_EQ(stage.Instantiate<Saver>()->Logger.Text, "SaveState");
}

// In an Inject list a pointer marks an optional dependency, while a reference marks a required
// one.
struct OptionalUser {
    using Inject = engine::di::Inject<Settings*, IClock*>;
    OptionalUser(Settings* settings, IClock* clock)
        : SettingsPtr(settings)
        , ClockPtr(clock) {}
    Settings* SettingsPtr;
    IClock* ClockPtr;
};

TEST_F(Project, OptionalDependencyIsNullWhenUnbound) {
    project.Bind<Settings>().AsSingle();
    project.Start();
    auto user = project.Instantiate<OptionalUser>();
    EXPECT_EQ(user->SettingsPtr, &project.Resolve<Settings>());
    EXPECT_EQ(user->ClockPtr, nullptr);
}

TEST_F(Project, UnresolvedDependencyNamesWhatWasWantedAndByWhom) {
    project.Bind<Settings>().AsSingle();
    project.Bind<Game>().AsSingle();
    project.Start();
    try {
        // Game's settings can be found but its clock cannot, so the message has to name the
        // missing type and the consumer that wanted it.
        project.Resolve<Game>();
        FAIL() << "no error";
    } catch (const ResolveError& error) {
        EXPECT_THAT(error.what(), HasSubstr("'(anonymous namespace)::IClock'"));
        EXPECT_THAT(error.what(), HasSubstr("wanted by '(anonymous namespace)::Game'"));
    }
    // Nothing binds Clock, and a concrete class is not built on request just because it could be.
    EXPECT_THROW(project.Resolve<Clock>(), ResolveError);
}

TEST_F(Project, FormsABindingCannotGiveAreErrors) {
    project.Bind<Settings>().AsSingle();
    project.Bind<IClock>().To<Clock>().AsTransient();
    project.Start();
    // A reference to a new transient would leave nobody owning it. The reverse fails too: a single
    // belongs to the container and cannot be given away as a new object.
    EXPECT_THROW(project.Resolve<IClock>(), ResolveError);
    EXPECT_THROW(project.ResolveNew<Settings>(), ResolveError);
}

// Declared ahead because CycleA's Inject list names it before it is defined; a reference to an
// incomplete type is enough there.
struct CycleB;
struct CycleA {
    using Inject = engine::di::Inject<CycleB&>;
    explicit CycleA(CycleB&) {}
};
struct CycleB {
    using Inject = engine::di::Inject<CycleA&>;
    explicit CycleB(CycleA&) {}
};

TEST_F(Project, CircularDependencyIsReportedNotRecursedForever) {
    project.Bind<CycleA>().AsSingle();
    project.Bind<CycleB>().AsSingle();
    project.Start();
    try {
        project.Resolve<CycleA>();
        FAIL() << "no error";
    } catch (const ResolveError& error) {
        EXPECT_THAT(error.what(), HasSubstr("circular dependency"));
        // The message gives the chain in the order of the requests and ends at the type that
        // closes the loop: CycleA, CycleB, CycleA.
        EXPECT_THAT(error.what(), HasSubstr("CycleA -> (anonymous namespace)::CycleB -> (anonymous"));
    }
}

TEST_F(Project, BindingMistakesStopTheStart) {
    struct Case {
        const char* Name;
        void (*Bind)(Container&);
    };
    // A binding is described over several chained calls, so a missing lifetime can be seen only
    // once Start looks at the whole. In the consumer case, the two lists overlap in Saver.
    const Case cases[] = {
        {"no lifetime", [](Container& c) { (void)c.Bind<IClock>().To<Clock>(); }},
        {"two defaults",
         [](Container& c) {
             c.Bind<Settings>().AsSingle();
             c.Bind<Settings>().AsSingle();
         }},
        {"one consumer twice",
         [](Container& c) {
             c.Bind<Name>().FromInstance(std::make_unique<Name>()).WhenInjectedInto<Saver>();
             c.Bind<Name>().FromInstance(std::make_unique<Name>()).WhenInjectedInto<Loader, Saver>();
         }},
        {"lifetime twice", [](Container& c) { c.Bind<Settings>().AsSingle().AsTransient(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Container context(project);
        // Binding and starting sit in one block, so the test accepts an error from either step.
        EXPECT_THROW(
            {
                test.Bind(context);
                context.Start();
            },
            std::logic_error);
    }
    project.Start();
    // Once started, a container takes no further bindings.
    EXPECT_THROW(project.Bind<Settings>().AsSingle(), std::logic_error);
}

// Copies the text of its name, so its journal entries do not depend on the Name object afterwards.
class Ticker : public engine::di::ITickable, public engine::di::IInitializable {
public:
    using Inject = engine::di::Inject<Journal&, Name&>;
    Ticker(Journal& journal, Name& name)
        : _journal(journal)
        , _name(name.Text) {
        _journal.Events.push_back(_name + " made");
    }
    void Initialize() override { _journal.Events.push_back(_name + " initialized"); }
    void Tick() override { _journal.Events.push_back(_name + " tick"); }

private:
    Journal& _journal;
    std::string _name;
};

// Two distinct types, so each can have its own binding and its own name. The Inject alias is
// inherited together with the constructor.
struct FirstTicker : Ticker {
    using Ticker::Ticker;
};
struct SecondTicker : Ticker {
    using Ticker::Ticker;
};

TEST_F(Project, TickablesAndInitializablesRunInBindingOrderAfterEagerCreation) {
    project.Bind<Name>()
        .FromInstance(std::make_unique<Name>(Name{"second"}))
        .WhenInjectedInto<SecondTicker>();
    project.Bind<Name>().FromInstance(std::make_unique<Name>(Name{"first"})).WhenInjectedInto<FirstTicker>();
    // SecondTicker is bound first, so the names show that binding order decides. The interfaces
    // are listed in a different order in each binding, which must not matter.
    project.Bind<SecondTicker>().As<engine::di::ITickable, engine::di::IInitializable>().AsSingle();
    project.Bind<FirstTicker>().As<engine::di::IInitializable, engine::di::ITickable>().AsSingle();
    // Nobody resolves the tickers in this test; the container makes both itself, and both exist
    // before the first Initialize is called.
    project.Start();
    project.Tick();
    project.Tick();
    EXPECT_THAT(journal.Events,
                ElementsAre("second made", "first made", "second initialized", "first initialized",
                            "second tick", "first tick", "second tick", "first tick"));

    Container context(project);
    // A transient has no lasting instance that the container could tick, so the binding is refused
    // at Start.
    context.Bind<FirstTicker, engine::di::ITickable>().AsTransient();
    EXPECT_THROW(context.Start(), std::logic_error);
}

class Disposer : public engine::di::IDisposable {
public:
    using Inject = engine::di::Inject<Journal&, Name&>;
    Disposer(Journal& journal, Name& name)
        : _journal(journal)
        , _name(name.Text) {}
    ~Disposer() override { _journal.Events.push_back(_name + " destroyed"); }
    void Dispose() override { _journal.Events.push_back(_name + " disposed"); }

private:
    Journal& _journal;
    std::string _name;
};

// The number serves to make separate types from one class, so that three names can be given by
// consumer.
template <int N>
struct NumberedDisposer : Disposer {
    using Disposer::Disposer;
};

TEST_F(Project, ContextDisposesThenDestroysItsObjectsNewestFirst) {
    Name borrowedName{"borrowed"};
    // Belongs to the test and not to the stage, so the stage must neither dispose nor destroy it.
    Disposer borrowed(journal, borrowedName);
    {
        Container stage(project);
        stage.Bind<Name>()
            .FromInstance(std::make_unique<Name>(Name{"one"}))
            .WhenInjectedInto<NumberedDisposer<1>>();
        stage.Bind<Name>()
            .FromInstance(std::make_unique<Name>(Name{"two"}))
            .WhenInjectedInto<NumberedDisposer<2>>();
        stage.Bind<Name>()
            .FromInstance(std::make_unique<Name>(Name{"three"}))
            .WhenInjectedInto<NumberedDisposer<3>>();
        stage.Bind<NumberedDisposer<1>>().AsSingle();
        stage.Bind<NumberedDisposer<2>>().AsSingle();
        stage.Bind<NumberedDisposer<3>>().AsSingle();
        stage.Bind<Disposer>().FromInstance(borrowed);
        stage.Start();
        // Made in the order asked for, not in binding order.
        stage.Resolve<NumberedDisposer<2>>();
        stage.Resolve<NumberedDisposer<1>>();
        stage.Resolve<NumberedDisposer<3>>();
    }
    // Made in the order two, one, three and undone in reverse. Every Dispose comes before the
    // first destructor, so an object being disposed can still use the others.
    EXPECT_THAT(journal.Events, ElementsAre("three disposed", "one disposed", "two disposed",
                                            "three destroyed", "one destroyed", "two destroyed"));
}

struct SceneObject {
    std::string Name;
};

struct PathFinder {
    SceneObject* Owner = nullptr;
};

// A scene component: built by its scene, injected afterwards.
class Component {
public:
    // There is no InitInject here, so the parameter types alone say what is wanted: a required
    // reference, a new object to own, and an optional pointer.
    void Init(Settings& settings, std::unique_ptr<PathFinder> finder, IClock* clock) {
        SettingsPtr = &settings;
        Finder = std::move(finder);
        ClockPtr = clock;
    }
    Settings* SettingsPtr = nullptr;
    std::unique_ptr<PathFinder> Finder;
    // Starts as a non-null value that is never dereferenced, so finding null afterwards proves
    // that the injection wrote it.
    IClock* ClockPtr = reinterpret_cast<IClock*>(1);
};

// Init is overloaded, so its parameters cannot be deduced from the name alone; InitInject says
// which overload is meant.
class DeclaredComponent {
public:
    using InitInject = engine::di::Inject<Settings&>;
    void Init(Settings& settings) { SettingsPtr = &settings; }
    void Init(int) {}
    Settings* SettingsPtr = nullptr;
};

struct PlainComponent {
    int Value = 5;
};

TEST_F(Project, MethodInjectionFillsSceneComponents) {
    project.Bind<Settings>().AsSingle();
    // A new path finder per request, attached to the requesting component's scene object.
    project.Bind<PathFinder>()
        .FromMethod([](Container&, const engine::di::InjectContext& context) {
            auto finder = std::make_unique<PathFinder>();
            // The target comes with the request, so one binding can give every requester a finder
            // tied to its own scene object.
            finder->Owner = context.TargetAs<SceneObject>();
            return finder;
        })
        .AsTransient();
    project.Start();

    SceneObject object{"Customer"};
    Component component;
    project.InjectInto(component, engine::di::InjectTarget::Of(object));
    EXPECT_EQ(component.SettingsPtr, &project.Resolve<Settings>());
    ASSERT_NE(component.Finder, nullptr);
    EXPECT_EQ(component.Finder->Owner, &object);
    EXPECT_EQ(component.ClockPtr, nullptr);

    DeclaredComponent declared;
    project.InjectInto(declared);
    EXPECT_EQ(declared.SettingsPtr, &project.Resolve<Settings>());

    PlainComponent plain;
    // A type without an Init method is accepted and left as it is.
    project.InjectInto(plain);
    EXPECT_EQ(plain.Value, 5);
}

TEST_F(Project, ComponentFoundInTheSceneIsBorrowedAndCached) {
    std::vector<std::unique_ptr<SceneObject>> scene;
    scene.push_back(std::make_unique<SceneObject>(SceneObject{"MainCamera"}));
    int searches = 0;
    // The method returns a raw pointer, so the container borrows the object, unlike the unique_ptr
    // returned for the path finder above.
    project.Bind<SceneObject>()
        .FromMethod([&](Container&) {
            ++searches;
            return scene.front().get();
        })
        .AsEager();
    project.Start();
    EXPECT_EQ(&project.Resolve<SceneObject>(), scene.front().get());
    EXPECT_EQ(&project.Resolve<SceneObject>(), scene.front().get());
    // The eager binding searched once at Start, and both requests used the stored pointer.
    EXPECT_EQ(searches, 1);
    EXPECT_THROW(project.ResolveShared<SceneObject>(), ResolveError);

    Container stage(project);
    stage.Bind<SceneObject>().FromMethod([&](Container&) { return scene.front().get(); }).AsTransient();
    // Transient means a new object for each request, which a borrowed pointer cannot give, so
    // Start refuses the pairing.
    EXPECT_THROW(stage.Start(), std::logic_error);
}

struct ContextUser {
    using Inject = engine::di::Inject<Container&>;
    explicit ContextUser(Container& context)
        : Context(context) {}
    Container& Context;
};

TEST_F(Project, ContainerInjectsItselfAsTheContextHoldingTheBinding) {
    project.Bind<ContextUser>().AsSingle();
    project.Start();
    Container stage(project);
    stage.Start();
    // The user is a single of the project, so it gets the project even when asked for through the
    // stage. Otherwise it could be left with a reference to a container that ends before it does.
    EXPECT_EQ(&stage.Resolve<ContextUser>().Context, &project);
    // Instantiate uses no binding, so the context is the container it was called on.
    EXPECT_EQ(&stage.Instantiate<ContextUser>()->Context, &stage);
}

} // namespace
