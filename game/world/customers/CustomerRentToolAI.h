#pragma once

#include "game/world/customers/CustomerLineAI.h"

#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"

#include <memory>

namespace AppData::Entities {
class Tool;
class ToolsStorage;
} // namespace AppData::Entities
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class GameState;

// Renting a tool at a tool-rental desk: once served, the customer holds a random stored tool, its
// rental is paid and the paid sound plays. The picking and return errands read the held tool.
class CustomerRentToolAI final : public CustomerLineAI {
public:
    using ToolPtr = std::shared_ptr<AppData::Entities::Tool>;

    // Injected as one: the base's initialisation first (unless it already ran), then the errand's.
    using InitInject = engine::di::Inject<ProgressComponentUI::Pool&, IPathFinder*, GameSoundBehavior::Pool&,
                                          engine::random::IRandom&, GameState&,
                                          std::shared_ptr<Quillaret::Common::IFeatureLogger>>;
    void Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random, GameState& gameState,
              std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);
    // The errand's own part, after the base's.
    void Init(GameState& gameState, std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);

    // The tool this customer has rented; none before a rental and after the return.
    engine::rx::ReactiveProperty<ToolPtr> RentedTool{nullptr};

    // A visit begins and ends holding no tool: one still held at the end goes back to the storage.
    void BeginVisit() override;
    void EndVisit() override;

    // ICustomerAI
    // With desks and fewer customers in the line than stored tools, and no tool held already.
    bool CanGetInLine(const Line& line) override;
    void TakeItem(float seconds) override;
    [[noreturn]] void ReturnItem(float seconds) override;

protected:
    void OnServiceCompleted() override;

private:
    void GiveBackHeldTool();

    AppData::Entities::ToolsStorage* _toolsStorage = nullptr;
};

} // namespace App
