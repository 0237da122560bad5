#pragma once

namespace engine::io {

class SaveWriter;
class SaveReader;

// Writes one value of type T at the writer's position and reads one back from the reader's position.
template <class T>
class ISerializer {
public:
    using ValueType = T;

    virtual ~ISerializer() = default;
    virtual void Write(SaveWriter& writer, const T& value) const = 0;
    virtual T Read(SaveReader& reader) const = 0;
};

} // namespace engine::io
