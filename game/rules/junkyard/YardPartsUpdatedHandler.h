#pragma once

#include "game/model/vehicles/YardPartsUpdatedCommand.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

namespace App::Junkyard {
class JunkyardState;
}

namespace App::Junkyard::Commands {

// Recounts the yard's unreserved parts whenever one is taken, reserved or released.
class YardPartsUpdatedHandler final
    : public engine::mediator::IRequestHandler<Commands::YardPartsUpdatedCommand> {
public:
    using YardPartsUpdatedCommand = Commands::YardPartsUpdatedCommand;
    // The command carries nothing, so every sender shares this one.
    static constexpr YardPartsUpdatedCommand Command{};

    using Inject = engine::di::Inject<JunkyardState&>;
    explicit YardPartsUpdatedHandler(JunkyardState& junkyardState);

    bool Handle(const YardPartsUpdatedCommand& command) override;

private:
    JunkyardState& _junkyardState;
};

} // namespace App::Junkyard::Commands
