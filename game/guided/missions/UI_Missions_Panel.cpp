/*
 * Builds one row per available mission and keeps rows, layout and the open state in step with the
 * missions and the UI state. A completed mission's row moves to the top, and a mission removed
 * from the list has its row returned to the pool. Opening runs through the toggle message, which
 * this panel both receives and publishes; _announcedOpen remembers what was last said so that a
 * change is not announced twice. The subscriptions made in Init last until a scene load message.
 */
#include "game/guided/missions/UI_Missions_Panel.h"

#include "game/frame/UIState.h"
#include "game/model/progress/Mission.h"
#include "game/rules/missions/MissionsState.h"
#include "game/rules/player/PanelSelection.h"
#include "game/shared/Consts.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/messages/BM_ToggleMissionsPanel.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/MessageBus.h"
#include "engine/text/Localization.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace App {

using AppData::Entities::Mission;
using World::BM_ToggleMissionsPanel;

void UI_Missions_Panel::Init(Missions::MissionsState& missionsState, GameSoundBehavior::Pool& sounds,
                             UI_Mission_Item::Pool& rows, engine::rx::MessageBus& bus,
                             engine::text::Localization& localization) {
    _rowPool = &rows;
    _sounds = &sounds;
    _bus = &bus;
    if (Title != nullptr) {
        Title->SetText(std::string(Consts::TextSprites::MISSIONS) + localization.Get("Missions.Title"));
    }
    engine::core::Transform* container =
        MissionItemContainer != nullptr ? &MissionItemContainer->Object().GetTransform() : nullptr;
    for (const auto& mission : missionsState.AvailableMissions) {
        UI_Mission_Item& row = rows.Spawn(mission);
        if (container != nullptr) {
            row.Object().GetTransform().SetParent(container, false);
            // Each completed row is put on top of those before it. With mission 1 open and
            // missions 2 and 3 completed, the rows read 3, 2, 1.
            if (mission->Completed.Value()) {
                row.Object().GetTransform().SetAsFirstSibling();
            } else {
                row.Object().GetTransform().SetAsLastSibling();
            }
        }
        _missionItems.push_back(&row);
    }
    _sceneDisposables.Add(missionsState.MissionCompleteRxS.Subscribe([this](const std::shared_ptr<Mission>& done) {
        const auto row = std::find_if(_missionItems.begin(), _missionItems.end(), [&done](UI_Mission_Item* item) {
            return item->Mission != nullptr && item->Mission->Name == done->Name;
        });
        if (row != _missionItems.end()) {
            (*row)->Object().GetTransform().SetAsFirstSibling();
            // Sibling order decides the position in the container, so the layout is computed again
            // after the move.
            RebuildLayout();
        }
    }));
    RebuildLayout();
    _sceneDisposables.Add(missionsState.AvailableMissions.ObserveRemove().Subscribe(
        [this](const engine::rx::CollectionRemoveEvent<std::shared_ptr<Mission>>& removed) {
            const auto row = std::find_if(_missionItems.begin(), _missionItems.end(), [&removed](UI_Mission_Item* item) {
                // Matched by identity, as the event carries the same shared mission the row was
                // spawned with. The row still holds it at this point, because Despawn is what
                // clears it.
                return item->Mission == removed.Value;
            });
            if (row == _missionItems.end()) {
                return;
            }
            // The pointer is copied out before the erase, which invalidates the iterator. The row
            // leaves the list before it goes back to the pool, so the list never holds a despawned
            // row.
            UI_Mission_Item* item = *row;
            _missionItems.erase(row);
            _rowPool->Despawn(*item);
            RebuildLayout();
        }));
    _sceneDisposables.Add(bus.Receive<BM_ToggleMissionsPanel>().Subscribe([this](const BM_ToggleMissionsPanel& message) {
        // Messages with false are the panel's own notice of closing, so there is nothing to do for
        // them here.
        if (!message.Enabled || _uiState == nullptr) {
            return;
        }
        // Already said: the button's message is what opens the panel.
        _announcedOpen = true;
        Player::ShowOnlyPanel(*_uiState, Type);
    }));
    if (_uiState != nullptr) {
        // Catches openings and closings from every route through the UI state. After a tap on the
        // missions button the flag is already true, so nothing is repeated; when another panel
        // takes over, the comparison gives false and the closing is published, which brings the
        // button back.
        _sceneDisposables.Add(_uiState->CurrentManageUI.Subscribe(
            [this](const GameUserInterfaceType& current) { Announce(current == Type && IsShown()); }));
    }
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { _sceneDisposables.Dispose(); }));
}

void UI_Missions_Panel::Announce(bool open) {
    if (open == _announcedOpen) {
        return;
    }
    // Set before publishing, because this panel is subscribed to the same message and must find
    // the flag up to date when its own notice arrives.
    _announcedOpen = open;
    _bus->Publish(BM_ToggleMissionsPanel(open));
}

void UI_Missions_Panel::RebuildLayout() {
    if (MissionItemContainer != nullptr) {
        // Goal rows and buttons change a row's content while the panel is in use, so mission rows
        // call this through IMissionsLayout as well.
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(MissionItemContainer->Object().GetTransform());
    }
}

} // namespace App
