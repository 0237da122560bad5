/*
 * Interface for handing out ids of type T; SetId takes a 64-bit value whatever T is.
 */
#pragma once

#include <cstdint>

namespace App {

template <typename T>
class IIdGenerator {
public:
    virtual ~IIdGenerator() = default;
    virtual T GenerateId() = 0;
    virtual void SetId(std::int64_t id) = 0;
};

} // namespace App
