#pragma once

// The serializers of the stage-inventory records: junk vehicles with their parts, parts, tools,
// upgrade levels and statistics totals. Enumerations and lists go through the registry's serializer
// for their type; enumeration values are read as stored, so that the code rebuilding the live objects
// decides what to do with an unknown one.

#include "game/records/JunkVehicleSD.h"
#include "game/records/SDSerializer.h"
#include "game/records/StatisticsSD.h"
#include "game/records/ToolSD.h"
#include "game/records/UpgradeSD.h"
#include "game/records/VehiclePartSD.h"

#include "engine/io/Serializers.h"

namespace App::Save {

// Written "Id", "YardId", "Name", "Year", "Category", "Color", "Cost", "Parts".
class JunkVehicleSDSerializer final : public SDSerializer<JunkVehicleSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const JunkVehicleSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, JunkVehicleSD& record) const override;
};

// Written "Id", "VehicleId", "Name", "Condition", "Value", "VehicleName", "PickingProgress".
class VehiclePartSDSerializer final : public SDSerializer<VehiclePartSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const VehiclePartSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, VehiclePartSD& record) const override;
};

// Written "Name", "Grade", "Damage".
class ToolSDSerializer final : public SDSerializer<ToolSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const ToolSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, ToolSD& record) const override;
};

// Written "Name", "Level", not in field order.
class UpgradeSDSerializer final : public SDSerializer<UpgradeSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const UpgradeSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, UpgradeSD& record) const override;
};

// The fourteen totals in field order, each under its field name.
class StatisticsSDSerializer final : public SDSerializer<StatisticsSD> {
public:
    using SDSerializer::ReadObject;
    void WriteObject(const StatisticsSD& record, engine::io::SaveWriter& writer) const override;
    void ReadObject(engine::io::SaveReader& reader, StatisticsSD& record) const override;
};

using JunkVehicleSDArraySerializer = engine::io::VectorSerializer<JunkVehicleSD>;
using VehiclePartSDArraySerializer = engine::io::VectorSerializer<VehiclePartSD>;
using ToolSDArraySerializer = engine::io::VectorSerializer<ToolSD>;
using UpgradeSDArraySerializer = engine::io::VectorSerializer<UpgradeSD>;
using StatisticsSDArraySerializer = engine::io::VectorSerializer<StatisticsSD>;

} // namespace App::Save
