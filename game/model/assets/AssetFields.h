#pragma once

// Reading helpers shared by the configuration asset loaders (their .cpp files only).

#include "game/model/assets/FeatureAssetFields.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace AppData::AssetLoading {

// The fields of one asset node, with its references resolved through the asset database so that each
// referenced asset stays one shared object.
class AssetFields {
public:
    AssetFields(const engine::content::ContentNode& node, engine::content::IAssetResolver& assets)
        : _node(node)
        , _assets(assets) {}

    const engine::content::ContentNode& Node() const { return _node; }
    engine::content::ContentNode Field(std::string_view key) const { return _node.Get(key); }

    template <class T>
    std::shared_ptr<T> Ref(std::string_view key) const {
        return _assets.Resolve<T>(_node.Get(key));
    }
    // Null when the field is absent or null.
    template <class T>
    std::shared_ptr<T> OptionalRef(std::string_view key) const {
        const auto value = _node.Find(key);
        if (!value || value->IsNull()) {
            return nullptr;
        }
        return _assets.Resolve<T>(*value);
    }
    // Every entry must be a reference; an absent list is empty.
    template <class T>
    std::vector<std::shared_ptr<T>> Refs(std::string_view key) const {
        std::vector<std::shared_ptr<T>> out;
        const auto list = _node.Find(key);
        if (!list || list->IsNull()) {
            return out;
        }
        for (const auto& entry : list->Items()) {
            out.push_back(_assets.Resolve<T>(entry));
        }
        return out;
    }

    UpgradeRef Upgrade(std::string_view key) const;
    UpgradeRef OptionalUpgrade(std::string_view key) const;
    UpgradePropertyRef Property(std::string_view key) const;
    UpgradePropertyRef OptionalProperty(std::string_view key) const;
    UpgradeList Upgrades(std::string_view key) const;

    // An integer in [0, last] read into an enumeration.
    template <class E>
    E Enum(std::string_view key, int first, int last) const {
        return static_cast<E>(EnumNumber(_node.Get(key), first, last));
    }
    static int EnumNumber(const engine::content::ContentNode& value, int first, int last);

private:
    engine::content::ContentNode _node;
    engine::content::IAssetResolver& _assets;
};

} // namespace AppData::AssetLoading
