#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

namespace App::Save {

// The base of every save-record serializer. A record is stored as an object of named properties:
// WriteObject writes its keys in their fixed order; the create form of ReadObject starts from the
// record's empty form and runs the fill form, which reads the stored names it knows (exact,
// case-sensitive) and skips the others, so missing keys keep their defaults and extra keys are
// harmless. A stored null reads as the empty record. A value of the wrong form throws the reader's
// SaveFormatError and no partly read record is returned.
template <class T>
class SDSerializer : public engine::io::ISerializer<T> {
public:
    using Record = T;

    virtual void WriteObject(const T& record, engine::io::SaveWriter& writer) const = 0;
    // The fill form: reads the stored keys into `record`.
    virtual void ReadObject(engine::io::SaveReader& reader, T& record) const = 0;

    // The create form.
    T ReadObject(engine::io::SaveReader& reader) const {
        T record = NewRecord();
        if (!reader.IsNull()) {
            ReadObject(reader, record);
        }
        return record;
    }

    void Write(engine::io::SaveWriter& writer, const T& record) const final {
        writer.BeginObject();
        WriteObject(record, writer);
        writer.EndObject();
    }
    T Read(engine::io::SaveReader& reader) const final { return ReadObject(reader); }

protected:
    // The record's empty form, whose values a read record keeps for the keys a file lacks.
    virtual T NewRecord() const { return T{}; }
};

} // namespace App::Save
