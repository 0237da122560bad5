/*
 * Holds the setup steps that agents share as free functions, so an agent can call the ones it
 * needs with its own names and warnings. AgentTreeRunner supplies the runner that TickTreeEachStep
 * then drives; the parking, outline and model helpers stand alone. Several of them store callbacks
 * that refer to the caller's objects, so those objects must outlive the loop or subscription.
 */
#include "game/world/agents/AgentWiring.h"

#include "game/frame/UIState.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/rules/servicearea/TakeServiceParkingSpotHandler.h"
#include "game/shared/IFeatureLogger.h"
#include "game/world/agents/BehaviorEntity.h"

#include "engine/bt/BehaviorTreeComponent.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

#include <utility>

namespace App {

engine::bt::TreeRunner* AgentTreeRunner(engine::core::Component& agent,
                                        Quillaret::Common::IFeatureLogger& logger,
                                        std::string_view noTreeWarning) {
    auto* treeComponent = agent.GetComponent<engine::bt::BehaviorTreeComponent>();
    if (treeComponent == nullptr || treeComponent->Tree() == nullptr) {
        logger.Warning(noTreeWarning);
        return nullptr;
    }
    // An existing runner is returned as it is, so repeated calls give the same runner and keep
    // whatever state it has; `agent` matters only on the first call.
    return treeComponent->Runner() != nullptr ? treeComponent->Runner() : &treeComponent->CreateRunner(agent);
}

void TickTreeEachStep(TimeStepLoop::Pool& loops, const std::string& name, engine::bt::TreeRunner& tree,
                      std::function<bool()> when) {
    // The loop keeps a reference to the tree and its own copy of `when`. The runner must therefore
    // live as long as the loop, and the condition is asked again at every step, so an agent can
    // pause and resume its tree.
    loops.Spawn(name).SetOnTimer([&tree, when = std::move(when)](float) {
        if (!when || when()) {
            tree.Tick();
        }
    });
}

ServiceAreaParkingComponent* TakeServiceParkingSpot(BehaviorEntity& agent,
                                                    engine::mediator::Mediator& mediator,
                                                    Quillaret::Common::IFeatureLogger& logger,
                                                    std::string_view noSpotWarning) {
    auto* spot =
        mediator.Send(ServiceArea::Commands::TakeServiceParkingSpotHandler::TakeServiceParkingSpotCommand{});
    engine::core::Transform& transform = agent.GetTransform();
    if (spot != nullptr) {
        engine::core::PlaceAt(transform, spot->GetTransform());
    } else {
        // Nothing frees a service spot, so the agent keeps the place it was made at as its home.
        logger.Warning(noSpotWarning);
    }
    // Read after the placement, so Home is the spot's position when one was taken and the original
    // position otherwise.
    agent.Home = transform.Position();
    return spot;
}

void WatchServiceAreaOutline(engine::rx::CompositeDisposable& into, UIState& uiState,
                             Upgrades::UpgradeState& upgradeState, engine::render::Outline* const& outline,
                             std::function<const std::string*()> shownName) {
    // The pointer itself is captured by reference, not its value, so the variable passed as
    // `outline` must stay in place for as long as `into` holds the subscription.
    into.Add(uiState.CurrentManageUI.Subscribe([&outline](const GameUserInterfaceType& current) {
        if (outline != nullptr) {
            outline->SetHighlighted(current == GameUserInterfaceType::ServiceArea);
        }
    }));
    into.Add(upgradeState.UpgradePurchased.Subscribe(
        [&outline, shownName = std::move(shownName)](AppData::Upgrades::EntityUpgrade* const& upgrade) {
            // The name is asked for at each purchase because the agent may show another entity by
            // then. Category and name must both match, so an equally named upgrade of another
            // category causes no flash.
            const std::string* name = shownName();
            if (outline != nullptr && name != nullptr && upgrade != nullptr &&
                upgrade->Category == AppData::UpgradeCategoryType::ServiceArea && upgrade->Name == *name) {
                outline->HitFlash();
            }
        }));
}

engine::render::MeshRenderer* ShowRandomModel(const std::vector<engine::core::SceneObject*>& models,
                                              engine::random::IRandom& random, int& shown) {
    // Set before the empty check so that a caller never reads a leftover index.
    shown = -1;
    if (models.empty()) {
        return nullptr;
    }
    // Null entries take part in the draw. With three models and a null at index 1, a draw of 1
    // hides the other two, leaves `shown` at 1 and returns null.
    shown = random.Range(0, static_cast<int>(models.size()));
    // Hiding all of them first, the drawn one included, leaves exactly one active whichever was
    // showing before.
    for (engine::core::SceneObject* model : models) {
        if (model != nullptr) {
            model->SetActive(false);
        }
    }
    engine::core::SceneObject* model = models[static_cast<std::size_t>(shown)];
    if (model == nullptr) {
        return nullptr;
    }
    model->SetActive(true);
    if (auto* renderer = model->GetComponent<engine::render::MeshRenderer>()) {
        return renderer;
    }
    return model->GetComponentInChildren<engine::render::MeshRenderer>(true);
}

} // namespace App
