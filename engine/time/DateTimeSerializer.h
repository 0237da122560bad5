#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SerializerRegistry.h"
#include "engine/time/DateTime.h"

namespace engine::time {

// A date in the save file: an object {"ticks": <100-ns ticks since 0001-01-01>}, nothing else, always UTC.
// A stored date without "ticks" reads as 0001-01-01; ticks outside the range of dates fail to read.
class DateTimeSerializer final : public io::ISerializer<DateTime> {
public:
    void Write(io::SaveWriter& writer, const DateTime& value) const override;
    DateTime Read(io::SaveReader& reader) const override;

    // Registers it for DateTime at the given priority.
    static bool Register(io::SerializerRegistry& registry, int priority = 0);
};

} // namespace engine::time
