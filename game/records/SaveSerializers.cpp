/*
 * Creates the serializers of the save tree and enters them in a registry by the type they handle.
 * RegisterRecord enters a record's serializer together with one for lists of it and hands the
 * pointer back, which lets the root share the instances made for its sections. Those sections must
 * therefore be registered before the root.
 */
#include "game/records/SaveSerializers.h"

#include "game/records/DateTimeSerializer.h"
#include "game/records/SaveGameSerializers.h"
#include "game/records/StageInventorySerializers.h"

#include "engine/io/SerializerRegistry.h"
#include "engine/io/Serializers.h"

#include <memory>

namespace App::Save {

namespace {

constexpr int RecordPriority = 1;

// Registers a record serializer and the array serializer over it.
template <class Serializer>
std::shared_ptr<const Serializer> RegisterRecord(engine::io::SerializerRegistry& registry,
                                                 std::shared_ptr<const Serializer> serializer) {
    using Record = typename Serializer::Record;
    registry.Register<Record>(serializer, RecordPriority);
    // The list serializer wraps the same instance, so a part inside PartStorage is stored in the
    // same form as a single part.
    registry.Register<std::vector<Record>>(std::make_shared<engine::io::VectorSerializer<Record>>(serializer),
                                           RecordPriority);
    return serializer;
}

// For instance, a tool grade that names no value survives the read and the tool is then dropped by
// SaveState::CheckRecords, while an unknown vehicle category is changed to JunkVehicle.
template <class E>
void RegisterEnum(engine::io::SerializerRegistry& registry) {
    // Any value that fits is read as stored; the code that rebuilds the live object decides what an
    // unknown one means.
    registry.Register<E>(std::make_shared<engine::io::EnumSerializer<E>>());
}

} // namespace

void RegisterSaveSerializers(engine::io::SerializerRegistry& registry, const engine::time::IClock& clock) {
    registry.Register<engine::time::DateTime>(std::make_shared<DateTimeSerializer>());
    // Can precede the StageSD serializer, because the map serializer looks that up only when it
    // reads or writes.
    registry.Register<StageSDMap>(std::make_shared<StageSDMapSerializer>());
    // Serves StageSD::ScrapCubes, a list of plain numbers with no record type for RegisterRecord
    // to cover.
    engine::io::RegisterList<float>(registry);
    RegisterEnum<ItemConditionType>(registry);
    RegisterEnum<ToolGrade>(registry);
    RegisterEnum<JunkVehicleCategory>(registry);

    RegisterRecord(registry, std::make_shared<const VehiclePartSDSerializer>());
    RegisterRecord(registry, std::make_shared<const JunkVehicleSDSerializer>());
    RegisterRecord(registry, std::make_shared<const ToolSDSerializer>());
    RegisterRecord(registry, std::make_shared<const UpgradeSDSerializer>());
    RegisterRecord(registry, std::make_shared<const StatisticsSDSerializer>());

    RegisterRecord(registry, std::make_shared<const CardSDSerializer>());
    auto settings = RegisterRecord(registry, std::make_shared<const SettingsSDSerializer>());
    auto general = RegisterRecord(registry, std::make_shared<const GeneralSDSerializer>(clock));
    auto perks = RegisterRecord(registry, std::make_shared<const PerksSDSerializer>(clock));
    auto stageSettings = RegisterRecord(registry, std::make_shared<const StageSettingsSDSerializer>());
    RegisterRecord(registry, std::make_shared<const StageSDSerializer>());
    // Comes last because it takes the four pointers kept above; the other results are not needed
    // again.
    RegisterRecord(registry, std::make_shared<const SaveGameSDSerializer>(clock, settings, general, perks,
                                                                          stageSettings));
}

} // namespace App::Save
