/*
 * Stores a date as its bare tick count and rebuilds it from that count, so the same moment comes
 * back to the tick.
 */
#include "engine/time/DateTimeSerializer.h"

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <memory>

namespace engine::time {

void DateTimeSerializer::Write(io::SaveWriter& writer, const DateTime& value) const {
    writer.BeginObject();
    writer.PropertyName("ticks");
    writer.WriteInt64(value.Ticks());
    writer.EndObject();
}

DateTime DateTimeSerializer::Read(io::SaveReader& reader) const {
    std::int64_t ticks = 0;
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "ticks") {
            ticks = reader.ReadInt64();
            // Checked here so that a bad value is reported through the reader, with its number,
            // before FromTicks would throw std::out_of_range.
            if (ticks < 0 || ticks > DateTime::MaxTicks) {
                reader.Fail(std::to_string(ticks) + " ticks is outside the range of dates");
            }
        }
    });
    return DateTime::FromTicks(ticks);
}

bool DateTimeSerializer::Register(io::SerializerRegistry& registry, int priority) {
    return registry.Register<DateTime>(std::make_shared<DateTimeSerializer>(), priority);
}

} // namespace engine::time
