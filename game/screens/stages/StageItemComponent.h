#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace AppData {
struct StageSO;
}
namespace App::Save {
class SaveState;
class SaveSystem;
} // namespace App::Save
namespace App::Upgrades {
class UpgradeState;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::text {
class Localization;
}
namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace App {

class StageState;
class StageSwitch;

// One stage's card on the stage selection screen: its icon, name and description, and the play
// button. The running stage reads "Playing", a stage still to come "Coming Soon"; any other stage is
// playable while the running stage holds its price and stars (nothing is paid), or once the save lists
// it as unlocked, and otherwise lists what is missing. Play saves the game and switches to the stage.
class StageItemComponent final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<StageItemComponent, const AppData::StageSO&> {
    public:
        using engine::di::MemoryPool<StageItemComponent, const AppData::StageSO&>::MemoryPool;
    };

    static constexpr std::string_view PlayLabel = "Play";
    static constexpr std::string_view PlayingLabel = "Playing";
    static constexpr std::string_view ComingSoonLabel = "Coming Soon";

    engine::ui::Image* StageIcon = nullptr;
    engine::ui::Text* StageName = nullptr;
    engine::ui::Text* StageDescription = nullptr;
    engine::ui::Button* PlayStageButton = nullptr;
    engine::ui::Text* PlayStageLabel = nullptr;
    // The name of the stage being played.
    std::string CurrentStageName;

    // The switch belongs to the whole game and outlives this card, which the switch itself unloads.
    using InitInject = engine::di::Inject<StageState&, Upgrades::UpgradeState&, Save::SaveState&, Save::SaveSystem&,
                                          StageSwitch&, engine::text::Localization&, Quillaret::Common::IFeatureLogger&>;
    void Init(StageState& stageState, Upgrades::UpgradeState& upgradeState, Save::SaveState& saveState,
              Save::SaveSystem& saveSystem, StageSwitch& stageSwitch, engine::text::Localization& localization,
              Quillaret::Common::IFeatureLogger& logger);

    void Spawn(const AppData::StageSO& stage);
    void Despawn();

    // "Play" on a usable button when the requirements are met or the stage is unlocked, else what is
    // missing on a button that cannot be pressed: the money line, then the stars.
    void UpdatePlayButton(float stageCost, std::int32_t stageStars, float currentMoney, std::int32_t currentStars,
                          bool unlocked);

    // None while the card waits in its pool.
    const AppData::StageSO* Stage() const { return _stage; }

protected:
    void OnDestroy() override;

private:
    // What the play button last showed, so that money changing within one outcome rewrites nothing.
    enum class Shown : std::uint8_t { Nothing, Play, Missing };

    void Play();
    void SetLabel(std::string_view text);

    const AppData::StageSO* _stage = nullptr;
    StageState* _stageState = nullptr;
    Upgrades::UpgradeState* _upgradeState = nullptr;
    Save::SaveState* _saveState = nullptr;
    Save::SaveSystem* _saveSystem = nullptr;
    StageSwitch* _stageSwitch = nullptr;
    engine::text::Localization* _localization = nullptr;
    Quillaret::Common::IFeatureLogger* _logger = nullptr;
    engine::rx::CompositeDisposable _subscriptions;
    // The last money value and star count seen, and whether the save lists the stage as unlocked.
    float _money = 0.0f;
    std::int32_t _stars = 0;
    bool _unlocked = false;
    Shown _shown = Shown::Nothing;
    bool _moneyShort = false;
    bool _starsShort = false;
    float _shownCost = 0.0f;
    std::int32_t _shownStars = 0;
};

} // namespace App
