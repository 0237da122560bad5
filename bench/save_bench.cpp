// Writing and reading a save tree of about 2,000 records: in memory (serializers and JSON only) and
// through the save file (atomic write with fsync, load with parse).

#include "engine/io/SaveFile.h"
#include "engine/io/Serializers.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine::io;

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

class PartSerializer final : public RecordSerializer<Part> {
public:
    void WriteObject(const Part& part, SaveWriter& writer) const override {
        writer.PropertyByType("Id", part.Id);
        writer.PropertyByType("VehicleId", part.VehicleId);
        writer.PropertyByType("Name", part.Name);
        writer.Property("Condition", part.PartCondition, _condition);
        writer.PropertyByType("Value", part.Value);
        writer.PropertyByType("VehicleName", part.VehicleName);
        writer.PropertyByType("PickingProgress", part.PickingProgress);
    }
    void ReadObject(SaveReader& reader, Part& part) const override {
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
    std::int64_t id = 1;
    for (int v = 0; v < 200; ++v) {
        Vehicle vehicle{id++, "Sedan " + std::to_string(v), 1500.25f + static_cast<float>(v), {}};
        for (int p = 0; p < 9; ++p) {
            vehicle.Parts.push_back({id++, vehicle.Id, "Part " + std::to_string(p),
                                     static_cast<Condition>(p % 5), 12.5f * static_cast<float>(p + 1),
                                     vehicle.Name, 0.1f * static_cast<float>(p)});
        }
        yard.push_back(std::move(vehicle));
    }
    return yard;
}

struct Fixture {
    Fixture() {
        RegisterList<Part>(Registry);
        RegisterList<Vehicle>(Registry);
        Registry.Register<Part>(std::make_shared<PartSerializer>(), 1);
        Registry.Register<Vehicle>(std::make_shared<VehicleSerializer>(), 1);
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
        file.Save(Key, fixture.Yard);
    }
}
BENCHMARK(BM_SaveFileAtomically)->Unit(benchmark::kMillisecond);

void BM_LoadFile(benchmark::State& state) {
    Fixture fixture;
    SaveFile file(fixture.Folder / SaveFile::DefaultFileName, fixture.Registry);
    file.Save(Key, fixture.Yard);
    for (auto _ : state) {
        auto result = file.Load(Key, std::vector<Vehicle>{});
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
