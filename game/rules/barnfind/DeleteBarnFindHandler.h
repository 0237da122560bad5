#pragma once

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>
#include <utility>

namespace App::BarnFind {
class BarnFindState;
}
namespace AppData::Entities {
class BarnFindAD;
}

namespace App::BarnFind::Commands {

struct DeleteBarnFindCommand {
    using Reply = bool;
    explicit DeleteBarnFindCommand(std::shared_ptr<AppData::Entities::BarnFindAD> barnFind)
        : BarnFind(std::move(barnFind)) {}
    const std::shared_ptr<AppData::Entities::BarnFindAD> BarnFind;
};

// Forgets an offer whose truck has left; its truck view goes back to the pool with it.
class DeleteBarnFindHandler final
    : public engine::mediator::IRequestHandler<Commands::DeleteBarnFindCommand> {
public:
    using DeleteBarnFindCommand = Commands::DeleteBarnFindCommand;
    using Inject = engine::di::Inject<BarnFindState&>;
    explicit DeleteBarnFindHandler(BarnFindState& barnFindState);

    bool Handle(const DeleteBarnFindCommand& command) override;

private:
    BarnFindState& _barnFindState;
};

} // namespace App::BarnFind::Commands
