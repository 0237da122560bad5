/*
 * Turns the stage-inventory records into save-file properties and back. Each WriteObject emits its
 * keys in a fixed order, while each ReadObject matches the keys by name, so the file may hold them
 * in another order. Plain numbers and texts go through the Properties helpers; enumerations and
 * the parts list are dispatched by type, which is how a vehicle's parts end up nested inside it. A
 * key has to be spelled the same in both methods of a pair, or the value written under it is
 * skipped on reading.
 */
#include "game/records/StageInventorySerializers.h"

#include "game/records/SaveProperties.h"

#include <vector>

namespace App::Save {

using engine::io::SaveReader;
using engine::io::SaveWriter;
namespace P = Properties;

void JunkVehicleSDSerializer::WriteObject(const JunkVehicleSD& record, SaveWriter& writer) const {
    P::Int64(writer, "Id", record.Id);
    P::Int64(writer, "YardId", record.YardId);
    P::Text(writer, "Name", record.Name);
    P::Int64(writer, "Year", record.Year);
    writer.PropertyByType("Category", record.Category);
    // The key is "Color" although the field is ColorHex; the reader matches the same key, so
    // renaming the field must leave the key alone.
    P::Text(writer, "Color", record.ColorHex);
    P::Float32(writer, "Cost", record.Cost);
    writer.PropertyByType("Parts", record.Parts);
}

void JunkVehicleSDSerializer::ReadObject(SaveReader& reader, JunkVehicleSD& record) const {
    // The callback runs once for each key and has to consume exactly one value, by a read or by
    // Skip. A key missing from the file leaves its field as the record came in, and a key that
    // occurs twice keeps the later value.
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Id") {
            record.Id = reader.ReadInt64();
        } else if (name == "YardId") {
            record.YardId = reader.ReadInt64();
        } else if (name == "Name") {
            record.Name = reader.ReadNullableString();
        } else if (name == "Year") {
            record.Year = reader.ReadInt64();
        } else if (name == "Category") {
            record.Category = reader.ReadByType<JunkVehicleCategory>();
        } else if (name == "Color") {
            record.ColorHex = reader.ReadNullableString();
        } else if (name == "Cost") {
            record.Cost = reader.ReadFloat32();
        } else if (name == "Parts") {
            // The assignment replaces the whole list, so parts already in the record are not
            // merged with those read.
            record.Parts = reader.ReadByType<std::vector<VehiclePartSD>>();
        } else {
            reader.Skip();
        }
    });
}

void VehiclePartSDSerializer::WriteObject(const VehiclePartSD& record, SaveWriter& writer) const {
    P::Int64(writer, "Id", record.Id);
    // The id of the vehicle the part came from, saved beside the part's own id. If saved ids are
    // renumbered, both must follow the same mapping or the part loses its vehicle.
    P::Int64(writer, "VehicleId", record.VehicleId);
    P::Text(writer, "Name", record.Name);
    writer.PropertyByType("Condition", record.Condition);
    P::Float32(writer, "Value", record.Value);
    P::Text(writer, "VehicleName", record.VehicleName);
    P::Float32(writer, "PickingProgress", record.PickingProgress);
}

void VehiclePartSDSerializer::ReadObject(SaveReader& reader, VehiclePartSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Id") {
            record.Id = reader.ReadInt64();
        } else if (name == "VehicleId") {
            record.VehicleId = reader.ReadInt64();
        } else if (name == "Name") {
            record.Name = reader.ReadNullableString();
        } else if (name == "Condition") {
            record.Condition = reader.ReadByType<ItemConditionType>();
        } else if (name == "Value") {
            record.Value = reader.ReadFloat32();
        } else if (name == "VehicleName") {
            record.VehicleName = reader.ReadNullableString();
        } else if (name == "PickingProgress") {
            record.PickingProgress = reader.ReadFloat32();
        } else {
            // Moves past the value of an unknown key; otherwise the reader would still stand on
            // that value when the next key is due.
            reader.Skip();
        }
    });
}

void ToolSDSerializer::WriteObject(const ToolSD& record, SaveWriter& writer) const {
    P::Text(writer, "Name", record.Name);
    writer.PropertyByType("Grade", record.Grade);
    P::Float32(writer, "Damage", record.Damage);
}

void ToolSDSerializer::ReadObject(SaveReader& reader, ToolSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Name") {
            // The name is optional, so a stored null comes back as no name, which differs from an
            // empty one.
            record.Name = reader.ReadNullableString();
        } else if (name == "Grade") {
            record.Grade = reader.ReadByType<ToolGrade>();
        } else if (name == "Damage") {
            record.Damage = reader.ReadFloat32();
        } else {
            reader.Skip();
        }
    });
}

void UpgradeSDSerializer::WriteObject(const UpgradeSD& record, SaveWriter& writer) const {
    P::Text(writer, "Name", record.Name);
    // Level is 32 bits wide here and in the reader, unlike the 64-bit ids above; widen both sides
    // together.
    P::Int32(writer, "Level", record.Level);
}

void UpgradeSDSerializer::ReadObject(SaveReader& reader, UpgradeSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        if (name == "Name") {
            record.Name = reader.ReadNullableString();
        } else if (name == "Level") {
            record.Level = reader.ReadInt32();
        } else {
            reader.Skip();
        }
    });
}

namespace {

// The totals with their keys, in write order.
struct StatisticsKey {
    std::string_view Name;
    // A pointer to member, so one table entry can reach the same total in whichever record is
    // being written or read.
    std::int32_t StatisticsSD::*Field;
};

// Both statistics methods run on this table, so a new total needs an entry here, or it is neither
// saved nor loaded. Moving an entry changes only the write order.
constexpr StatisticsKey StatisticsKeys[] = {
    {"MoneyTotal", &StatisticsSD::MoneyTotal},
    {"VehiclesPurchasedTotal", &StatisticsSD::VehiclesPurchasedTotal},
    {"BarnFindsAcceptedTotal", &StatisticsSD::BarnFindsAcceptedTotal},
    {"VehiclesCrushedTotal", &StatisticsSD::VehiclesCrushedTotal},
    {"ScrapRecycledTotal", &StatisticsSD::ScrapRecycledTotal},
    {"ToolsPurchasedTotal", &StatisticsSD::ToolsPurchasedTotal},
    {"ToolsRentedTotal", &StatisticsSD::ToolsRentedTotal},
    {"ToolsUsedTotal", &StatisticsSD::ToolsUsedTotal},
    {"CheckoutPartsSoldTotal", &StatisticsSD::CheckoutPartsSoldTotal},
    {"PartsShopPartsSoldTotal", &StatisticsSD::PartsShopPartsSoldTotal},
    {"AllPartsSoldTotal", &StatisticsSD::AllPartsSoldTotal},
    {"PartsInStorageTotal", &StatisticsSD::PartsInStorageTotal},
    {"ToolsInStorageTotal", &StatisticsSD::ToolsInStorageTotal},
    {"CheckoutCustomersTotal", &StatisticsSD::CheckoutCustomersTotal},
};

} // namespace

void StatisticsSDSerializer::WriteObject(const StatisticsSD& record, SaveWriter& writer) const {
    for (const StatisticsKey& key : StatisticsKeys) {
        P::Int32(writer, key.Name, record.*key.Field);
    }
}

void StatisticsSDSerializer::ReadObject(SaveReader& reader, StatisticsSD& record) const {
    reader.ForEachPropertyName([&](std::string_view name) {
        for (const StatisticsKey& key : StatisticsKeys) {
            if (name == key.Name) {
                record.*key.Field = reader.ReadInt32();
                // Leaves only the callback for this key; the walk over the remaining keys goes on.
                // Without it the Skip below would run after the value had already been read.
                return;
            }
        }
        reader.Skip();
    });
}

} // namespace App::Save
