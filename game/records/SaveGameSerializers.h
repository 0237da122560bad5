#pragma once

// The serializers of the save tree's own records: the root, settings, general, perks, card, stage
// settings and stage records, and the stage map. Each array serializer writes a list of its record
// with the record serializer for every element. RegisterSaveSerializers (SaveSerializers.h) makes and
// registers them all.

#include "game/records/CardSD.h"
#include "game/records/GeneralSD.h"
#include "game/records/PerksSD.h"
#include "game/records/SDSerializer.h"
#include "game/records/SaveGameSD.h"
#include "game/records/SettingsSD.h"
#include "game/records/StageSD.h"
#include "game/records/StageSDMap.h"
#include "game/records/StageSettingsSD.h"

#include "engine/io/Serializers.h"

#include <memory>

namespace engine::time {
class IClock;
}

namespace App::Save {

class SettingsSDSerializer final : public SDSerializer<SettingsSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const SettingsSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, SettingsSD& record) const override;
};

// Dates missing from a stored record are "now" on the clock, as in a new record.
class GeneralSDSerializer final : public SDSerializer<GeneralSD> {
public:
    explicit GeneralSDSerializer(const engine::time::IClock& clock)
        : _clock(clock) {}
    using SDSerializer::ReadObject;
    void WriteObject(const GeneralSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, GeneralSD& record) const override;

protected:
    GeneralSD NewRecord() const override { return GeneralSD(_clock); }

private:
    const engine::time::IClock& _clock;
};

class PerksSDSerializer final : public SDSerializer<PerksSD> {
public:
    explicit PerksSDSerializer(const engine::time::IClock& clock)
        : _clock(clock) {}
    using SDSerializer::ReadObject;
    void WriteObject(const PerksSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, PerksSD& record) const override;

protected:
    PerksSD NewRecord() const override { return PerksSD(_clock); }

private:
    const engine::time::IClock& _clock;
};

// Written "Level", "Name", "Setting", not in field order.
class CardSDSerializer final : public SDSerializer<CardSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const CardSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, CardSD& record) const override;
};

// A stored null list or null last stage reads as an empty list or empty text.
class StageSettingsSDSerializer final : public SDSerializer<StageSettingsSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const StageSettingsSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, StageSettingsSD& record) const override;
};

class StageSDSerializer final : public SDSerializer<StageSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const StageSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, StageSD& record) const override;
};

class SaveGameSDSerializer final : public SDSerializer<SaveGameSD> {
public:
    SaveGameSDSerializer(const engine::time::IClock& clock,
                         std::shared_ptr<const SettingsSDSerializer> settings,
                         std::shared_ptr<const GeneralSDSerializer> general,
                         std::shared_ptr<const PerksSDSerializer> perks,
                         std::shared_ptr<const StageSettingsSDSerializer> stageSettings);
    using SDSerializer::ReadObject;
    void WriteObject(const SaveGameSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, SaveGameSD& record) const override;

protected:
    SaveGameSD NewRecord() const override { return SaveGameSD(_clock); }

private:
    const engine::time::IClock& _clock;
    std::shared_ptr<const SettingsSDSerializer> _settings;
    std::shared_ptr<const GeneralSDSerializer> _general;
    std::shared_ptr<const PerksSDSerializer> _perks;
    std::shared_ptr<const StageSettingsSDSerializer> _stageSettings;
};

// The stage map as an object of stage names, each record with the registry's stage serializer. A name
// stored twice keeps its later record.
class StageSDMapSerializer final : public engine::io::ISerializer<StageSDMap> {
public:
    void Write(engine::io::SaveWriter& writer, const StageSDMap& map) const override;
    StageSDMap Read(engine::io::SaveReader& reader) const override;
};

using SaveGameSDArraySerializer = engine::io::VectorSerializer<SaveGameSD>;
using SettingsSDArraySerializer = engine::io::VectorSerializer<SettingsSD>;
using GeneralSDArraySerializer = engine::io::VectorSerializer<GeneralSD>;
using PerksSDArraySerializer = engine::io::VectorSerializer<PerksSD>;
using CardSDArraySerializer = engine::io::VectorSerializer<CardSD>;
using StageSettingsSDArraySerializer = engine::io::VectorSerializer<StageSettingsSD>;
using StageSDArraySerializer = engine::io::VectorSerializer<StageSD>;

} // namespace App::Save
