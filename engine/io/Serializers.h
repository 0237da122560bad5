#pragma once

// The serializers the save file is built from:
//   - plain values (bool, 32/64-bit integers and floats, text, nullable text);
//   - RecordSerializer<T>: a record as an object of named properties, with write and fill steps;
//   - EnumSerializer<E>: an enum as its integer, optionally checked against its count;
//   - VectorSerializer<T>: a list, elements with a given serializer or the registry's;
//   - MapSerializer<Map>: a text-keyed map as an object, in the map's iteration order;
//   - SharedSerializer<T>: a shared record that may be null.
// RegisterList / RegisterMap / RegisterShared register the generic ones for a type.

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::io {

class BoolSerializer final : public ISerializer<bool> {
public:
    void Write(SaveWriter& writer, const bool& value) const override { writer.WriteBool(value); }
    bool Read(SaveReader& reader) const override { return reader.ReadBool(); }
};

class Int32Serializer final : public ISerializer<std::int32_t> {
public:
    void Write(SaveWriter& writer, const std::int32_t& value) const override { writer.WriteInt32(value); }
    std::int32_t Read(SaveReader& reader) const override { return reader.ReadInt32(); }
};

class Int64Serializer final : public ISerializer<std::int64_t> {
public:
    void Write(SaveWriter& writer, const std::int64_t& value) const override { writer.WriteInt64(value); }
    std::int64_t Read(SaveReader& reader) const override { return reader.ReadInt64(); }
};

class Float32Serializer final : public ISerializer<float> {
public:
    void Write(SaveWriter& writer, const float& value) const override { writer.WriteFloat32(value); }
    float Read(SaveReader& reader) const override { return reader.ReadFloat32(); }
};

class Float64Serializer final : public ISerializer<double> {
public:
    void Write(SaveWriter& writer, const double& value) const override { writer.WriteFloat64(value); }
    double Read(SaveReader& reader) const override { return reader.ReadFloat64(); }
};

class StringSerializer final : public ISerializer<std::string> {
public:
    void Write(SaveWriter& writer, const std::string& value) const override { writer.WriteString(value); }
    std::string Read(SaveReader& reader) const override { return reader.ReadString(); }
};

class NullableStringSerializer final : public ISerializer<std::optional<std::string>> {
public:
    void Write(SaveWriter& writer, const std::optional<std::string>& value) const override {
        if (value) {
            writer.WriteString(*value);
        } else {
            writer.WriteNull();
        }
    }
    std::optional<std::string> Read(SaveReader& reader) const override { return reader.ReadNullableString(); }
};

// A record written as an object. Subclasses write the record's properties in WriteObject and read them in
// ReadObject (the fill form), which typically loops over ForEachPropertyName and ignores unknown names.
// Read (the create form) starts from a default-constructed record, so missing properties keep their
// defaults; a stored null reads as a default record.
template <class T>
class RecordSerializer : public ISerializer<T> {
public:
    virtual void WriteObject(const T& record, SaveWriter& writer) const = 0;
    virtual void ReadObject(SaveReader& reader, T& record) const = 0;

    void Write(SaveWriter& writer, const T& record) const final {
        writer.BeginObject();
        WriteObject(record, writer);
        writer.EndObject();
    }
    T Read(SaveReader& reader) const final {
        T record{};
        if (!reader.IsNull()) {
            ReadObject(reader, record);
        }
        return record;
    }
};

// An enum as its underlying integer. With a count, stored values outside [0, count) are rejected, so a
// damaged file cannot index past a table.
template <class E>
requires std::is_enum_v<E>
class EnumSerializer final : public ISerializer<E> {
public:
    using Underlying = std::underlying_type_t<E>;

    explicit EnumSerializer(std::optional<std::int64_t> count = std::nullopt)
        : _count(count) {}

    void Write(SaveWriter& writer, const E& value) const override {
        writer.WriteInt64(static_cast<std::int64_t>(static_cast<Underlying>(value)));
    }
    E Read(SaveReader& reader) const override {
        const std::int64_t value = reader.ReadInt64();
        if (_count && (value < 0 || value >= *_count)) {
            reader.Fail("enum value " + std::to_string(value) + " is outside 0.." +
                        std::to_string(*_count - 1));
        }
        // Compared as signed numbers where the enum's range allows, so a negative value of a signed
        // enum is read as stored.
        const bool tooLarge = [value] {
            if constexpr (std::numeric_limits<Underlying>::max() >
                          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return false;
            } else {
                return value > static_cast<std::int64_t>(std::numeric_limits<Underlying>::max());
            }
        }();
        if (value < static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()) || tooLarge) {
            reader.Fail("enum value " + std::to_string(value) + " does not fit the enum");
        }
        return static_cast<E>(static_cast<Underlying>(value));
    }

private:
    std::optional<std::int64_t> _count;
};

// A list as an array. Elements use the given serializer, else the one the registry holds for T when the
// list is written or read. A stored null reads as an empty list.
template <class T>
class VectorSerializer final : public ISerializer<std::vector<T>> {
public:
    VectorSerializer() = default;
    explicit VectorSerializer(std::shared_ptr<const ISerializer<T>> element)
        : _element(std::move(element)) {}

    void Write(SaveWriter& writer, const std::vector<T>& list) const override {
        const ISerializer<T>& element = _element ? *_element : writer.Registry().template Get<T>();
        writer.BeginArray();
        for (const T& item : list) {
            element.Write(writer, item);
        }
        writer.EndArray();
    }
    std::vector<T> Read(SaveReader& reader) const override {
        std::vector<T> list;
        if (reader.IsNull()) {
            return list;
        }
        const ISerializer<T>& element = _element ? *_element : reader.Registry().template Get<T>();
        list.reserve(reader.ElementCount());
        reader.ForEachElement([&] { list.push_back(element.Read(reader)); });
        return list;
    }

private:
    std::shared_ptr<const ISerializer<T>> _element;
};

// A map with text keys as an object, in the map's own iteration order; works with std::map,
// std::unordered_map and vectors of (name, value) pairs, which keep insertion order. A repeated stored
// name keeps its later value; a stored null reads as an empty map.
template <class Map>
class MapSerializer final : public ISerializer<Map> {
public:
    using Value = std::remove_cvref_t<decltype(std::declval<typename Map::value_type>().second)>;

    MapSerializer() = default;
    explicit MapSerializer(std::shared_ptr<const ISerializer<Value>> value)
        : _value(std::move(value)) {}

    void Write(SaveWriter& writer, const Map& map) const override {
        const ISerializer<Value>& value = _value ? *_value : writer.Registry().template Get<Value>();
        writer.BeginObject();
        for (const auto& [name, item] : map) {
            writer.PropertyName(name);
            value.Write(writer, item);
        }
        writer.EndObject();
    }
    Map Read(SaveReader& reader) const override {
        Map map;
        if (reader.IsNull()) {
            return map;
        }
        const ISerializer<Value>& value = _value ? *_value : reader.Registry().template Get<Value>();
        reader.ForEachPropertyName([&](std::string_view name) {
            Value item = value.Read(reader);
            if constexpr (requires { map.insert_or_assign(std::string(name), std::move(item)); }) {
                map.insert_or_assign(std::string(name), std::move(item));
            } else {
                for (auto& entry : map) {
                    if (entry.first == name) {
                        entry.second = std::move(item);
                        return;
                    }
                }
                map.emplace_back(std::string(name), std::move(item));
            }
        });
        return map;
    }

private:
    std::shared_ptr<const ISerializer<Value>> _value;
};

// A shared record that may be null, written with the registry's serializer for T.
template <class T>
class SharedSerializer final : public ISerializer<std::shared_ptr<T>> {
public:
    void Write(SaveWriter& writer, const std::shared_ptr<T>& value) const override {
        if (value) {
            writer.WriteByType(*value);
        } else {
            writer.WriteNull();
        }
    }
    std::shared_ptr<T> Read(SaveReader& reader) const override {
        if (reader.IsNull()) {
            return nullptr;
        }
        return std::make_shared<T>(reader.ReadByType<std::remove_const_t<T>>());
    }
};

template <class T>
bool RegisterList(SerializerRegistry& registry, int priority = 0) {
    return registry.Register<std::vector<T>>(std::make_shared<VectorSerializer<T>>(), priority);
}

template <class Map>
bool RegisterMap(SerializerRegistry& registry, int priority = 0) {
    return registry.Register<Map>(std::make_shared<MapSerializer<Map>>(), priority);
}

template <class T>
bool RegisterShared(SerializerRegistry& registry, int priority = 0) {
    return registry.Register<std::shared_ptr<T>>(std::make_shared<SharedSerializer<T>>(), priority);
}

} // namespace engine::io
