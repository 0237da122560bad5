#pragma once

#include "game/world/customers/CustomerLineAI.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"

#include <memory>

namespace AppData::Entities {
class Tool;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class CustomerRentToolAI;
class GameState;

// Bringing the rented tool back to a tool-rental desk: once served, the tool is back in the storage
// and the customer holds none.
class CustomerReturnToolAI final : public CustomerLineAI {
public:
    using ToolPtr = std::shared_ptr<AppData::Entities::Tool>;

    // Injected as one: the base's initialisation first (unless it already ran), then the errand's,
    // which takes the rental errand of the same customer object.
    using InitInject = engine::di::Inject<ProgressComponentUI::Pool&, IPathFinder*, GameSoundBehavior::Pool&,
                                          engine::random::IRandom&, GameState&,
                                          std::shared_ptr<Quillaret::Common::IFeatureLogger>>;
    // Throws std::logic_error when the object has no CustomerRentToolAI.
    void Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);
    void Init(GameState& gameState, std::shared_ptr<Quillaret::Common::IFeatureLogger> logger,
              CustomerRentToolAI& customerRentToolAI);

    // ICustomerAI
    // With desks and a tool held.
    bool CanGetInLine(const Line& line) override;
    [[noreturn]] void TakeItem(float seconds) override;
    void ReturnItem(float speed) override;

protected:
    void OnServiceCompleted() override;

private:
    engine::rx::ReactiveProperty<ToolPtr>* _rentedTool = nullptr;
};

} // namespace App
