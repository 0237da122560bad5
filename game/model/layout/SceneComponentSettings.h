#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace engine::core {
class SceneObject;
}
namespace AppData::Entities {
class Cashier;
class Crusher;
class ParkingSpot;
class UnloadingArea;
} // namespace AppData::Entities

namespace App {

class ScrapDumpPileComponent;
class ScrapPickupComponent;
class BarnFindSpotComponent;
class YardSpotComponent;
class ServiceAreaParkingComponent;

// What the stage scene's markers say about the yard: its places, desks and machines as data, and the
// objects that dress each building by level. Filled once by the stage layout before any state reads it;
// the scene owns the components and objects, the lists share the entities with the states that take them.
struct SceneComponentSettings {
    ScrapDumpPileComponent* ScrapPileComponent = nullptr;
    App::ScrapPickupComponent* ScrapPickupComponent = nullptr;
    BarnFindSpotComponent* BarnFindUnloadingComponent = nullptr;
    std::vector<YardSpotComponent*> YardSpots;
    std::vector<std::shared_ptr<AppData::Entities::UnloadingArea>> UnloadingAreas;
    std::vector<ServiceAreaParkingComponent*> ServiceAreaParkingSpots;
    std::vector<std::shared_ptr<AppData::Entities::ParkingSpot>> CoreParkingSpots;
    std::vector<std::shared_ptr<AppData::Entities::ParkingSpot>> PartsShopParkingSpots;
    std::vector<std::shared_ptr<AppData::Entities::Cashier>> CheckoutCashiers;
    std::vector<std::shared_ptr<AppData::Entities::Cashier>> PartsShopCashiers;
    std::vector<std::shared_ptr<AppData::Entities::Cashier>> ToolRentalCashiers;
    std::vector<std::shared_ptr<AppData::Entities::Crusher>> Crushers;
    std::vector<engine::core::SceneObject*> CheckoutParking;
    std::vector<engine::core::SceneObject*> PartsShopParking;
    std::vector<engine::core::SceneObject*> YardLevel;
    std::vector<engine::core::SceneObject*> PartShop;
    std::vector<engine::core::SceneObject*> ToolRental;
    std::vector<engine::core::SceneObject*> ServiceArea;
    std::vector<engine::core::SceneObject*> Advertising;
    // Absent (not merely empty) when the scene has no checkout dressing: the checkout level then
    // changes nothing in the scene.
    std::optional<std::vector<engine::core::SceneObject*>> Checkout;
    glm::vec3 BuyServiceArea{0.0f};
    glm::vec3 BuyPartsShop{0.0f};
    glm::vec3 BuyToolRental{0.0f};
    glm::vec3 BuyAdvertising{0.0f};
    engine::core::SceneObject* AirDancer = nullptr;
};

} // namespace App
