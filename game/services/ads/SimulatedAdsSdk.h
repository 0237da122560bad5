#pragma once

#include "game/services/DeferredCalls.h"
#include "game/services/ads/IAdsSdk.h"

#include "engine/di/Inject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::async {
class Scheduler;
}

namespace Quillaret::Common {

class IFeatureLogger;

// How the local ad network behaves. Lengths are unscaled seconds; 0 answers at the next frame.
struct SimulatedAdsSettings {
    bool InitSucceeds = true;
    double InitSeconds = 0.0;
    double LoadSeconds = 0.0;
    // How long a placement stays on screen; a window shows it this long, headless it is 0.
    double ShowSeconds = 0.0;
    AdsShowResult Result = AdsShowResult::Finished;

    static SimulatedAdsSettings Windowed() { return {true, 0.5, 1.0, 5.0, AdsShowResult::Finished}; }
};

// An ad network that never leaves the machine: it loads and shows placements by the clock and reports
// them through the listeners as a real network would. The window draws `CurrentShow()` and the banner
// and may end a show early with `SkipCurrent()`. No game id is needed, and none is kept or logged.
class SimulatedAdsSdk final : public IAdsSdk {
public:
    using Inject = engine::di::Inject<IFeatureLogger&, engine::async::Scheduler&>;
    SimulatedAdsSdk(IFeatureLogger& logger, engine::async::Scheduler& scheduler,
                    SimulatedAdsSettings settings = {});

    void AddShowListener(IAdsShowListener& listener) override;
    void RemoveShowListener(IAdsShowListener& listener) override;
    void Initialize(std::string_view gameId, bool testMode, bool loadPerPlacement,
                    IAdsInitializationListener& listener) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(std::string_view placementId) override;
    void Show(std::string_view placementId) override;
    void SetBannerPosition(AdsBannerPosition position) override { _bannerPosition = position; }
    void ShowBanner(std::string_view placementId) override;
    void HideBanner() override;

    SimulatedAdsSettings& Settings() { return _settings; }
    // The placement on screen, empty when none.
    const std::string& CurrentShow() const { return _currentShow; }
    void SkipCurrent();
    bool BannerVisible() const { return _bannerVisible; }
    AdsBannerPosition BannerPosition() const { return _bannerPosition; }
    // Callbacks still to come.
    std::size_t PendingCount() const { return _calls.PendingCount(); }

private:
    void Finish(std::uint64_t show, AdsShowResult result);
    void Report(const std::string& id, AdsShowResult result);
    template <class Call>
    void ForEachListener(const Call& call);

    IFeatureLogger& _logger;
    SimulatedAdsSettings _settings;
    std::vector<IAdsShowListener*> _listeners;
    IAdsInitializationListener* _initListener = nullptr;
    bool _initialized = false;
    bool _initRequested = false;
    std::string _currentShow;
    std::uint64_t _showNumber = 0;
    bool _bannerVisible = false;
    AdsBannerPosition _bannerPosition = AdsBannerPosition::BottomCenter;
    DeferredCalls _calls; // last: pending calls go before the state they use
};

} // namespace Quillaret::Common
