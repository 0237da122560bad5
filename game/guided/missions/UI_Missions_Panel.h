#pragma once

#include "game/frame/ManageUI.h"
#include "game/guided/missions/IMissionsLayout.h"
#include "game/guided/missions/UI_Mission_Item.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace App::Missions {
class MissionsState;
}
namespace engine::core {
class RectTransform;
}
namespace engine::rx {
class MessageBus;
}
namespace engine::text {
class Localization;
}
namespace engine::ui {
class Text;
}

namespace App {

// The missions panel: a row for every mission whose reward is not yet collected, completed ones on
// top. The rows are made once when the UI scene starts and live while the stage runs, so goals are
// judged whether or not the panel is open; a collected mission's row goes back to its pool. The
// missions button opens it through the missions-panel message, and the panel says so on that message
// whenever it opens or closes, however that happened (its close button, another panel, the back key).
class UI_Missions_Panel final : public ManageUI, public IMissionsLayout {
public:
    engine::ui::Text* Title = nullptr;
    engine::core::RectTransform* MissionItemContainer = nullptr;

    using InitInject = engine::di::Inject<Missions::MissionsState&, GameSoundBehavior::Pool&, UI_Mission_Item::Pool&,
                                          engine::rx::MessageBus&, engine::text::Localization&>;
    void Init(Missions::MissionsState& missionsState, GameSoundBehavior::Pool& sounds, UI_Mission_Item::Pool& rows,
              engine::rx::MessageBus& bus, engine::text::Localization& localization);

    void RebuildLayout() override;

    // In display order.
    const std::vector<UI_Mission_Item*>& MissionItems() const { return _missionItems; }

private:
    void Announce(bool open);

    std::vector<UI_Mission_Item*> _missionItems;
    UI_Mission_Item::Pool* _rowPool = nullptr;
    GameSoundBehavior::Pool* _sounds = nullptr;
    engine::rx::MessageBus* _bus = nullptr;
    bool _announcedOpen = false;
    engine::rx::CompositeDisposable _sceneDisposables;
};

} // namespace App
