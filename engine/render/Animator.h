#pragma once

#include "engine/app/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/di/Inject.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::app {
class FixedStepClock;
}

namespace engine::render {

// The animation state of a figure: named bool parameters ("walk", "use") and the one piece of
// animation the simulation depends on, root motion. While "walk" is true the animator's own scene
// object moves along its forward direction at WalkSpeed units per simulated second, so a walker's
// path follower only turns the figure and the walk itself moves it.
//
// Root motion runs per simulation step. Step(dt) is public for whoever drives the animator by hand;
// an animator injected with the fixed-step clock (Init) steps itself in the per-step-loop phase,
// after the main loop's step, while its object is active and it is enabled: otherwise its place in
// the clock's list is suspended, so a pooled figure put away costs a step next to nothing.
//
// A parameter set every step is resolved once (Parameter) and then set by its handle, without a
// lookup by name.
class Animator final : public core::Component {
public:
    static constexpr std::string_view Walk = "walk";
    static constexpr std::string_view Use = "use";

    // Names one parameter of this animator; stays valid for the animator's life.
    struct ParameterHandle {
        std::size_t Index = 0;
    };

    Animator() = default;
    ~Animator() override;

    using InitInject = di::Inject<app::FixedStepClock&>;
    void Init(app::FixedStepClock& clock);

    // Units per simulated second along the object's forward while walking.
    float WalkSpeed = 1.0f;

    // Setting a parameter never seen before adds it; reading one gives false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    std::size_t ParameterCount() const { return _parameters.size(); }
    // Declares a parameter up front so that later sets do not allocate.
    void AddParameter(std::string name, bool value = false);
    // The handle of a parameter, added (false) when never seen before.
    ParameterHandle Parameter(std::string_view name);
    void SetBool(ParameterHandle parameter, bool value) { _parameters[parameter.Index].second = value; }
    bool GetBool(ParameterHandle parameter) const { return _parameters[parameter.Index].second; }
    // Whether the clock steps this animator now (injected, enabled and its object active).
    bool Stepping() const { return _stepHandle.Valid() && !_suspended; }

    // Applies the root motion of one step of dt simulated seconds (no motion while inactive).
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Suspend(bool suspended);
    void Detach();
    std::size_t IndexOf(std::string_view name);
    void Append(std::string name, bool value);

    std::vector<std::pair<std::string, bool>> _parameters;
    app::FixedStepClock* _clock = nullptr;
    app::CallbackHandle _stepHandle{};
    bool _suspended = false;
    // Where "walk" sits in _parameters (-1 while it has none), kept as parameters are added, so that
    // a step does not look it up.
    std::ptrdiff_t _walk = -1;
};

} // namespace engine::render
