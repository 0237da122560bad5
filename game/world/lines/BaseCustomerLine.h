#pragma once

#include "game/model/places/ICustomerLine.h"

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace engine::core {
class Transform;
}
namespace Quillaret::Common {
class IFeatureLogger;
}

namespace App {

template <typename T>
class IIdGenerator;

// A customer queue laid out from a scene transform. Customers hold the slots 0..n-1 in order of
// arrival (0 is the head); the shape of the queue is the subclass's slot placement.
class BaseCustomerLine : public AppData::Entities::ICustomerLine {
public:
    static constexpr float SERVICE_SECONDS = 10.0f;

    // Draws the line's id from `idGenerator`. `logger` is the one all lines of a factory share.
    BaseCustomerLine(engine::core::Transform& lineStart, IIdGenerator<std::int64_t>& idGenerator,
                     std::shared_ptr<Quillaret::Common::IFeatureLogger> logger);
    ~BaseCustomerLine() override;
    BaseCustomerLine(const BaseCustomerLine&) = delete;
    BaseCustomerLine& operator=(const BaseCustomerLine&) = delete;

    // ICustomerLine
    std::int64_t Id() const override { return _id; }
    glm::vec3 EnterCustomerLine(std::int64_t id) override;
    void ExitCustomerLine(std::int64_t id) override;
    bool IsCustomerWaitingInLineById(std::int64_t id) const override;
    int CustomerLineLength() const override;
    float SpeedSeconds() const override { return SERVICE_SECONDS; }
    const AppData::Entities::CustomerLinePositions& LinePositions() const override { return _linePositions; }
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override {
        return _worldPositionEndOfLine;
    }

    // Where slot `linePosition` stands in the world.
    virtual glm::vec3 CalculateWorldPosition(int linePosition) const = 0;

    // The once-a-frame look at the line start: when it has moved since the last look (the first look
    // always counts), the end of the line follows. Slots already handed out keep their points.
    void CheckLineStart();

    // The world version of the line start's transform: while it stays the same the start has not moved.
    std::uint64_t LineStartVersion() const;

    // Expires with the line; lets a frame watch hold the line without owning it.
    std::weak_ptr<BaseCustomerLine* const> WatchToken() const { return _self; }

protected:
    const engine::core::Transform& LineStart() const { return _lineStart; }

private:
    void MoveEndOfLine();

    engine::core::Transform& _lineStart;
    std::int64_t _id;
    std::shared_ptr<Quillaret::Common::IFeatureLogger> _logger;
    AppData::Entities::CustomerLinePositions _linePositions;
    engine::rx::ReactiveProperty<glm::vec3> _worldPositionEndOfLine{glm::vec3(0.0f)};
    std::optional<glm::vec3> _lastSeenStart;
    std::shared_ptr<BaseCustomerLine* const> _self;
    // Last, so it ends before what it touches.
    engine::rx::Subscription _countSubscription;
};

} // namespace App
