#pragma once

namespace engine::io {
class SerializerRegistry;
}
namespace engine::time {
class IClock;
}

namespace App::Save {

// Fills a registry with everything the save tree needs: the date, enumeration, list and stage-map
// serializers at priority 0, then every record serializer and its array serializer at priority 1, so
// that no later default registration replaces them. The clock gives the dates of records that a file
// lacks and must outlive the registry.
void RegisterSaveSerializers(engine::io::SerializerRegistry& registry, const engine::time::IClock& clock);

} // namespace App::Save
