// Writing and reading a save tree of about 2,000 records: in memory (serializers and JSON only) and
// through the save file (atomic write with fsync, load with parse); and a large save (10,000 to 100,000
// stored tools) loaded the way the stage restores tools, each watching three upgrade values.

#include "engine/io/SaveFile.h"
#include "engine/io/Serializers.h"
#include "engine/rx/Operators.h"
#include "engine/rx/ReactiveProperty.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace engine::io;

// Times how trees of records are turned into JSON and back, in memory and through a save file. The
// record serializers write each field under a name and pick it out by that name on reading, while
// nested lists are found by type in a registry. That registry must therefore be filled before a
// writer, reader or file uses it, which the shared fixture does along with a temporary folder and
// a sample yard. The last benchmark adds its own record type and turns the loaded records into
// live objects that subscribe to shared properties.
enum class Condition { Scrap, Poor, Good, Excellent, New };

struct Part {
    std::int64_t Id = 0;
    std::int64_t VehicleId = 0;
    std::string Name;
    Condition PartCondition = Condition::Scrap;
    float Value = 0;
    std::string VehicleName;
    float PickingProgress = 0;
};

struct Vehicle {
    std::int64_t Id = 0;
    std::string Name;
    float Cost = 0;
    std::vector<Part> Parts;
};

// The names in WriteObject and ReadObject must stay the same pair by pair: a field written under a
// name the reader doesn't compare would not be restored.
class PartSerializer final : public RecordSerializer<Part> {
public:
    void WriteObject(const Part& part, SaveWriter& writer) const override {
        writer.PropertyByType("Id", part.Id);
        writer.PropertyByType("VehicleId", part.VehicleId);
        writer.PropertyByType("Name", part.Name);
        // The enum goes through this class's own serializer, since the fixture registers none for
        // Condition.
        writer.Property("Condition", part.PartCondition, _condition);
        writer.PropertyByType("Value", part.Value);
        writer.PropertyByType("VehicleName", part.VehicleName);
        writer.PropertyByType("PickingProgress", part.PickingProgress);
    }
    void ReadObject(SaveReader& reader, Part& part) const override {
        // Fields are matched by name, so their order in the text doesn't matter, and a field
        // missing from the text keeps the value the part came in with.
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Id") {
                part.Id = reader.ReadInt64();
            } else if (name == "VehicleId") {
                part.VehicleId = reader.ReadInt64();
            } else if (name == "Name") {
                part.Name = reader.ReadString();
            } else if (name == "Condition") {
                part.PartCondition = reader.Read(_condition);
            } else if (name == "Value") {
                part.Value = reader.ReadFloat32();
            } else if (name == "VehicleName") {
                part.VehicleName = reader.ReadString();
            } else if (name == "PickingProgress") {
                part.PickingProgress = reader.ReadFloat32();
            }
        });
    }

private:
    EnumSerializer<Condition> _condition{5};
};

class VehicleSerializer final : public RecordSerializer<Vehicle> {
public:
    void WriteObject(const Vehicle& vehicle, SaveWriter& writer) const override {
        writer.PropertyByType("Id", vehicle.Id);
        writer.PropertyByType("Name", vehicle.Name);
        writer.PropertyByType("Cost", vehicle.Cost);
        // Writing the parts by type needs both the list of Part and Part itself in the registry,
        // so this serializer depends on registrations made elsewhere.
        writer.PropertyByType("Parts", vehicle.Parts);
    }
    void ReadObject(SaveReader& reader, Vehicle& vehicle) const override {
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Id") {
                vehicle.Id = reader.ReadInt64();
            } else if (name == "Name") {
                vehicle.Name = reader.ReadString();
            } else if (name == "Cost") {
                vehicle.Cost = reader.ReadFloat32();
            } else if (name == "Parts") {
                vehicle.Parts = reader.ReadByType<std::vector<Part>>();
            }
        });
    }
};

// 200 vehicles with 9 parts each: 2,000 records.
std::vector<Vehicle> MakeYard() {
    std::vector<Vehicle> yard;
    // One counter numbers vehicles and parts alike, so no id repeats: the first vehicle is 1 with
    // parts 2 to 10, the second is 11, and the last part is 2000.
    std::int64_t id = 1;
    for (int v = 0; v < 200; ++v) {
        // The braces fix the order of evaluation from left to right, and the vehicle has its id
        // before the loop below copies it into the parts.
        Vehicle vehicle{id++, "Sedan " + std::to_string(v), 1500.25f + static_cast<float>(v), {}};
        for (int p = 0; p < 9; ++p) {
            // Conditions wrap after five, so part 4 is New, part 5 is Scrap again and part 8 is
            // Excellent. Values run from 12.5 to 112.5.
            vehicle.Parts.push_back({id++, vehicle.Id, "Part " + std::to_string(p),
                                     static_cast<Condition>(p % 5), 12.5f * static_cast<float>(p + 1),
                                     vehicle.Name, 0.1f * static_cast<float>(p)});
        }
        yard.push_back(std::move(vehicle));
    }
    return yard;
}

// Declared first in each benchmark, so it is destroyed last: the save file made from its folder
// and registry is gone before they are.
struct Fixture {
    Fixture() {
        RegisterList<Part>(Registry);
        RegisterList<Vehicle>(Registry);
        Registry.Register<Part>(std::make_shared<PartSerializer>(), 1);
        Registry.Register<Vehicle>(std::make_shared<VehicleSerializer>(), 1);
        // The process id keeps two runs at the same time out of each other's folder, which matters
        // because the destructor deletes the whole folder.
        Folder =
            std::filesystem::temp_directory_path() / ("junkyard-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    ~Fixture() { std::filesystem::remove_all(Folder); }

    SerializerRegistry Registry;
    std::filesystem::path Folder;
    std::vector<Vehicle> Yard = MakeYard();
};

constexpr std::string_view Key = "SaveVersion_1.0.0";

void BM_WriteTreeToText(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // A new writer for each pass, so each text holds one tree; its construction is part of the
        // measured time.
        SaveWriter writer(fixture.Registry);
        writer.WriteByType(fixture.Yard);
        std::string text = writer.ToJson();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteTreeToText)->Unit(benchmark::kMillisecond);

void BM_ReadTreeFromText(benchmark::State& state) {
    Fixture fixture;
    SaveWriter writer(fixture.Registry);
    writer.WriteByType(fixture.Yard);
    // The text is made once outside the loop, so only parsing and rebuilding the vehicles are
    // timed.
    const std::string text = writer.ToJson();
    for (auto _ : state) {
        SaveReader reader = SaveReader::FromJson(text, fixture.Registry);
        auto yard = reader.ReadByType<std::vector<Vehicle>>();
        benchmark::DoNotOptimize(yard);
    }
}
BENCHMARK(BM_ReadTreeFromText)->Unit(benchmark::kMillisecond);

void BM_SaveFileAtomically(benchmark::State& state) {
    Fixture fixture;
    SaveFile file(fixture.Folder / SaveFile::DefaultFileName, fixture.Registry);
    for (auto _ : state) {
        // Each pass saves under the same key to the same path, so passes after the first meet the
        // file left by the one before.
        file.Save(Key, fixture.Yard);
    }
}
BENCHMARK(BM_SaveFileAtomically)->Unit(benchmark::kMillisecond);

void BM_LoadFile(benchmark::State& state) {
    Fixture fixture;
    SaveFile file(fixture.Folder / SaveFile::DefaultFileName, fixture.Registry);
    // Puts the yard on disk before timing starts, under the same key the loop loads.
    file.Save(Key, fixture.Yard);
    for (auto _ : state) {
        auto result = file.Load(Key, std::vector<Vehicle>{});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

struct StoredTool {
    std::string Name;
    std::int32_t Grade = 0;
    float Damage = 0;
};

class StoredToolSerializer final : public RecordSerializer<StoredTool> {
public:
    void WriteObject(const StoredTool& tool, SaveWriter& writer) const override {
        writer.PropertyByType("Name", tool.Name);
        writer.PropertyByType("Grade", tool.Grade);
        writer.PropertyByType("Damage", tool.Damage);
    }
    void ReadObject(SaveReader& reader, StoredTool& tool) const override {
        reader.ForEachPropertyName([&](std::string_view name) {
            if (name == "Name") {
                tool.Name = reader.ReadString();
            } else if (name == "Grade") {
                tool.Grade = reader.ReadInt32();
            } else if (name == "Damage") {
                tool.Damage = reader.ReadFloat32();
            }
        });
    }
};

// A restored tool: it follows the three tool upgrades as the game's tools do.
struct LiveTool {
    // The subscription captures this, so a LiveTool must stay at one address while it is
    // subscribed. The benchmark holds each one by unique_ptr, so growing or moving the vector
    // would not move the tool.
    explicit LiveTool(const StoredTool& stored, engine::rx::ReactiveProperty<float>& quality,
                      engine::rx::ReactiveProperty<float>& durability, engine::rx::ReactiveProperty<float>& speed)
        : Damage(stored.Damage) {
        Watch = engine::rx::CombineLatest(quality, durability, speed,
                                          [](float q, float d, float s) { return std::make_tuple(q, d, s); })
                    .Subscribe([this](const std::tuple<float, float, float>& values) {
                        // With quality 1, durability 2, speed 3 and a damage of 0.25, health is 1
                        // * 0.75 + 2 + 3 = 5.75.
                        Health = std::get<0>(values) * (1.0f - Damage) + std::get<1>(values) + std::get<2>(values);
                    });
    }
    float Damage;
    float Health = 0;
    // Declared last, so it is destroyed first, while the Damage and Health its callback uses still
    // exist.
    engine::rx::Subscription Watch;
};

void BM_LoadLargeSave(benchmark::State& state) {
    Fixture fixture;
    // The fixture doesn't know StoredTool, so the list and the record are both registered here,
    // before the save below needs them.
    RegisterList<StoredTool>(fixture.Registry);
    fixture.Registry.Register<StoredTool>(std::make_shared<StoredToolSerializer>(), 1);
    std::vector<StoredTool> tools;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        // The remainders give 12 names, grades 0 to 2 and damages from 0 to 0.996, so 1 - Damage
        // stays above zero.
        tools.push_back({"Wrench " + std::to_string(i % 12), static_cast<std::int32_t>(i % 3), 0.001f * (i % 997)});
    }
    SaveFile file(fixture.Folder / SaveFile::DefaultFileName, fixture.Registry);
    file.Save(Key, tools);
    // All tools share these three properties, so at the largest size each has 100,000 tools
    // following it. They are declared outside the loop and outlive the tools of each pass.
    engine::rx::ReactiveProperty<float> quality(1.0f);
    engine::rx::ReactiveProperty<float> durability(2.0f);
    engine::rx::ReactiveProperty<float> speed(3.0f);
    for (auto _ : state) {
        auto loaded = file.Load(Key, std::vector<StoredTool>{});
        std::vector<std::unique_ptr<LiveTool>> live;
        // Takes the room for all pointers at once, so the timed loop doesn't include regrowing the
        // vector.
        live.reserve(loaded.Value.size());
        for (const StoredTool& stored : loaded.Value) {
            live.push_back(std::make_unique<LiveTool>(stored, quality, durability, speed));
        }
        benchmark::DoNotOptimize(live.data());
        // Leaving the stage drops them oldest first.
        live.clear();
    }
    // Counts stored tools rather than passes, so the rates for 10,000 and 100,000 tools can be
    // compared directly: equal rates mean the cost grows in step with the save.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLargeSave)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
