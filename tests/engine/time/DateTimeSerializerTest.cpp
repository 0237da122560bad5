/*
 * Checks that a DateTime is saved as one tick count and read back unchanged. The fixture registers
 * the serializer in its constructor, because the writer and the readers both look it up in that
 * registry.
 */
#include "engine/time/DateTimeSerializer.h"

#include "engine/io/SaveError.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <gtest/gtest.h>

namespace engine::time {
namespace {

class DateTimeSerializerTest : public ::testing::Test {
protected:
    DateTimeSerializerTest() { DateTimeSerializer::Register(_registry); }

    DateTime Read(std::string_view json) {
        io::SaveReader reader = io::SaveReader::FromJson(json, _registry, "date");
        return reader.ReadByType<DateTime>();
    }

    io::SerializerRegistry _registry;
};

TEST_F(DateTimeSerializerTest, StoresTheTickCountAlone) {
    // The seven extra ticks are less than a millisecond, so saving calendar parts would lose them.
    const DateTime date = DateTime::FromParts(2026, 12, 27, 15, 4, 5) + TimeSpan::FromTicks(7);
    io::SaveWriter writer(_registry);
    writer.WriteByType(date);
    EXPECT_EQ(writer.ToJson(), "{\n  \"ticks\": " + std::to_string(date.Ticks()) + "\n}");
    EXPECT_EQ(Read(writer.ToJson()), date);
    // Other fields are ignored, and missing ticks read as the earliest date.
    EXPECT_EQ(Read(R"({"kind": 1, "ticks": 10})"), DateTime::FromTicks(10));
    EXPECT_EQ(Read("{}"), DateTime::MinValue());
}

TEST_F(DateTimeSerializerTest, TicksOutsideTheRangeOfDatesFailToRead) {
    // The large number is one tick past the end of year 9999.
    for (const char* json :
         {R"({"ticks": -1})", R"({"ticks": 3155378976000000000})", R"({"ticks": "0"})", "5"}) {
        EXPECT_THROW(Read(json), io::SaveFormatError) << json;
    }
}

} // namespace
} // namespace engine::time
