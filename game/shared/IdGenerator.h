#pragma once

#include "game/shared/IIdGenerator.h"

#include <cstdint>

namespace App {

// The process-wide entity id counter. Ids are never reused within a process: a saved counter
// below zero is ignored, and running past the largest id is a broken program, not a wrap-around.
class IdGenerator final : public IIdGenerator<std::int64_t> {
public:
    IdGenerator() = default;

    std::int64_t GenerateId() override;
    void SetId(std::int64_t id) override;

    std::int64_t LastId() const { return _id; }

private:
    std::int64_t _id = 0;
};

} // namespace App
