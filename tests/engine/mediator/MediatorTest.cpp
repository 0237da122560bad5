/*
 * Checks that a command sent through the Mediator reaches the one handler registered for its type
 * and that the handler's reply comes back unchanged. Handlers come in by reference, by shared
 * pointer or through a resolver that runs on the first send, and the tests cover each way together
 * with its refusals. FunctionHandler wraps a lambda so that a test can record calls in its own
 * locals, while the numbered templates produce many distinct command types. The later tests send
 * and register from inside running handlers, where the mediator's lookup state must hold up.
 */
#include "engine/mediator/Mediator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace App::Player::Commands {
// Declared outside the test's unnamed namespace so that its qualified name is exactly the one
// expected in CommandName and in the error messages.
struct SelectAreaCommand {
    using Reply = bool;
    int Area = 0;
};
} // namespace App::Player::Commands

namespace engine::mediator {
namespace {

using App::Player::Commands::SelectAreaCommand;

struct Part {
    std::string Name;
};

struct TakePartCommand {
    using Reply = Part*; // null: refused
    std::string Name;
};

struct FindPartCommand {
    using Reply = std::shared_ptr<Part>;
    std::string Name;
};

struct PriceCommand {
    using Reply = float;
    float Base = 0;
};

// Without a Reply member the reply type is void, which the static_assert in the first test
// confirms.
struct NotifyCommand {
    int Value = 0;
};

// A handler whose behaviour each test supplies.
template <class TCommand>
class FunctionHandler final : public IRequestHandler<TCommand> {
public:
    explicit FunctionHandler(std::function<ReplyType<TCommand>(const TCommand&)> handle)
        : _handle(std::move(handle)) {}
    // Returning a void expression is legal C++, so this one body also serves commands without a
    // reply.
    ReplyType<TCommand> Handle(const TCommand& command) override { return _handle(command); }

private:
    std::function<ReplyType<TCommand>(const TCommand&)> _handle;
};

TEST(MediatorTest, EachReplyKindComesBackFromTheOneHandler) {
    Mediator mediator;
    Part wheel{"Wheel"};
    auto door = std::make_shared<Part>(Part{"Door"});
    std::vector<int> notified;

    FunctionHandler<SelectAreaCommand> select([](const SelectAreaCommand& c) { return c.Area > 0; });
    // The lambda hands out the address of the local wheel, and the test compares addresses, so a
    // reply pointing to a copy would fail.
    FunctionHandler<TakePartCommand> take(
        [&](const TakePartCommand& c) { return c.Name == wheel.Name ? &wheel : nullptr; });
    FunctionHandler<FindPartCommand> find(
        [&](const FindPartCommand& c) { return c.Name == door->Name ? door : nullptr; });
    FunctionHandler<PriceCommand> price([](const PriceCommand& c) { return c.Base * 2; });
    FunctionHandler<NotifyCommand> notify([&](const NotifyCommand& c) { notified.push_back(c.Value); });
    mediator.Register(select, "App.Player.Commands.SelectAreaHandler");
    mediator.Register(take, "App.Parts.TakePartHandler");
    mediator.Register(find, "App.Parts.FindPartHandler");
    mediator.Register(price, "App.Shop.PriceHandler");
    mediator.Register(notify, "App.NotifyHandler");

    EXPECT_TRUE(mediator.Send(SelectAreaCommand{3}));
    EXPECT_FALSE(mediator.Send(SelectAreaCommand{0}));
    EXPECT_EQ(mediator.Send(TakePartCommand{"Wheel"}), &wheel);
    EXPECT_EQ(mediator.Send(TakePartCommand{"Engine"}), nullptr);
    EXPECT_EQ(mediator.Send(FindPartCommand{"Door"}), door);
    EXPECT_EQ(mediator.Send(FindPartCommand{"Hood"}), nullptr);
    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{2.5f}), 5.0f);
    // The operand of decltype is not evaluated, so nothing is sent here and notified receives only
    // the 7 from the next line.
    static_assert(std::is_void_v<decltype(mediator.Send(NotifyCommand{}))>);
    mediator.Send(NotifyCommand{7});
    EXPECT_EQ(notified, std::vector<int>{7});
    EXPECT_EQ(mediator.HandlerCount(), 5u);
}

TEST(MediatorTest, AReusedCommandObjectIsSentWithItsCurrentFields) {
    Mediator mediator;
    std::vector<int> areas;
    FunctionHandler<SelectAreaCommand> select([&](const SelectAreaCommand& c) {
        areas.push_back(c.Area);
        return true;
    });
    mediator.Register(select, "App.Player.Commands.SelectAreaHandler");

    SelectAreaCommand command;
    for (int area : {4, 9, 1}) {
        // The same object is changed between sends; a mediator that remembered the first contents
        // would record 4 three times.
        command.Area = area;
        mediator.Send(command);
    }
    EXPECT_EQ(areas, (std::vector<int>{4, 9, 1}));
}

TEST(MediatorTest, HandlerNamesAreKeptPerCommandType) {
    Mediator mediator;
    FunctionHandler<SelectAreaCommand> select([](const SelectAreaCommand&) { return true; });
    mediator.Register(select, "App.Player.Commands.SelectAreaHandler");

    EXPECT_TRUE(mediator.HasHandler<SelectAreaCommand>());
    // The handler name is the registrant's own text, returned as given with its dots, whereas
    // CommandName yields the C++ spelling with "::".
    EXPECT_EQ(mediator.HandlerName<SelectAreaCommand>(), "App.Player.Commands.SelectAreaHandler");
    EXPECT_FALSE(mediator.HasHandler<PriceCommand>());
    // An unregistered type gives an empty name and does not throw.
    EXPECT_EQ(mediator.HandlerName<PriceCommand>(), "");
    EXPECT_EQ(Mediator::CommandName<SelectAreaCommand>(), "App::Player::Commands::SelectAreaCommand");
}

TEST(MediatorTest, SendingACommandNobodyHandlesNamesTheCommandType) {
    Mediator mediator;
    FunctionHandler<PriceCommand> price([](const PriceCommand&) { return 1.0f; });
    // Another command is registered first, so the lookup has to miss in a table that is not empty.
    mediator.Register(price, "App.Shop.PriceHandler");
    try {
        mediator.Send(SelectAreaCommand{1});
        FAIL() << "expected HandlerNotFoundError";
    } catch (const HandlerNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("App::Player::Commands::SelectAreaCommand"),
                  std::string::npos)
            << error.what();
    }
}

TEST(MediatorTest, ASecondHandlerForOneCommandIsRefusedAndTheFirstStays) {
    Mediator mediator;
    FunctionHandler<SelectAreaCommand> first([](const SelectAreaCommand&) { return true; });
    FunctionHandler<SelectAreaCommand> second([](const SelectAreaCommand&) { return false; });
    mediator.Register(first, "App.First");
    try {
        mediator.Register(second, "App.Second");
        FAIL() << "expected DuplicateHandlerError";
    } catch (const DuplicateHandlerError& error) {
        const std::string message = error.what();
        // Both handler names and the command must be in the message, so that whoever reads it can
        // find the two competing registrations.
        EXPECT_NE(message.find("App.First"), std::string::npos) << message;
        EXPECT_NE(message.find("App.Second"), std::string::npos) << message;
        EXPECT_NE(message.find("SelectAreaCommand"), std::string::npos) << message;
    }
    // The return type is spelled out because a lambda would otherwise deduce a return by value
    // instead of a reference to the handler.
    auto lazySecond = [&]() -> IRequestHandler<SelectAreaCommand>& { return second; };
    // A duplicate is refused at registration, without waiting for a first send to resolve it.
    EXPECT_THROW(mediator.RegisterLazy<SelectAreaCommand>(lazySecond, "App.Second"), DuplicateHandlerError);
    // The first handler returns true and the second false, so the reply shows which one is still
    // in place.
    EXPECT_TRUE(mediator.Send(SelectAreaCommand{}));
    EXPECT_EQ(mediator.HandlerCount(), 1u);
}

TEST(MediatorTest, BrokenRegistrationsAreRefused) {
    Mediator mediator;
    FunctionHandler<PriceCommand> price([](const PriceCommand&) { return 1.0f; });
    // An empty name, a null shared pointer and an empty resolver are each refused, and the final
    // count shows that none of them left an entry behind.
    EXPECT_THROW(mediator.Register(price, ""), MediatorError);
    EXPECT_THROW(
        mediator.Register<PriceCommand>(std::shared_ptr<IRequestHandler<PriceCommand>>(), "App.Price"),
        MediatorError);
    EXPECT_THROW(mediator.RegisterLazy<PriceCommand>({}, "App.Price"), MediatorError);
    EXPECT_EQ(mediator.HandlerCount(), 0u);
}

TEST(MediatorTest, ASharedHandlerLivesAsLongAsTheMediator) {
    Mediator mediator;
    // A weak pointer observes the handler without keeping it alive, so after the inner scope only
    // the mediator's own reference can stop it from expiring.
    std::weak_ptr<IRequestHandler<PriceCommand>> watch;
    {
        auto handler =
            std::make_shared<FunctionHandler<PriceCommand>>([](const PriceCommand&) { return 3.0f; });
        watch = handler;
        mediator.Register<PriceCommand>(handler, "App.Shop.PriceHandler");
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{}), 3.0f);
}

TEST(MediatorTest, ALazyHandlerIsResolvedOnceOnItsFirstSend) {
    Mediator mediator;
    FunctionHandler<PriceCommand> price([](const PriceCommand& c) { return c.Base + 1; });
    int resolved = 0;
    bool fail = true;
    mediator.RegisterLazy<PriceCommand>(
        [&]() -> IRequestHandler<PriceCommand>& {
            // Counted before the possible throw, so failed attempts are included: one failure and
            // one success make the final 2, and the third send adds nothing.
            ++resolved;
            if (fail) {
                throw std::runtime_error("stage not ready");
            }
            return price;
        },
        "App.Shop.PriceHandler");
    EXPECT_EQ(resolved, 0);
    // A lazy registration counts as a handler at once. The final count of 2 is used up by the
    // sends, so this query did not run the resolver.
    EXPECT_TRUE(mediator.HasHandler<PriceCommand>());

    // A failed resolution is not remembered: the next send tries again.
    EXPECT_THROW(mediator.Send(PriceCommand{}), std::runtime_error);
    fail = false;
    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{1}), 2.0f);
    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{2}), 3.0f);
    EXPECT_EQ(resolved, 2);
}

TEST(MediatorTest, NestedSendsEachRunToTheirEndBeforeTheSenderGoesOn) {
    Mediator mediator;
    std::vector<std::string> trace;
    // The same command type re-enters its own handler four levels deep, and each level also sends another
    // command type in the middle of its work.
    FunctionHandler<PriceCommand> price([&](const PriceCommand& c) {
        const int depth = static_cast<int>(c.Base);
        trace.push_back("begin " + std::to_string(depth));
        float inner = 0;
        if (depth < 4) {
            // The inner send finishes before this level notifies, so the "begin" entries run from
            // 1 to 4 and the rest unwind from 4 back to 1.
            inner = mediator.Send(PriceCommand{c.Base + 1});
        }
        mediator.Send(NotifyCommand{depth});
        trace.push_back("end " + std::to_string(depth));
        // Depth 4 makes no inner price send and returns 0 + 1; each level above adds one, so depth
        // 1 returns 4.
        return inner + 1;
    });
    FunctionHandler<NotifyCommand> notify(
        [&](const NotifyCommand& c) { trace.push_back("notify " + std::to_string(c.Value)); });
    mediator.Register(price, "App.Price");
    mediator.Register(notify, "App.Notify");

    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{1}), 4.0f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"begin 1", "begin 2", "begin 3", "begin 4", "notify 4", "end 4",
                                        "notify 3", "end 3", "notify 2", "end 2", "notify 1", "end 1"}));
}

// Many distinct command types, to fill the lookup table past several growths.
template <int N>
struct NumberedCommand {
    using Reply = int;
};

template <int N>
class NumberedHandler final : public IRequestHandler<NumberedCommand<N>> {
public:
    // The reply is the handler's own number, so a command routed to the wrong handler shows up in
    // the result.
    int Handle(const NumberedCommand<N>&) override { return N; }
};

template <int... N>
struct NumberedHandlers {
    // The handlers are registered by reference, so this object has to outlive the sends. std::get
    // selects them by type, which compiles only while each N occurs once.
    std::tuple<NumberedHandler<N>...> Handlers;

    void RegisterAll(Mediator& mediator) {
        (mediator.Register(std::get<NumberedHandler<N>>(Handlers), "App.Numbered" + std::to_string(N)), ...);
    }
    // A braced list is evaluated from left to right, so the sends and their replies follow the
    // order of N.
    std::vector<int> SendAll(Mediator& mediator) { return {mediator.Send(NumberedCommand<N>{})...}; }
};

TEST(MediatorTest, EveryCommandTypeReachesItsOwnHandlerAmongMany) {
    Mediator mediator;
    NumberedHandlers<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                     25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39>
        all;
    all.RegisterAll(mediator);
    // Filled with 0 to 39, matching the forty numbers above, since each command replies with its
    // N.
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(all.SendAll(mediator), expected);
    EXPECT_EQ(mediator.HandlerName<NumberedCommand<17>>(), "App.Numbered17");
}

TEST(MediatorTest, AHandlerMayRegisterAndSendANewCommandWhileItRuns) {
    Mediator mediator;
    // Declared outside the lambda so that the handlers it registers are still alive when the outer
    // send has returned.
    NumberedHandlers<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19> late;
    FunctionHandler<PriceCommand> price([&](const PriceCommand&) {
        // Growing the table and the entry list under a running send must not disturb that send.
        late.RegisterAll(mediator);
        // Sends to the last of the twenty new handlers while the price handler is still running. A
        // second PriceCommand would register them all again and be refused as duplicates, so the
        // test sends just one.
        return static_cast<float>(mediator.Send(NumberedCommand<19>{}));
    });
    mediator.Register(price, "App.Price");
    EXPECT_FLOAT_EQ(mediator.Send(PriceCommand{}), 19.0f);
    // Twenty numbered handlers plus the price handler.
    EXPECT_EQ(mediator.HandlerCount(), 21u);
}

} // namespace
} // namespace engine::mediator
