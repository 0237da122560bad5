/*
 * Pays out the pickup pile when a waiting scrap truck is tapped, then sends the truck away. After
 * the guard has passed, the pile is valued, the money added and shown, the cubes returned to their
 * pool and the pile cleared. Then the truck is marked and its departure announced. An empty pile
 * pays 0 and the truck still leaves.
 */
#include "game/rules/customers/TapScrapVehicleHandler.h"

#include "game/model/jobs/ScrapCube.h"
#include "game/model/places/IScrapVehicleView.h"
#include "game/model/places/ScrapVehicle.h"
#include "game/rules/GameSubjects.h"
#include "game/rules/IEntityNotifications.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/ScrapVehicleLeftHandler.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/shared/Consts.h"

#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/text/Format.h"

namespace App::Customers::Commands {

TapScrapVehicleHandler::TapScrapVehicleHandler(engine::mediator::Mediator& mediator,
                                               GameSubjects& gameSubjects,
                                               Junkyard::JunkyardState& junkyardState, StageState& stageState,
                                               AppData::Entities::IScrapCubeViews& scrapCubePool,
                                               IEntityNotifications& notifications,
                                               ScrapVehicleState& scrapVehicleState)
    : _mediator(mediator)
    , _gameSubjects(gameSubjects)
    , _junkyardState(junkyardState)
    , _stageState(stageState)
    , _scrapCubePool(scrapCubePool)
    , _notifications(notifications)
    , _scrapVehicleState(scrapVehicleState) {}

bool TapScrapVehicleHandler::Handle(const TapScrapVehicleCommand& command) {
    AppData::Entities::IScrapVehicleView* truck = command.ScrapVehicle;
    // Still on its way, already loaded, or home again: a tap there must not pay the pile out remotely.
    if (truck == nullptr || truck->ScrapVehicle() == nullptr || !truck->TravelCompleted() ||
        truck->Collected() || !_scrapVehicleState.ScrapTrucksWaiting.Contains(truck)) {
        return false;
    }

    auto& pile = _junkyardState.ScrapCubesInPickupPile;
    // Null and unspawned cubes add nothing: spawned cubes worth 10 and 20 beside an unspawned one
    // worth 5 give 30, so Money goes from 100 to 130.
    float sum = 0.0f;
    for (const AppData::Entities::IScrapCubeView* cube : pile) {
        if (cube != nullptr && cube->IsSpawned()) {
            sum += cube->Cube().ScrapValue;
        }
    }
    _stageState.Money.Set(_stageState.Money.Value() + sum);

    _notifications.Show(engine::text::Format("{0}+{1:N0}", "<sprite index=44>", sum),
                        Consts::Colors::LightGreen, NotificationSeconds, truck->ViewTransform());

    // Read once before the loop, because the number is needed again for ScrapRecycled.
    const int cubes = pile.Count();
    for (int i = 0; i < cubes; ++i) {
        if (AppData::Entities::IScrapCubeView* cube = pile[i]) {
            _scrapCubePool.DespawnView(*cube);
        }
    }
    _junkyardState.ScrapRecycled.Set(_junkyardState.ScrapRecycled.Value() + cubes);
    // Cleared after the views are despawned, so the next truck cannot be paid for the same cubes.
    pile.Clear();

    truck->ScrapVehicle()->ScrapValueCollected = sum;
    // From here on the Collected() check in the guard refuses a second tap on this truck.
    truck->MarkCollected();
    // Subscribers are told once money, pile and truck are up to date, so they can read the
    // collected value from the truck.
    _gameSubjects.ScrapCollected().OnNext(truck);
    _mediator.Send(ScrapVehicleLeftHandler::ScrapVehicleLeftCommand(truck));
    return true;
}

} // namespace App::Customers::Commands
