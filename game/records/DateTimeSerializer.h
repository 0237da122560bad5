#pragma once

#include "engine/io/ISerializer.h"
#include "engine/time/DateTime.h"

namespace App::Save {

// A date as a group with one property "ticks": 100-ns units since 0001-01-01, always UTC. A group
// without "ticks" reads as the earliest date; ticks outside the calendar are a read error.
class DateTimeSerializer final : public engine::io::ISerializer<engine::time::DateTime> {
public:
    void Write(engine::io::SaveWriter& writer, const engine::time::DateTime& value) const override;
    engine::time::DateTime Read(engine::io::SaveReader& reader) const override;
};

} // namespace App::Save
