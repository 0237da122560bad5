#pragma once

#include "game/model/places/BarnFindType.h"
#include "game/world/audio/GameSoundBehavior.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace AppData::Entities {
class BarnFindAD;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace engine::core {
class RectTransform;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::ui {
class Button;
class Text;
class Toggle;
} // namespace engine::ui
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

class UIState;

// The offer tab of the barn-find panel. It follows every offer from its arrival until it is closed,
// shows the one waiting for the player (its vehicle and what its parts are worth), and accepts or
// declines it. While no offer waits, the tab is off and locked, the upgrades tab is on and the
// heads-up barn-find button is hidden.
class BarnFindUI final : public engine::core::Component {
public:
    engine::ui::Toggle* NewOfferTab = nullptr;
    engine::ui::Toggle* UpgradesTab = nullptr;
    engine::ui::Button* AcceptButton = nullptr;
    engine::ui::Button* RejectButton = nullptr;
    engine::ui::Text* PriceText = nullptr;
    engine::ui::Text* VehicleNameText = nullptr;
    engine::ui::Button* CloseButton = nullptr;
    // What each tab shows; each page is active exactly while its tab is on.
    engine::core::RectTransform* NewOfferPage = nullptr;
    engine::core::RectTransform* UpgradesPage = nullptr;

    using InitInject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, engine::mediator::Mediator&,
                                          BarnFind::BarnFindState&, UIState&, GameSoundBehavior::Pool&>;
    void Init(Quillaret::Common::IFeatureLogger& logger, engine::mediator::Mediator& mediator,
              BarnFind::BarnFindState& barnFindState, UIState& uiState, GameSoundBehavior::Pool& soundPool);

    // The offer on show, or null.
    const std::shared_ptr<AppData::Entities::BarnFindAD>& AvailableBarnFind() const { return _availableBarnFind; }
    // How many offers are followed.
    std::size_t WatchedCount() const { return _subBarnFinds.size(); }

    void WatchBarnFind(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind);
    void AcceptBarnFind();
    void RejectBarnFind();

    static constexpr const char* YardFullToast = "Yard full";

private:
    void BarnFindAvailable(const std::shared_ptr<AppData::Entities::BarnFindAD>& barnFind);
    void BarnFindUnAvailable();
    // The rule's answer: the offer in the state it reached, or null when the move was refused.
    std::shared_ptr<AppData::Entities::BarnFindAD> UpdateAvailableBarnFindState(AppData::Entities::BarnFindType state);
    void OnState(std::int64_t id, const std::weak_ptr<AppData::Entities::BarnFindAD>& barnFind,
                 AppData::Entities::BarnFindType state);
    void SetHeadsUpButtonActive(bool active);
    void FollowTab(engine::ui::Toggle* tab, engine::core::RectTransform* page);

    std::shared_ptr<AppData::Entities::BarnFindAD> _availableBarnFind;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::mediator::Mediator* _mediator = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;
    BarnFind::BarnFindState* _barnFindState = nullptr;
    UIState* _uiState = nullptr;
    std::unordered_map<std::int64_t, engine::rx::Subscription> _subBarnFinds;
    engine::rx::Subscription _addedSubscription;
    engine::rx::Subscription _newOfferPageSubscription;
    engine::rx::Subscription _upgradesPageSubscription;
};

} // namespace App
