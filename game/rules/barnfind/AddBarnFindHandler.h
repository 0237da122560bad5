#pragma once

#include "game/model/places/BarnFindAD.h"

#include "engine/di/Inject.h"
#include "engine/mediator/IRequestHandler.h"

#include <memory>

namespace App::BarnFind {
class BarnFindState;
}

namespace App::BarnFind::Commands {

struct AddBarnFindCommand {
    using Reply = std::shared_ptr<AppData::Entities::BarnFindAD>;
};

// Makes a new barn-find offer on its way to the yard; its truck follows from the manager.
class AddBarnFindHandler final : public engine::mediator::IRequestHandler<Commands::AddBarnFindCommand> {
public:
    using AddBarnFindCommand = Commands::AddBarnFindCommand;
    using Inject = engine::di::Inject<BarnFindState&, AppData::Entities::BarnFindAD::Factory&>;
    AddBarnFindHandler(BarnFindState& barnFindState, AppData::Entities::BarnFindAD::Factory& barnFindFactory);

    std::shared_ptr<AppData::Entities::BarnFindAD> Handle(const AddBarnFindCommand& command) override;

private:
    BarnFindState& _barnFindState;
    AppData::Entities::BarnFindAD::Factory& _barnFindFactory;
};

} // namespace App::BarnFind::Commands
