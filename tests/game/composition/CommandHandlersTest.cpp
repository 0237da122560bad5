/*
 * Sends a test command through a mediator and checks when its handler is made and under which name
 * it logs. A project container holds the default logger, a stage container below it binds the
 * handler, and the mediator is resolved from the stage. Bindings are added before each container
 * starts.
 */
#include "game/composition/CommandHandlers.h"

#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

namespace App::Player::Commands {
namespace {

using Quillaret::Common::IFeatureLogger;

// Reply sets the type that Send returns for this command.
struct PingCommand {
    using Reply = bool;
    bool Accept = true;
};

class PingHandler final : public engine::mediator::IRequestHandler<PingCommand> {
public:
    using Inject = engine::di::Inject<IFeatureLogger&>;
    explicit PingHandler(IFeatureLogger& logger)
        : _logger(logger) {
        ++Made;
    }
    bool Handle(const PingCommand& command) override;
    // Counts constructions over the whole process, so a test has to reset it.
    static inline int Made = 0;

private:
    IFeatureLogger& _logger;
};

bool PingHandler::Handle(const PingCommand& command) {
    if (!command.Accept) {
        _logger.Warning("refused");
    }
    return command.Accept;
}

TEST(CommandHandlersTest, HandlersAreMadeOnTheirFirstCommandAndLogUnderTheirQualifiedName) {
    engine::di::Container project;
    project.Bind<IFeatureLogger>().FromInstance(
        std::unique_ptr<IFeatureLogger>(std::make_unique<Quillaret::Common::FeatureLogger>(
            "DefaultLogger", Quillaret::Common::FeatureLoggingLevel::Warning)));
    project.Start();
    engine::di::Container stage(project);
    BindCommandHandlers(stage, {Handler<PingHandler, PingCommand>("App.Player.Commands.PingHandler")});
    stage.Start();

    // Reset after the stage has started. A handler already made by then would leave the count at 0
    // after the sends, where the check at the end wants 1.
    PingHandler::Made = 0;
    auto& mediator = stage.Resolve<engine::mediator::Mediator>();
    EXPECT_EQ(PingHandler::Made, 0);
    // The name is available before a handler exists.
    EXPECT_EQ(mediator.HandlerName<PingCommand>(), "App.Player.Commands.PingHandler");

    engine::io::ScopedLogCapture capture;
    EXPECT_TRUE(mediator.Send(PingCommand{true}));
    EXPECT_FALSE(mediator.Send(PingCommand{false}));
    EXPECT_EQ(PingHandler::Made, 1);
    // The accepted command logs nothing and the refused one logs a single line. Its prefix is the
    // name given at binding, not the DefaultLogger of the bound instance.
    EXPECT_EQ(capture.Lines(engine::io::LogChannel::Warning),
              std::vector<std::string>{"App.Player.Commands.PingHandler: refused"});
}

} // namespace
} // namespace App::Player::Commands
