#include "engine/io/SaveWriter.h"

#include "engine/io/SaveError.h"
#include "engine/io/SaveJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine::io {

namespace {

SaveJson& Place(SaveWriter::Impl& impl, SaveJson value) {
    if (impl.Open.empty()) {
        if (impl.HasRoot) {
            throw std::logic_error("a save writer holds one root value");
        }
        impl.Root = std::move(value);
        impl.HasRoot = true;
        return impl.Root;
    }
    SaveJson& container = *impl.Open.back();
    if (container.is_object()) {
        if (!impl.PendingName) {
            throw std::logic_error("a value inside an object needs a property name first");
        }
        SaveJson& slot = container[*impl.PendingName];
        impl.PendingName.reset();
        slot = std::move(value);
        return slot;
    }
    container.push_back(std::move(value));
    return container.back();
}

void Close(SaveWriter::Impl& impl, bool object) {
    if (impl.Open.empty() || impl.Open.back()->is_object() != object) {
        throw std::logic_error(object ? "EndObject without an open object"
                                      : "EndArray without an open array");
    }
    if (impl.PendingName) {
        throw std::logic_error("property '" + *impl.PendingName + "' was named but given no value");
    }
    impl.Open.pop_back();
}

std::string Where(const SaveWriter::Impl& impl) {
    return impl.PendingName ? " for '" + *impl.PendingName + "'" : std::string();
}

} // namespace

SaveWriter::SaveWriter(const SerializerRegistry& registry)
    : _registry(registry)
    , _impl(std::make_unique<Impl>()) {}

SaveWriter::~SaveWriter() = default;
SaveWriter::SaveWriter(SaveWriter&&) noexcept = default;

void SaveWriter::BeginObject() {
    _impl->Open.push_back(&Place(*_impl, SaveJson::object()));
}
void SaveWriter::EndObject() {
    Close(*_impl, true);
}
void SaveWriter::BeginArray() {
    _impl->Open.push_back(&Place(*_impl, SaveJson::array()));
}
void SaveWriter::EndArray() {
    Close(*_impl, false);
}

void SaveWriter::PropertyName(std::string_view name) {
    if (_impl->Open.empty() || !_impl->Open.back()->is_object()) {
        throw std::logic_error("property '" + std::string(name) + "' outside an object");
    }
    if (_impl->PendingName) {
        throw std::logic_error("property '" + *_impl->PendingName + "' was named but given no value");
    }
    _impl->PendingName.emplace(name);
}

void SaveWriter::WriteNull() {
    Place(*_impl, nullptr);
}
void SaveWriter::WriteBool(bool value) {
    Place(*_impl, value);
}
void SaveWriter::WriteInt32(std::int32_t value) {
    Place(*_impl, static_cast<std::int64_t>(value));
}
void SaveWriter::WriteInt64(std::int64_t value) {
    Place(*_impl, value);
}

void SaveWriter::WriteFloat32(float value) {
    if (!std::isfinite(value)) {
        throw SaveError(fmt::format("cannot save the number {}{}: it is not finite", value, Where(*_impl)));
    }
    // Store the shortest decimal that gives the float back, so the file reads "0.1" rather than the
    // double nearest to 0.1f.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    Place(*_impl, static_cast<float>(shortest) == value ? shortest : static_cast<double>(value));
}

void SaveWriter::WriteFloat64(double value) {
    if (!std::isfinite(value)) {
        throw SaveError(fmt::format("cannot save the number {}{}: it is not finite", value, Where(*_impl)));
    }
    Place(*_impl, value);
}

void SaveWriter::WriteString(std::string_view value) {
    Place(*_impl, std::string(value));
}

std::string SaveWriter::ToJson() const {
    return _impl->Root.dump(2);
}

} // namespace engine::io
