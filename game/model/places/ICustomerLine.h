#pragma once

#include "game/model/places/CustomerLinePosition.h"

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveDictionary.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace engine::core {
class Transform;
}

namespace AppData::Entities {

using CustomerLinePositions = engine::rx::ReactiveDictionary<std::int64_t, CustomerLinePosition>;

// A queue customers wait in: at a yard vehicle or at a desk. Customers are known by their ids.
class ICustomerLine {
public:
    virtual ~ICustomerLine() = default;

    virtual std::int64_t Id() const = 0;
    // The customer joins after those already waiting; returns where its slot is.
    virtual glm::vec3 EnterCustomerLine(std::int64_t id) = 0;
    virtual void ExitCustomerLine(std::int64_t id) = 0;
    virtual bool IsCustomerWaitingInLineById(std::int64_t id) const = 0;
    virtual int CustomerLineLength() const = 0;
    // How long serving one customer takes.
    virtual float SpeedSeconds() const = 0;
    virtual const CustomerLinePositions& LinePositions() const = 0;
    // Where a customer joining the queue walks to.
    virtual const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const = 0;
};

// Makes the queue laid out around a scene transform. The agents' line kinds implement these: vehicles
// gather customers in a circle, desks in a straight row.
class ICustomerLineFactory {
public:
    virtual ~ICustomerLineFactory() = default;
    virtual std::unique_ptr<ICustomerLine> Create(engine::core::Transform& at) = 0;
};

class ICircleCustomerLineFactory : public ICustomerLineFactory {};
class IStraightCustomerLineFactory : public ICustomerLineFactory {};

} // namespace AppData::Entities
