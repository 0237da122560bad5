/*
 * Turns the records of the save tree into named properties and back. Every WriteObject emits its
 * fields under fixed names in a fixed order, while the matching ReadObject picks them by name, so
 * stored order is free and an absent name leaves the field as it was. Nested records, dates and
 * lists go through serializers found by type, so those types must be registered first; the root
 * instead holds the serializers of four of its sections. Stages form an object keyed by stage
 * name.
 */
#include "game/records/SaveGameSerializers.h"

#include "game/records/SaveProperties.h"

#include "engine/time/DateTime.h"

#include <string>
#include <vector>

namespace App::Save {

using engine::io::SaveReader;
using engine::io::SaveWriter;
namespace P = Properties;

// These names are the stored format, and ReadObject compares against the same literals. If a name
// changes on one side only, the stored value is skipped at load and the field keeps its starting
// value.
void SettingsSDSerializer::WriteObject(const SettingsSD& record, SaveWriter& writer) const {
    P::Bool(writer, "Music", record.Music);
    P::Bool(writer, "Sound", record.Sound);
}

// Fills the record it is given instead of building one. With only "Sound" stored as false, Sound
// becomes false and Music stays what it was on entry.
void SettingsSDSerializer::ReadObject(SaveReader& reader, SettingsSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Music") {
            record.Music = reader.ReadBool();
        } else if (name == "Sound") {
            record.Sound = reader.ReadBool();
        } else {
            // The value of an unknown name still has to be consumed before the loop can go on to
            // the next name. The record has no place for it, so the next save no longer contains
            // it.
            reader.Skip();
        }
    });
}

void GeneralSDSerializer::WriteObject(const GeneralSD& record, SaveWriter& writer) const {
    writer.PropertyByType("InstallDate", record.InstallDate);
    writer.PropertyByType("LastLaunchedDate", record.LastLaunchedDate);
    P::Float64(writer, "HoursPlayed", record.HoursPlayed);
    // SaveState::ContinueIds goes on from this counter or from the largest saved id, whichever is
    // greater: a counter of 40 beside a saved part with id 52 continues from 52.
    P::Int64(writer, "LastIdGenerated", record.LastIdGenerated);
}

void GeneralSDSerializer::ReadObject(SaveReader& reader, GeneralSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "InstallDate") {
            record.InstallDate = reader.ReadByType<engine::time::DateTime>();
        } else if (name == "LastLaunchedDate") {
            record.LastLaunchedDate = reader.ReadByType<engine::time::DateTime>();
        } else if (name == "HoursPlayed") {
            record.HoursPlayed = reader.ReadFloat64();
        } else if (name == "LastIdGenerated") {
            record.LastIdGenerated = reader.ReadInt64();
        } else {
            reader.Skip();
        }
    });
}

void PerksSDSerializer::WriteObject(const PerksSD& record, SaveWriter& writer) const {
    P::Int32(writer, "Gems", record.Gems);
    P::Int32(writer, "ClaimedDailyRewards", record.ClaimedDailyRewards);
    P::Int32(writer, "OfflineIncomePerHour", record.OfflineIncomePerHour);
    writer.PropertyByType("LastDailyRewardDate", record.LastDailyRewardDate);
    writer.PropertyByType("LastOfflineRewardDate", record.LastOfflineRewardDate);
    // Needs a serializer for the whole vector, not just for CardSD; RegisterRecord supplies both.
    writer.PropertyByType("Cards", record.Cards);
}

void PerksSDSerializer::ReadObject(SaveReader& reader, PerksSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Gems") {
            record.Gems = reader.ReadInt32();
        } else if (name == "ClaimedDailyRewards") {
            record.ClaimedDailyRewards = reader.ReadInt32();
        } else if (name == "OfflineIncomePerHour") {
            record.OfflineIncomePerHour = reader.ReadInt32();
        } else if (name == "LastDailyRewardDate") {
            record.LastDailyRewardDate = reader.ReadByType<engine::time::DateTime>();
        } else if (name == "LastOfflineRewardDate") {
            record.LastOfflineRewardDate = reader.ReadByType<engine::time::DateTime>();
        } else if (name == "Cards") {
            // Assigns a whole new list, so cards already in the record are replaced and not added
            // to.
            record.Cards = reader.ReadByType<std::vector<CardSD>>();
        } else {
            reader.Skip();
        }
    });
}

void CardSDSerializer::WriteObject(const CardSD& record, SaveWriter& writer) const {
    P::Int32(writer, "Level", record.Level);
    // The name is optional, so this picks the overload that writes null for no name. Empty text is
    // written as text, which keeps the two cases apart.
    P::Text(writer, "Name", record.Name);
    P::Float32(writer, "Setting", record.Setting);
}

void CardSDSerializer::ReadObject(SaveReader& reader, CardSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Level") {
            record.Level = reader.ReadInt32();
        } else if (name == "Name") {
            // Must stay the nullable read to match the writer: a card without a name would
            // otherwise not come back as one.
            record.Name = reader.ReadNullableString();
        } else if (name == "Setting") {
            record.Setting = reader.ReadFloat32();
        } else {
            reader.Skip();
        }
    });
}

void StageSettingsSDSerializer::WriteObject(const StageSettingsSD& record, SaveWriter& writer) const {
    writer.PropertyByType("UnlockedStages", record.UnlockedStages);
    // The explicit view is needed to choose an overload of Text. A std::string converts equally
    // well to std::string_view and to std::optional<std::string>, so passing it directly would be
    // ambiguous and not compile.
    P::Text(writer, "LastStage", std::string_view(record.LastStage));
}

void StageSettingsSDSerializer::ReadObject(SaveReader& reader, StageSettingsSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "UnlockedStages") {
            record.UnlockedStages = reader.ReadByType<std::vector<std::string>>();
        } else if (name == "LastStage") {
            record.LastStage = reader.ReadString();
        } else {
            reader.Skip();
        }
    });
}

void StageSDSerializer::WriteObject(const StageSD& record, SaveWriter& writer) const {
    P::Float32(writer, "Money", record.Money);
    writer.PropertyByType("Statistics", record.Statistics);
    writer.PropertyByType("Upgrades", record.Upgrades);
    writer.PropertyByType("CollectedMissions", record.CollectedMissions);
    writer.PropertyByType("ToolStorage", record.ToolStorage);
    writer.PropertyByType("PartStorage", record.PartStorage);
    writer.PropertyByType("PartsShopQueue", record.PartsShopQueue);
    writer.PropertyByType("JunkPickupQueue", record.JunkPickupQueue);
    writer.PropertyByType("JunkVehicles", record.JunkVehicles);
    // The one list left out when empty. ReadObject does not clear it, so a stage without cubes
    // reads back correctly only into a record whose list starts empty.
    if (!record.ScrapCubes.empty()) {
        writer.PropertyByType("ScrapCubes", record.ScrapCubes);
    }
}

// Takes values as stored, without range checks. SaveState::CheckRecords examines them after the
// load, for example dropping a scrap cube worth -5 and limiting a picking progress of 1.5 to 1.
void StageSDSerializer::ReadObject(SaveReader& reader, StageSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Money") {
            record.Money = reader.ReadFloat32();
        } else if (name == "Statistics") {
            record.Statistics = reader.ReadByType<StatisticsSD>();
        } else if (name == "Upgrades") {
            record.Upgrades = reader.ReadByType<std::vector<UpgradeSD>>();
        } else if (name == "CollectedMissions") {
            record.CollectedMissions = reader.ReadByType<std::vector<std::string>>();
        } else if (name == "ToolStorage") {
            record.ToolStorage = reader.ReadByType<std::vector<ToolSD>>();
        } else if (name == "PartStorage") {
            record.PartStorage = reader.ReadByType<std::vector<VehiclePartSD>>();
        } else if (name == "PartsShopQueue") {
            record.PartsShopQueue = reader.ReadByType<std::vector<VehiclePartSD>>();
        } else if (name == "JunkPickupQueue") {
            record.JunkPickupQueue = reader.ReadByType<std::vector<JunkVehicleSD>>();
        } else if (name == "JunkVehicles") {
            record.JunkVehicles = reader.ReadByType<std::vector<JunkVehicleSD>>();
        } else if (name == "ScrapCubes") {
            record.ScrapCubes = reader.ReadByType<std::vector<float>>();
        } else {
            reader.Skip();
        }
    });
}

// The clock is kept by reference and must outlive this serializer. The four pointers must not be
// null, since reading and writing dereference them.
SaveGameSDSerializer::SaveGameSDSerializer(const engine::time::IClock& clock,
                                           std::shared_ptr<const SettingsSDSerializer> settings,
                                           std::shared_ptr<const GeneralSDSerializer> general,
                                           std::shared_ptr<const PerksSDSerializer> perks,
                                           std::shared_ptr<const StageSettingsSDSerializer> stageSettings)
    : _clock(clock)
    , _settings(std::move(settings))
    , _general(std::move(general))
    , _perks(std::move(perks))
    , _stageSettings(std::move(stageSettings)) {}

// The first four sections use the serializers given at construction, so registering another one
// for SettingsSD, say, does not change how the root writes its settings. Only the stage map is
// looked up by type.
void SaveGameSDSerializer::WriteObject(const SaveGameSD& record, SaveWriter& writer) const {
    writer.Property("Settings", record.Settings, *_settings);
    writer.Property("General", record.General, *_general);
    writer.Property("Perks", record.Perks, *_perks);
    writer.Property("StageSettings", record.StageSettings, *_stageSettings);
    writer.PropertyByType("Stages", record.Stages);
}

void SaveGameSDSerializer::ReadObject(SaveReader& reader, SaveGameSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Settings") {
            // A stored section replaces the whole member. If "Settings" is absent, the new root's
            // music and sound stay on; if it is present but lacks "Music", the value comes from
            // what the settings serializer starts with, not from this record.
            record.Settings = reader.Read(*_settings);
        } else if (name == "General") {
            record.General = reader.Read(*_general);
        } else if (name == "Perks") {
            record.Perks = reader.Read(*_perks);
        } else if (name == "StageSettings") {
            record.StageSettings = reader.Read(*_stageSettings);
        } else if (name == "Stages") {
            record.Stages = reader.ReadByType<StageSDMap>();
        } else {
            reader.Skip();
        }
    });
}

// Implements the plain serializer interface and not SDSerializer, so it opens and closes the
// object itself. The stage serializer is fetched once and used for every entry.
void StageSDMapSerializer::Write(SaveWriter& writer, const StageSDMap& map) const {
    const auto& stage = writer.Registry().Get<StageSD>();
    writer.BeginObject();
    for (const auto& [name, record] : map) {
        // The name has to go out before its record, as the two together make one property.
        writer.PropertyName(name);
        stage.Write(writer, record);
    }
    writer.EndObject();
}

StageSDMap StageSDMapSerializer::Read(SaveReader& reader) const {
    StageSDMap map;
    // A null map becomes an empty one, and SaveState::AddMissingStages later adds a record for
    // each configured stage.
    if (reader.IsNull()) {
        return map;
    }
    const auto& stage = reader.Registry().Get<StageSD>();
    // Names are not compared with the configured stages, so a stage that has left the
    // configuration stays in the tree and is written again at the next save.
    reader.ForEachPropertyName([&](std::string_view name) { map.Set(name, stage.Read(reader)); });
    return map;
}

} // namespace App::Save
