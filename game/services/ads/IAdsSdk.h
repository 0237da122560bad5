#pragma once

#include <cstdint>
#include <string_view>

namespace Quillaret::Common {

// The port to an ad network. Its callbacks arrive on the main thread, never from inside the call
// that caused them.

enum class AdsInitializationError : std::int32_t {
    Unknown,
    InternalError,
    InvalidArgument,
    AdBlockerDetected
};
enum class AdsShowResult : std::int32_t { Failed, Skipped, Finished };
enum class AdsBannerPosition : std::int32_t { BottomCenter, TopCenter, Center };

std::string_view ToString(AdsInitializationError error);
std::string_view ToString(AdsShowResult result);

class IAdsInitializationListener {
public:
    virtual ~IAdsInitializationListener() = default;
    virtual void OnAdsInitComplete() = 0;
    virtual void OnAdsInitFailed(AdsInitializationError error, std::string_view message) = 0;
};

class IAdsShowListener {
public:
    virtual ~IAdsShowListener() = default;
    virtual void OnAdsReady(std::string_view placementId) = 0;
    virtual void OnAdsDidError(std::string_view message) = 0;
    virtual void OnAdsDidStart(std::string_view placementId) = 0;
    virtual void OnAdsDidFinish(std::string_view placementId, AdsShowResult result) = 0;
};

class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;
    // The listener stays registered until it is removed; remove it before it dies.
    virtual void AddShowListener(IAdsShowListener& listener) = 0;
    virtual void RemoveShowListener(IAdsShowListener& listener) = 0;
    virtual void Initialize(std::string_view gameId, bool testMode, bool loadPerPlacement,
                            IAdsInitializationListener& listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(std::string_view placementId) = 0;
    virtual void Show(std::string_view placementId) = 0;
    virtual void SetBannerPosition(AdsBannerPosition position) = 0;
    virtual void ShowBanner(std::string_view placementId) = 0;
    // Hides the banner without destroying it.
    virtual void HideBanner() = 0;
};

} // namespace Quillaret::Common
