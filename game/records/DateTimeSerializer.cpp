/*
 * Stores a date as its tick count in an object with one property, and reads it back while skipping
 * unknown names.
 */
#include "game/records/DateTimeSerializer.h"

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <string>

namespace App::Save {

void DateTimeSerializer::Write(engine::io::SaveWriter& writer, const engine::time::DateTime& value) const {
    writer.BeginObject();
    writer.PropertyName("ticks");
    writer.WriteInt64(value.Ticks());
    writer.EndObject();
}

engine::time::DateTime DateTimeSerializer::Read(engine::io::SaveReader& reader) const {
    std::int64_t ticks = 0;
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "ticks") {
            ticks = reader.ReadInt64();
            // Both ends, 0 and MaxTicks, are accepted; the check comes before the number is turned
            // into a date, and the message carries the rejected count.
            if (ticks < 0 || ticks > engine::time::DateTime::MaxTicks) {
                reader.Fail(std::to_string(ticks) + " ticks is not a date");
            }
        } else {
            reader.Skip();
        }
    });
    return engine::time::DateTime::FromTicks(ticks);
}

} // namespace App::Save
