/*
 * Checks save records in both directions: SaveWriter turns a value into JSON text and SaveReader
 * turns text back into a value, with a SerializerRegistry supplying the serializer for each type.
 * The fixture tests share two helpers over a registry filled from TestRecords.h, while the later
 * tests build bare registries to look at priorities, missing serializers, shared records and enum
 * ranges. Failure tests search the exception text for a fragment, so the paths and wording of
 * messages are fixed here as well as the exception types.
 */
#include "TestRecords.h"

#include "engine/io/SaveError.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine::io::tests {
namespace {

// GoogleTest constructs a new fixture object for each test, so whatever one test does to _registry
// cannot reach the next.
class SaveSerializerTest : public ::testing::Test {
protected:
    SaveSerializerTest() { RegisterTestRecords(_registry); }

    template <class T>
    std::string ToJson(const T& value) {
        // A writer takes a single root value, so each call needs a new one.
        SaveWriter writer(_registry);
        writer.WriteByType(value);
        return writer.ToJson();
    }

    template <class T>
    T FromJson(std::string_view text) {
        // "root" becomes the first segment of every path in an error, which is why the expected
        // messages below begin with it.
        SaveReader reader = SaveReader::FromJson(text, _registry, "root");
        return reader.ReadByType<T>();
    }

    SerializerRegistry _registry;
};

TEST_F(SaveSerializerTest, RecordsAreWrittenInTheirOwnKeyOrder) {
    // The expected 0.1 also shows that a float is printed at its own precision; widened to double
    // first, 0.1f would come out as 0.10000000149011612.
    EXPECT_EQ(ToJson(Card{"Eagle", 3, 0.1f}), R"({
  "Level": 3,
  "Name": "Eagle",
  "Setting": 0.1
})");
    Stage stage;
    // An absent name has to appear as null instead of being left out, and whole floats keep their
    // ".0" while the enum is a plain integer.
    stage.Cards = {{std::nullopt, 1, 2.0f}};
    EXPECT_EQ(ToJson(stage), R"({
  "Money": 35000.0,
  "ToolGrade": 0,
  "Cards": [
    {
      "Level": 1,
      "Name": null,
      "Setting": 2.0
    }
  ]
})");
}

TEST_F(SaveSerializerTest, TreeRoundTripsExactlyAndKeepsMapOrder) {
    const Tree tree = SampleTree();
    const std::string json = ToJson(tree);
    // Sorting the keys would put "Desert" first. The search text includes the colon and brace so
    // that it finds the map keys and not the same names inside the "Unlocked" array.
    EXPECT_LT(json.find("\"Yard\": {"), json.find("\"Desert\": {"));
    EXPECT_EQ(FromJson<Tree>(json), tree);
    EXPECT_EQ(ToJson(FromJson<Tree>(json)), json);
}

TEST_F(SaveSerializerTest, ReadingKeepsDefaultsSkipsUnknownAndMatchesNamesExactly) {
    // "money" differs from "Money" only in case and so must leave the default of 35000.
    // StageSerializer does nothing for "Extra", so the property loop itself has to pass over the
    // whole nested value before it can reach "ToolGrade".
    const Stage stage = FromJson<Stage>(R"({"money": 5, "Extra": {"deep": [1, 2]}, "ToolGrade": 1})");
    EXPECT_EQ(stage.Money, 35000.0f);
    EXPECT_EQ(stage.ToolGrade, Grade::Better);
    EXPECT_TRUE(stage.Cards.empty());

    // The keys arrive in another order than they are written. Level is assigned twice, first 2 and
    // then 7, and the missing name stays nullopt.
    const Card card = FromJson<Card>(R"({"Setting": 1.5, "Level": 2, "Level": 7})");
    EXPECT_EQ(card, (Card{std::nullopt, 7, 1.5f})) << "a repeated key keeps its later value";

    // A null stands for an empty list or map, a default record or an empty string; only the
    // optional can tell it apart from a value.
    const Tree nulls = FromJson<Tree>(R"({"Unlocked": null, "Stages": null})");
    EXPECT_TRUE(nulls.Unlocked.empty());
    EXPECT_TRUE(nulls.Stages.empty());
    EXPECT_EQ(FromJson<Stage>("null"), Stage{});
    EXPECT_EQ(FromJson<std::string>("null"), "");
    EXPECT_EQ(FromJson<std::optional<std::string>>("null"), std::nullopt);
}

TEST_F(SaveSerializerTest, ValuesOfTheWrongFormFailWithTheirPath) {
    // Message is a fragment looked for anywhere in the error text. List elements appear in a path
    // by their index from 0, so the 1.5 in the second card is reported under Cards/1/Level. The
    // numeric cases lie beyond the target type: 1e39 is above FLT_MAX, and 18446744073709551615 is
    // the largest unsigned 64-bit value.
    const struct {
        const char* Json;
        const char* Message;
    } cases[] = {
        {R"({"Stages": {"Yard": {"Money": "lots"}}})",
         "root/Stages/Yard/Money: expected a number, found string"},
        {R"({"Stages": {"Yard": {"Cards": [{}, {"Level": 1.5}]}}})",
         "root/Stages/Yard/Cards/1/Level: expected an integer"},
        {R"({"Stages": {"Yard": {"Cards": [{"Level": 3000000000}]}}})", "does not fit a 32-bit integer"},
        {R"({"Stages": {"Yard": {"Cards": [{"Name": 5}]}}})", "Cards/0/Name: expected text"},
        {R"({"Stages": {"Yard": {"Cards": {}}}})", "root/Stages/Yard/Cards: expected an array, found object"},
        {R"({"Stages": {"Yard": {"ToolGrade": 3}}})", "ToolGrade: enum value 3 is outside 0..2"},
        {R"({"Stages": {"Yard": {"ToolGrade": -1}}})", "enum value -1"},
        {R"({"Stages": {"Yard": {"Money": 1e39}}})", "does not fit a 32-bit float"},
        {R"({"Stages": [1]})", "root/Stages: expected an object, found array"},
        {R"({"Music": 1})", "root/Music: expected true or false"},
        {R"({"LastId": 18446744073709551615})", "does not fit a 64-bit integer"},
        {R"([])", "root: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            FromJson<Tree>(c.Json);
            // Getting here means that the text was accepted; an exception of another type would
            // leave the loop and fail the test too.
            ADD_FAILURE() << "no error for " << c.Json;
        } catch (const SaveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(SaveReader::FromJson(R"({"a": )", _registry), SaveFormatError);
    // Refused before parsing, whatever the brackets inside text.
    EXPECT_THROW(SaveReader::FromJson(std::string(SaveReader::MaxDepth + 1, '['), _registry), SaveFormatError);
    // Nesting of exactly MaxDepth must pass: the outer array, the second element and MaxDepth - 2
    // further brackets add up to MaxDepth, one fewer than in the refused text above. A check that
    // counted the four brackets inside the string as closing ones would get the depth wrong. The
    // outer array's two elements are the string and the nested array.
    EXPECT_EQ(SaveReader::FromJson(R"(["]]]]", [)" + std::string(SaveReader::MaxDepth - 2, '[') +
                                       std::string(SaveReader::MaxDepth - 1, ']') + "]",
                                   _registry)
                  .ElementCount(),
              2u);
}

TEST_F(SaveSerializerTest, AThrowingPropertyReaderLeavesTheReaderAtTheObject) {
    SaveReader reader = SaveReader::FromJson(R"({"a": {"b": 1}, "c": 2})", _registry, "root");
    std::vector<std::string> seen;
    // ReadString fails on the number 1 while two property loops are open, at root/a/b. The
    // exception passes through both, so "c" is not seen in this pass.
    EXPECT_THROW(reader.ForEachPropertyName([&](std::string_view name) {
        seen.emplace_back(name);
        reader.ForEachPropertyName([&](std::string_view) { reader.ReadString(); });
    }),
                 SaveFormatError);
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    // Both loops have to restore their position while unwinding; otherwise the path would still
    // point inside "a" and the second pass would list the wrong names.
    EXPECT_EQ(reader.Path(), "root");
    std::vector<std::string> names;
    // The callback reads no value, so the loop has to step over each one by itself.
    reader.ForEachPropertyName([&](std::string_view name) { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
}

TEST_F(SaveSerializerTest, NumbersRoundTripAtTheirWidth) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16777216 before it is written. FLT_TRUE_MIN is the smallest subnormal.
    const float floats[] = {0.1f,     -0.0f,   1.0f / 3.0f,  16777217.0f, FLT_MAX,
                            -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 35000.0f};
    for (const float value : floats) {
        const float back = FromJson<float>(ToJson(value));
        // -0.0f == 0.0f is true, so a lost sign would slip past the equality check alone.
        EXPECT_EQ(std::signbit(back), std::signbit(value));
        EXPECT_EQ(back, value) << ToJson(value);
    }
    for (const double value : {0.1, 1e308, -5e-324, 12.345678901234567}) {
        EXPECT_EQ(FromJson<double>(ToJson(value)), value);
    }
    // Both limits need an integer path all the way: as a double, the maximum 2^63 - 1 would round
    // up to 2^63 and no longer fit.
    for (const std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        EXPECT_EQ(FromJson<std::int64_t>(ToJson(value)), value);
    }
    EXPECT_EQ(FromJson<float>("35000"), 35000.0f) << "integers are numbers for float readers";
}

TEST_F(SaveSerializerTest, TextsRoundTripWithEveryCharacterAJsonStringMustEscape) {
    // The text with the embedded NUL is given its length of 13, because a string built from the
    // bare literal would end at the NUL. The accented entry mixes UTF-8 sequences of two, three
    // and four bytes.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" and backslash \\",
                                 "tab\tnew line\ncarriage\rback\bfeed\f",
                                 std::string("nul \0 and \x01 \x1f", 13),
                                 "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x97",
                                 "<sprite index=44> +$1,234"};
    for (const std::string& text : texts) {
        EXPECT_EQ(FromJson<std::string>(ToJson(text)), text) << ToJson(text);
    }
}

TEST_F(SaveSerializerTest, TextThatIsNotUtf8IsRefusedWhenWritten) {
    // Each entry breaks UTF-8 in its own way: a byte that never occurs in it, a sequence cut
    // short, an encoded surrogate, an overlong form, and a code point above U+10FFFF.
    for (const std::string text : {"\xff", "cut \xc3", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"}) {
        Card card{text, 1, 0.5f};
        try {
            ToJson(card);
            ADD_FAILURE() << "wrote a text that is not UTF-8";
        } catch (const SaveError& error) {
            // The message has to name the property being written, since the bad text itself could
            // not be shown reliably.
            EXPECT_NE(std::string(error.what()).find("'Name'"), std::string::npos) << error.what();
        }
    }
}

TEST_F(SaveSerializerTest, NonFiniteNumbersAreRefusedWhenWritten) {
    // JSON has no notation for NaN or infinity, so writing one would produce text that no reader
    // could take back.
    for (const float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Stage stage;
        stage.Money = value;
        try {
            ToJson(stage);
            ADD_FAILURE() << "wrote " << value;
        } catch (const SaveError& error) {
            EXPECT_NE(std::string(error.what()).find("'Money'"), std::string::npos) << error.what();
        }
    }
    // A root value has no property name to report, so only the exception type is checked.
    EXPECT_THROW(ToJson(-std::numeric_limits<double>::infinity()), SaveError);
}

// Misuse raises std::logic_error and must leave the writer as it was: the valid calls between the
// refused ones still succeed. Inside an object a value needs a name first, a pending name must get
// its value before another name or the end, and a finished root takes no second value.
TEST_F(SaveSerializerTest, MisusedWriterIsAProgramError) {
    SaveWriter writer(_registry);
    writer.BeginObject();
    EXPECT_THROW(writer.WriteInt32(1), std::logic_error);
    EXPECT_THROW(writer.EndArray(), std::logic_error);
    writer.PropertyName("a");
    EXPECT_THROW(writer.PropertyName("b"), std::logic_error);
    EXPECT_THROW(writer.EndObject(), std::logic_error);
    writer.WriteInt32(1);
    writer.EndObject();
    EXPECT_THROW(writer.WriteInt32(2), std::logic_error);
}

// Adds its tag when writing and subtracts it when reading, so the output reveals which registered
// instance did the work: 1 written with tag 300 becomes 301.
class Tagged final : public ISerializer<std::int32_t> {
public:
    explicit Tagged(std::int32_t tag)
        : _tag(tag) {}
    void Write(SaveWriter& writer, const std::int32_t& value) const override {
        writer.WriteInt32(value + _tag);
    }
    std::int32_t Read(SaveReader& reader) const override { return reader.ReadInt32() - _tag; }

private:
    std::int32_t _tag;
};

TEST(SerializerRegistryTest, AHeldSerializerOfHigherPriorityIsNotReplaced) {
    SerializerRegistry registry;
    // A new registry already holds an int32 serializer at priority 0, which is why the first
    // registration at 1 counts as a replacement.
    EXPECT_EQ(registry.PriorityOf<std::int32_t>(), 0);
    EXPECT_TRUE(registry.Register<std::int32_t>(std::make_shared<Tagged>(100), 1));
    EXPECT_FALSE(registry.Register<std::int32_t>(std::make_shared<Tagged>(200), 0));
    EXPECT_TRUE(registry.Register<std::int32_t>(std::make_shared<Tagged>(400), 1))
        << "equal priority replaces";
    EXPECT_EQ(registry.PriorityOf<std::int32_t>(), 1);

    RegisterList<std::int32_t>(registry);
    // Registered after the list on purpose. A list that had kept the serializer it found at
    // registration would write 401 and 402, using tag 400.
    EXPECT_TRUE(registry.Register<std::int32_t>(std::make_shared<Tagged>(300), 1)) << "after the list, too";

    SaveWriter writer(registry);
    writer.WriteByType(std::vector<std::int32_t>{1, 2});
    EXPECT_EQ(writer.ToJson(), "[\n  301,\n  302\n]")
        << "lists find their element serializer when they write";
}

TEST(SerializerRegistryTest, AMissingSerializerNamesTheType) {
    SerializerRegistry registry;
    EXPECT_FALSE(registry.Has<Card>());
    // -1 means that nothing is held, which keeps it apart from the built-in priority 0.
    EXPECT_EQ(registry.PriorityOf<Card>(), -1);
    try {
        registry.Get<Card>();
        ADD_FAILURE();
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("engine::io::tests::Card"), std::string::npos)
            << error.what();
    }
}

TEST(SerializerRegistryTest, SharedRecordsMayBeNull) {
    SerializerRegistry registry;
    RegisterTestRecords(registry);
    RegisterShared<Card>(registry);
    // The list needs a serializer for the pointer type, which RegisterShared provides on top of
    // the one for Card.
    RegisterList<std::shared_ptr<Card>>(registry);
    const std::vector<std::shared_ptr<Card>> cards = {std::make_shared<Card>(Card{"A", 1, 0}), nullptr};
    SaveWriter writer(registry);
    writer.WriteByType(cards);
    SaveReader reader = SaveReader::FromJson(writer.ToJson(), registry);
    const auto back = reader.ReadByType<std::vector<std::shared_ptr<Card>>>();
    // ASSERT ends the test on a wrong size, so the indexing below cannot run past the end.
    ASSERT_EQ(back.size(), 2u);
    // Reading creates new objects, so the records are compared and not the pointers.
    EXPECT_EQ(*back[0], *cards[0]);
    EXPECT_EQ(back[1], nullptr);
}

} // namespace
} // namespace engine::io::tests

namespace engine::io {
namespace {

// The values start below zero and leave out 1, so they do not form a 0-based run.
enum class Signed : std::int32_t { Minus = -1, Zero = 0, Two = 2 };

TEST(EnumSerializerTest, ReadsEveryValueThatFitsAndRefusesTheRest) {
    SerializerRegistry registry;
    const EnumSerializer<Signed> open;
    // The count of 3 limits reading to 0..2, which refuses Minus; without a count, whatever fits
    // the 32-bit underlying type is read.
    const EnumSerializer<Signed> counted(3);
    struct Case {
        const char* Json;
        const EnumSerializer<Signed>* Serializer;
        bool Reads;
    };
    // 2147483648 and -2147483649 lie one step outside the 32-bit range on either side.
    const std::vector<Case> cases = {
        {"-1", &open, true},         {"2", &open, true},          {"2147483648", &open, false},
        {"-2147483649", &open, false}, {"-1", &counted, false},    {"2", &counted, true},
    };
    for (const auto& c : cases) {
        SaveReader reader = SaveReader::FromJson(c.Json, registry, "root");
        if (c.Reads) {
            EXPECT_EQ(static_cast<std::int64_t>(reader.Read(*c.Serializer)), std::stoll(c.Json)) << c.Json;
        } else {
            EXPECT_THROW(reader.Read(*c.Serializer), SaveFormatError) << c.Json;
        }
    }
}

} // namespace
} // namespace engine::io
