#pragma once

#include "game/shared/FeatureLogger.h"
#include "game/world/EntityNotification.h"
#include "game/world/audio/GameSoundBehavior.h"
#include "game/world/customers/ICustomerAI.h"
#include "game/world/feedback/progress/ProgressComponentUI.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine::core {
class Transform;
}
namespace engine::random {
class IRandom;
}
namespace engine::render {
class Animator;
}

namespace App {

class CustomerComponent;
class IPathFinder;

// The base of a customer's errands: a sibling component of the customer's CustomerComponent that
// walks the customer's figure with the shared walking follower and runs the errand's timed service
// under a progress bar. The activities are made once with the pooled customer object and keep their
// fields across its visits, but for what BeginVisit and EndVisit reset.
//
// Initialisation, once per customer object, in this order:
//   1. CustomerAI::Init (below), the base's, e.g. container.InjectInto(static_cast<CustomerAI&>(a), ...)
//      or InjectAfterBase<CustomerAI>(container, a) from CustomerActivityInjection.h;
//   2. the activity's own Init. Every concrete activity declares its own `InitInject` (an inherited
//      one would make the container call this base's Init again).
//
// A concrete activity runs its service with StartService (the bar, the done flag, the animator's
// "use" flag are its to set) and does its work in OnServiceCompleted; an operation it does not offer
// throws std::logic_error ("not implemented").
class CustomerAI : public engine::core::Component, public ICustomerAI {
public:
    // The figure's animator flag while it is being served.
    static constexpr std::string_view UseFlag = "use";
    // How long an errand's floating text is shown, in seconds.
    static constexpr float NotificationSeconds = 4.0f;

    // The follower is the customer's walking one; without one given, the sibling IPathFinder is used.
    // The random source makes the errand's draws (which line, which item).
    using InitInject = engine::di::Inject<ProgressComponentUI::Pool&, IPathFinder*, GameSoundBehavior::Pool&,
                                          engine::random::IRandom&>;
    // Throws std::logic_error when the object has no CustomerComponent or no path follower.
    void Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
              GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random);

    // Per-visit hooks, called by the customer entity: BeginVisit when the customer is spawned (a new
    // visit starts clean: no service done, no service running), EndVisit when it is despawned, while
    // its id and record are still set (a service still running is given up without its effect and
    // the "use" flag goes off; line errands leave every line still holding the customer). Concrete
    // activities add what else of a visit they hold, calling the base first.
    virtual void BeginVisit();
    virtual void EndVisit();

    // The customer's id: the sibling customer component's Id (0 while pooled).
    std::int64_t CustomerId() const;
    App::CustomerComponent* CustomerComponent() const { return _customerComponent; }

    // ICustomerAI
    Quillaret::Common::IFeatureLogger& Logger() override;
    void SetLogger(std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) override;
    // True once this activity's service started last has completed; false before any service and
    // from the moment a new one starts (a bar left full by an earlier service does not count).
    bool TakeItemCompleted() override { return _serviceDone; }
    bool ReturnItemCompleted() override { return _serviceDone; }
    glm::vec3 CustomerPosition() override;
    int PartsToBuy() override;
    bool Travel() override;
    void SetDestinationDirect(const glm::vec3& destination) override;
    void SetDestination(const glm::vec3& destination) override;
    bool ReachedDestination() override;

    // The bar of the service this activity started last; null before the first.
    ProgressComponentUI* CurrentProgressComponentUI() const { return _currentProgressComponentUI; }
    bool ServiceRunning() const { return _serviceRunning; }
    const glm::vec3& CurrentDestination() const { return _currentDestination; }
    // The figure: the scene object carrying the customer's animator (the customer's own until known).
    engine::core::Transform& FigureTransform();
    engine::render::Animator* FigureAnimator();

protected:
    // Starts this activity's timed service: the done flag drops, a bar over the figure fills for
    // `seconds` (it becomes CurrentProgressComponentUI), OnServiceProgress follows it each step and
    // OnServiceCompleted runs once it is full (the done flag is up by then). A service still running
    // is given up first, without its effect.
    ProgressComponentUI& StartService(float seconds);
    // A service with nothing to do: done at once, without a bar.
    void CompleteServiceAtOnce();
    // Gives a running bar back without running OnServiceCompleted; the done flag stays down.
    void CancelService();
    virtual void OnServiceProgress(float /*progress*/) {}
    virtual void OnServiceCompleted() {}

    // The figure's "use" flag on or off.
    void SetUseFlag(bool on);
    // Plays the paid sound.
    void PlayPaidSound();
    // A floating text one unit above the figure's origin, shown NotificationSeconds.
    void NotifyAboveFigure(EntityNotification::Pool& notifications, std::string text,
                           const engine::math::Color& color);
    // Whether Trace lines of the activity's logger are written, so texts are only built when they are.
    bool TraceEnabled();
    // The errand of type T on this customer object, which this errand reads (`who` names this one in
    // the error when it is missing).
    template <class T>
    T& RequiredSibling(std::string_view who) {
        if (auto* sibling = Object().template GetComponent<T>()) {
            return *sibling;
        }
        MissingSibling(who);
    }
    // Throws the "not implemented" error for an operation this activity does not offer.
    [[noreturn]] void NotImplemented(std::string_view operation) const;
    [[noreturn]] static void MissingSibling(std::string_view who);

    engine::random::IRandom& Random() const { return *_random; }

    IPathFinder* _pathFinder = nullptr;
    ProgressComponentUI::Pool* _customerProgressPool = nullptr;
    engine::render::Animator* _animator = nullptr;
    glm::vec3 _currentDestination{0.0f};
    engine::core::Transform* _transform = nullptr;
    GameSoundBehavior::Pool* _soundPool = nullptr;

private:
    // Checks and keeps a new destination; false (with its warning) for the zero point.
    bool AcceptDestination(const glm::vec3& destination);
    void ServiceBarCompleted();
    void RefreshFigure();

    std::shared_ptr<Quillaret::Common::IFeatureLogger> _logger;
    // Until an activity stores its own.
    Quillaret::Common::FeatureLogger _defaultLogger{"DefaultLogger",
                                                    Quillaret::Common::FeatureLoggingLevel::Warning};
    ProgressComponentUI* _currentProgressComponentUI = nullptr;
    App::CustomerComponent* _customerComponent = nullptr;
    engine::random::IRandom* _random = nullptr;
    bool _serviceDone = false;
    bool _serviceRunning = false;
    bool _cancelling = false;
};

} // namespace App
