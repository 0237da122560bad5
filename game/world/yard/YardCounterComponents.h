#pragma once

#include "engine/core/Component.h"
#include "engine/rx/CompositeDisposable.h"

namespace App::Junkyard {
class JunkyardState;
}
namespace engine::render {
class TextLabel3D;
}

namespace App {

// A 3D label over the yard with the number of free yard spots.
class YardCounterComponent final : public engine::core::Component {
public:
    // Authored; when none is set the first label on the object or below it is used.
    engine::render::TextLabel3D* CounterText = nullptr;

    // Shows the current count and follows every change for the component's life.
    void Init(Junkyard::JunkyardState& junkyard);

private:
    engine::rx::CompositeDisposable _subscriptions;
    bool _initialised = false;
};

// A 3D label over the car park with the number of free checkout parking spots.
class ParkingCounterComponent final : public engine::core::Component {
public:
    // Authored; when none is set the first label on the object or below it is used.
    engine::render::TextLabel3D* CounterText = nullptr;

    void Init(Junkyard::JunkyardState& junkyard);

private:
    engine::rx::CompositeDisposable _subscriptions;
    bool _initialised = false;
};

} // namespace App
