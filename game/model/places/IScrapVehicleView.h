#pragma once

#include "game/shared/IViewPool.h"

#include <memory>

namespace engine::core {
class Transform;
}

namespace AppData::Entities {

struct ScrapVehicle;

// The pooled scrap truck as the rules see it: its load record, where it stands on its drive, and the
// one collection of its visit.
class IScrapVehicleView {
public:
    virtual ~IScrapVehicleView() = default;
    // Null while the truck is pooled.
    virtual const std::shared_ptr<::AppData::Entities::ScrapVehicle>& ScrapVehicle() const = 0;
    // True while the truck stands at the end of its current drive.
    virtual bool TravelCompleted() const = 0;
    virtual bool Collected() const = 0;
    virtual void MarkCollected() = 0;
    // One simulation step of its drive.
    virtual void Tick() = 0;
    // Home again with its load: the truck is done and goes back to its pool.
    virtual bool Finished() const = 0;
    virtual engine::core::Transform& ViewTransform() = 0;
};

// The scene's pool of scrap trucks.
using IScrapVehicleViews = Quillaret::Common::IViewPool<IScrapVehicleView, std::shared_ptr<ScrapVehicle>>;

} // namespace AppData::Entities
