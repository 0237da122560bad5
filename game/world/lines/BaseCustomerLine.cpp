#include "game/world/lines/BaseCustomerLine.h"

#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/core/Transform.h"
#include "engine/text/Format.h"

namespace App {

using AppData::Entities::CustomerLinePosition;

BaseCustomerLine::BaseCustomerLine(engine::core::Transform& lineStart,
                                   IIdGenerator<std::int64_t>& idGenerator,
                                   std::shared_ptr<Quillaret::Common::IFeatureLogger> logger)
    : _lineStart(lineStart)
    , _id(idGenerator.GenerateId())
    , _logger(std::move(logger))
    , _self(std::make_shared<BaseCustomerLine* const>(this)) {
    _countSubscription = _linePositions.ObserveCountChanged().Subscribe([this](int) { MoveEndOfLine(); });
}

BaseCustomerLine::~BaseCustomerLine() = default;

glm::vec3 BaseCustomerLine::EnterCustomerLine(std::int64_t id) {
    if (const CustomerLinePosition* held = _linePositions.Find(id)) {
        _logger->Warning(engine::text::Format("customer {0} tried to enter line when already in line", id));
        return held->WorldPosition;
    }
    const int slot = _linePositions.Count();
    const glm::vec3 point = CalculateWorldPosition(slot);
    _linePositions.Add(id, CustomerLinePosition(slot, point));
    return point;
}

void BaseCustomerLine::ExitCustomerLine(std::int64_t id) {
    const CustomerLinePosition* held = _linePositions.Find(id);
    if (held == nullptr) {
        return;
    }
    const int leftSlot = held->Position;
    _linePositions.Remove(id);
    // Entries stay in arrival order, so the entry at index i belongs in slot i. Only those behind the
    // leaver move up: one leaving from the middle must not push the customers ahead of it to slot -1.
    // Walking by index keeps this right if a listener changes the line meanwhile.
    for (int index = leftSlot; index < _linePositions.Count(); ++index) {
        const auto& entry = _linePositions.EntryAt(index);
        if (entry.Value.Position != index) {
            const std::int64_t customer = entry.Key;
            _linePositions.Set(customer, CustomerLinePosition(index, CalculateWorldPosition(index)));
        }
    }
}

bool BaseCustomerLine::IsCustomerWaitingInLineById(std::int64_t id) const {
    return _linePositions.ContainsKey(id);
}

int BaseCustomerLine::CustomerLineLength() const {
    return _linePositions.Count();
}

std::uint64_t BaseCustomerLine::LineStartVersion() const {
    return _lineStart.WorldVersion();
}

void BaseCustomerLine::CheckLineStart() {
    const glm::vec3& start = _lineStart.Position();
    if (_lastSeenStart.has_value() && *_lastSeenStart == start) {
        return;
    }
    _lastSeenStart = start;
    MoveEndOfLine();
}

void BaseCustomerLine::MoveEndOfLine() {
    _worldPositionEndOfLine.Set(CalculateWorldPosition(_linePositions.Count()));
}

} // namespace App
