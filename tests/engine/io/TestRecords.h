/*
 * Supplies the nested records and serializers that the save tests share, so that a single Tree
 * passes through a map, records, lists, an enum and optional text. The serializers write
 * properties in a fixed order, and read by looping over the names present in the object and
 * assigning to a record that already holds its defaults, so absent names keep them.
 * RegisterTestRecords has to run on a registry before these records are read or written by type
 * through it. SampleTree then gives a value whose top-level fields all differ from their defaults,
 * so a lost field shows up as an inequality.
 */
#pragma once

// Small records shaped like the game's save records, with serializers written the way the game writes
// its own: properties in a fixed order, a fill step that ignores unknown names.

#include "engine/io/Serializers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::io::tests {

// The values must stay a run from 0, because the serializer checks them only against a count.
enum class Grade { Good, Better, Best };

struct Card {
    // nullopt and an empty string are different values here; nullopt is written as null.
    std::optional<std::string> Name;
    std::int32_t Level = 0;
    float Setting = 0;
    // Member-wise comparison uses float equality, so 0.0 equals -0.0 and a NaN would make a card
    // unequal to itself.
    bool operator==(const Card&) const = default;
};

struct Stage {
    float Money = 35000.0f;
    Grade ToolGrade = Grade::Good;
    std::vector<Card> Cards;
    bool operator==(const Stage&) const = default;
};

struct Tree {
    bool Music = true;
    std::int64_t LastId = 0;
    double Hours = 0;
    std::vector<std::string> Unlocked;
    // A vector of pairs keeps the order of insertion, which a std::map would replace with sorted
    // keys. RegisterMap lets it appear as a JSON object.
    std::vector<std::pair<std::string, Stage>> Stages;
    bool operator==(const Tree&) const = default;
};

// Written in another order than declared, as some records are.
class CardSerializer final : public RecordSerializer<Card> {
public:
    void WriteObject(const Card& card, SaveWriter& writer) const override {
        writer.PropertyByType("Level", card.Level);
        writer.PropertyByType("Name", card.Name);
        writer.PropertyByType("Setting", card.Setting);
    }
    void ReadObject(SaveReader& reader, Card& card) const override {
        // The callback runs with the reader standing at the value of the given name, so each
        // branch reads that one value. Plain assignment makes a repeated key end with its last
        // value.
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Level") {
                card.Level = reader.ReadInt32();
            } else if (name == "Name") {
                card.Name = reader.ReadNullableString();
            } else if (name == "Setting") {
                card.Setting = reader.ReadFloat32();
            } else {
                reader.Skip();
            }
        });
    }
};

class StageSerializer final : public RecordSerializer<Stage> {
public:
    void WriteObject(const Stage& stage, SaveWriter& writer) const override {
        writer.PropertyByType("Money", stage.Money);
        // The enum goes through the member serializer and not the registry, so Grade needs no
        // registration.
        writer.Property("ToolGrade", stage.ToolGrade, _grade);
        writer.PropertyByType("Cards", stage.Cards);
    }
    void ReadObject(SaveReader& reader, Stage& stage) const override {
        // There is no branch for unknown names: a value left unread is passed over by the loop,
        // with the same result as the explicit Skip in CardSerializer.
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Money") {
                stage.Money = reader.ReadFloat32();
            } else if (name == "ToolGrade") {
                stage.ToolGrade = reader.Read(_grade);
            } else if (name == "Cards") {
                stage.Cards = reader.ReadByType<std::vector<Card>>();
            }
        });
    }

private:
    // One more than Grade::Best, giving the accepted range 0..2; a new grade needs this count
    // raised or reading it will fail.
    EnumSerializer<Grade> _grade{3};
};

class TreeSerializer final : public RecordSerializer<Tree> {
public:
    void WriteObject(const Tree& tree, SaveWriter& writer) const override {
        writer.PropertyByType("Music", tree.Music);
        writer.PropertyByType("LastId", tree.LastId);
        writer.PropertyByType("Hours", tree.Hours);
        writer.PropertyByType("Unlocked", tree.Unlocked);
        writer.PropertyByType("Stages", tree.Stages);
    }
    void ReadObject(SaveReader& reader, Tree& tree) const override {
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Music") {
                tree.Music = reader.ReadBool();
            } else if (name == "LastId") {
                tree.LastId = reader.ReadInt64();
            } else if (name == "Hours") {
                tree.Hours = reader.ReadFloat64();
            } else if (name == "Unlocked") {
                tree.Unlocked = reader.ReadByType<std::vector<std::string>>();
            } else if (name == "Stages") {
                // Taking the type from the field keeps it the same as the one written; it must
                // also match the type given to RegisterMap below.
                tree.Stages = reader.ReadByType<decltype(tree.Stages)>();
            }
        });
    }
};

// A registry as the game sets it up: generic lists and the map first, record serializers at priority 1.
inline void RegisterTestRecords(SerializerRegistry& registry) {
    // The list can come before the Card serializer because it looks up its element serializer only
    // when it is used.
    RegisterList<Card>(registry);
    RegisterMap<std::vector<std::pair<std::string, Stage>>>(registry);
    // The result is ignored, so a serializer already held at a priority above 1 would silently
    // stay in place.
    registry.Register<Card>(std::make_shared<CardSerializer>(), 1);
    registry.Register<Stage>(std::make_shared<StageSerializer>(), 1);
    registry.Register<Tree>(std::make_shared<TreeSerializer>(), 1);
}

inline Tree SampleTree() {
    Tree tree;
    tree.Music = false;
    tree.LastId = 9'007'199'254'740'993; // beyond a double's exact integers
    tree.Hours = 12.345678901234567;
    tree.Unlocked = {"Yard", "Desert"};
    Stage yard;
    yard.Money = 1234.5f;
    yard.ToolGrade = Grade::Best;
    yard.Cards = {{"Eagle", 3, 0.1f}, {std::nullopt, 0, -2.5f}};
    // Not in alphabetical order, so that sorting would be noticed; the default Stage also sends an
    // empty card list through the trip.
    tree.Stages = {{"Yard", yard}, {"Desert", Stage{}}};
    return tree;
}

} // namespace engine::io::tests
