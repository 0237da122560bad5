/*
 * Gives a customer's errand its walking, its timed service and its feedback. Destinations pass
 * through AcceptDestination to the path follower, which also answers Travel and
 * ReachedDestination. A service runs from StartService through the bar's callback to
 * ServiceBarCompleted and the activity's OnServiceCompleted, or ends early in CancelService; the
 * running and cancelling flags decide which bar callbacks still count. Init must come first, since
 * movement and services use its pointers unchecked.
 */
#include "game/world/customers/CustomerAI.h"

#include "game/model/places/Customer.h"
#include "game/shared/Consts.h"
#include "game/world/CustomerComponent.h"
#include "game/world/agents/IPathFinder.h"
#include "game/frame/GameSoundType.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneObjectUtility.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/text/Format.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace App {

namespace {

// Two destinations are one when they lie closer than the engine's vector tolerance.
bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
    // Compares squared lengths, so no root is needed: 1e-10 stands for a distance of 1e-5. A gap
    // of 0.00002 counts as different, one of 0.000005 as the same point.
    const glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

std::string PointText(const glm::vec3& p) {
    return engine::text::Format("({0:F2}, {1:F2}, {2:F2})", p.x, p.y, p.z);
}

} // namespace

void CustomerAI::Init(ProgressComponentUI::Pool& customerProgressPool, IPathFinder* pathFinder,
                      GameSoundBehavior::Pool& soundPool, engine::random::IRandom& random) {
    _customerProgressPool = &customerProgressPool;
    _soundPool = &soundPool;
    _random = &random;
    _pathFinder = pathFinder != nullptr ? pathFinder : GetComponent<IPathFinder>();
    if (_pathFinder == nullptr) {
        throw std::logic_error("a customer activity needs the customer's path follower");
    }
    _customerComponent = GetComponent<App::CustomerComponent>();
    if (_customerComponent == nullptr) {
        throw std::logic_error("a customer activity needs a CustomerComponent on its object");
    }
    RefreshFigure();
}

void CustomerAI::RefreshFigure() {
    // Tests _animator, not _transform, so the fallback below is replaced as soon as the customer
    // component has an animator. Once found, the animator is kept, and a later change of the
    // component's is not followed.
    if (_animator == nullptr && _customerComponent != nullptr && _customerComponent->Animator != nullptr) {
        _animator = _customerComponent->Animator;
        _transform = &_animator->GetTransform();
    }
    if (_transform == nullptr) {
        // Until the figure is chosen, the customer object stands for it.
        _transform = &GetTransform();
    }
}

engine::core::Transform& CustomerAI::FigureTransform() {
    RefreshFigure();
    return *_transform;
}

engine::render::Animator* CustomerAI::FigureAnimator() {
    RefreshFigure();
    return _animator;
}

void CustomerAI::BeginVisit() {
    CancelService();
    // CancelService leaves this flag alone, so a service completed in an earlier visit would
    // otherwise still read as done.
    _serviceDone = false;
}

void CustomerAI::EndVisit() {
    CancelService();
    _serviceDone = false;
}

std::int64_t CustomerAI::CustomerId() const {
    return _customerComponent != nullptr ? _customerComponent->Id : 0;
}

Quillaret::Common::IFeatureLogger& CustomerAI::Logger() {
    return _logger != nullptr ? *_logger : static_cast<Quillaret::Common::IFeatureLogger&>(_defaultLogger);
}

// Null brings the default logger back, because Logger() tests this pointer on each call.
void CustomerAI::SetLogger(std::shared_ptr<Quillaret::Common::IFeatureLogger> logger) {
    _logger = std::move(logger);
}

glm::vec3 CustomerAI::CustomerPosition() {
    return FigureTransform().Position();
}

int CustomerAI::PartsToBuy() {
    const auto* customer = _customerComponent != nullptr ? _customerComponent->CustomerMB.get() : nullptr;
    return customer != nullptr ? customer->PartsToBuy : 0;
}

bool CustomerAI::Travel() {
    return _pathFinder->Travel();
}

void CustomerAI::SetDestinationDirect(const glm::vec3& destination) {
    if (AcceptDestination(destination)) {
        _pathFinder->TravelToDirect(destination);
    }
}

void CustomerAI::SetDestination(const glm::vec3& destination) {
    if (AcceptDestination(destination)) {
        _pathFinder->TravelTo(destination);
    }
}

bool CustomerAI::AcceptDestination(const glm::vec3& destination) {
    // A customer sent again to where it is heading (a line it queued at before, a task that starts
    // over) simply travels there again: worth a trace line, not a warning on every visit.
    if (SamePoint(destination, _currentDestination) && TraceEnabled()) {
        Logger().Trace("when new destination is the same as current destination " + PointText(destination));
    }
    // A refused point leaves _currentDestination as it was and does not reach the follower. A
    // target within 1e-5 of the world origin is refused too, so no real stop may lie there.
    if (SamePoint(destination, glm::vec3(0.0f))) {
        Logger().Warning("with destination of zero " + PointText(destination));
        return false;
    }
    if (TraceEnabled()) {
        Logger().Trace("set customer destination to " + PointText(destination));
    }
    _currentDestination = destination;
    return true;
}

bool CustomerAI::ReachedDestination() {
    return _pathFinder->TravelCompleted().Value();
}

ProgressComponentUI& CustomerAI::StartService(float seconds) {
    CancelService();
    _serviceDone = false;
    // Raised before Spawn, because both bar callbacks do nothing while no service is running.
    _serviceRunning = true;
    ProgressComponentUI& bar =
        _customerProgressPool->Spawn([this]() { ServiceBarCompleted(); }, FigureTransform(), seconds);
    _currentProgressComponentUI = &bar;
    bar.SetOnUpdate([this](float progress) {
        if (_serviceRunning && !_cancelling) {
            OnServiceProgress(progress);
        }
    });
    return bar;
}

void CustomerAI::CompleteServiceAtOnce() {
    CancelService();
    // Raised here without running OnServiceCompleted, so the caller has to do any work that hook
    // would have done.
    _serviceDone = true;
}

void CustomerAI::CancelService() {
    // After a normal completion the method returns here and leaves the "use" flag alone, so an
    // activity that raised it must lower it itself.
    if (!_serviceRunning) {
        return;
    }
    ProgressComponentUI* bar = _currentProgressComponentUI;
    // _serviceRunning is still true during Despawn, so this flag is what makes both callbacks
    // ignore anything the pool reports while it takes the bar back.
    _cancelling = true;
    if (bar != nullptr && bar->IsRunning()) {
        _customerProgressPool->Despawn(*bar);
    }
    _cancelling = false;
    _serviceRunning = false;
    SetUseFlag(false);
}

void CustomerAI::ServiceBarCompleted() {
    // A bar given up by this activity (a new service, the end of the visit) has no effect.
    if (_cancelling || !_serviceRunning) {
        return;
    }
    // Both flags settle before the hook, so OnServiceCompleted may start the next service:
    // StartService then finds nothing to cancel, and the done flag it lowers is not raised again
    // here.
    _serviceRunning = false;
    _serviceDone = true;
    OnServiceCompleted();
}

void CustomerAI::SetUseFlag(bool on) {
    if (engine::render::Animator* animator = FigureAnimator()) {
        animator->SetBool(UseFlag, on);
    }
}

void CustomerAI::PlayPaidSound() {
    if (_soundPool != nullptr) {
        _soundPool->Spawn(GameSoundType::CustomerPaid).Play();
    }
}

void CustomerAI::NotifyAboveFigure(EntityNotification::Pool& notifications, std::string text,
                                   const engine::math::Color& color) {
    EntityNotification& notification = notifications.Spawn(std::move(text), color, NotificationSeconds);
    engine::core::AttachLastChildKeepNumbers(notification.GetTransform(), FigureTransform());
}

bool CustomerAI::TraceEnabled() {
    return Logger().IsTraceEnabled();
}

void CustomerAI::MissingSibling(std::string_view who) {
    throw std::logic_error(std::string(who) + " is missing on its customer object");
}

void CustomerAI::NotImplemented(std::string_view operation) const {
    throw std::logic_error(std::string(operation) + " is not implemented by this customer activity");
}

} // namespace App
