#pragma once

namespace AppData::Entities {

class PartsStorage;

// The parts department's storage as a new customer sees it; the parts-shop state implements it.
class IPartsShopStorage {
public:
    virtual ~IPartsShopStorage() = default;
    virtual const PartsStorage& PartStorage() const = 0;
};

} // namespace AppData::Entities
