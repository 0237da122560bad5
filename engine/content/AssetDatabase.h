#pragma once

#include "engine/content/ContentError.h"
#include "engine/content/ContentNode.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine::content {

// Turns an asset reference into the one shared object of that asset.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;
    // `at` is the referencing value, named in the error when the id is unknown or of another type.
    virtual std::shared_ptr<void> ResolveAsset(const AssetRef& ref, std::type_index type,
                                               const ContentNode& at) = 0;

    template <class T>
    std::shared_ptr<T> Resolve(const ContentNode& at) {
        return std::static_pointer_cast<T>(ResolveAsset(at.AsAssetRef(), typeid(T), at));
    }
};

// Every JSON asset under a root folder. An asset's id is its path under the root without the
// extension ("stages/Stage1"); its "type" names the registered loader that builds its object.
// References between assets resolve to the same shared object however many assets hold them.
// Loading never throws for broken content: each problem becomes one message in Problems().
class AssetDatabase final : public IAssetResolver {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ContentNode& asset, IAssetResolver& assets)>;

    struct LoadOptions {
        std::string DisplayRoot;              // how the root is named in messages; default: as given
        std::vector<std::string> SkipFolders; // top-level folders that hold no assets (scenes, trees...)
    };

    template <class T>
    void RegisterType(std::string typeName, Loader<T> loader) {
        RegisterErased(std::move(typeName), typeid(T),
                       [loader = std::move(loader)](const ContentNode& asset, IAssetResolver& assets) {
                           return std::static_pointer_cast<void>(loader(asset, assets));
                       });
    }

    // Loads every *.json file under `root`; true when nothing was wrong.
    bool LoadFolder(const std::filesystem::path& root, const LoadOptions& options);
    bool LoadFolder(const std::filesystem::path& root) { return LoadFolder(root, LoadOptions{}); }
    const std::vector<std::string>& Problems() const { return _problems; }

    bool Contains(std::string_view id) const { return _assets.find(id) != _assets.end(); }
    std::vector<std::string> Ids() const; // sorted
    // Null when the id is unknown, broken or of another type.
    template <class T>
    std::shared_ptr<T> Get(std::string_view id) const {
        return std::static_pointer_cast<T>(Find(id, typeid(T)));
    }
    template <class T>
    void GetAll(std::vector<std::shared_ptr<T>>& out) const {
        out.clear();
        for (const auto& [id, entry] : _assets) {
            if (entry.Object != nullptr && entry.Type == typeid(T)) {
                out.push_back(std::static_pointer_cast<T>(entry.Object));
            }
        }
    }

    std::shared_ptr<void> ResolveAsset(const AssetRef& ref, std::type_index type,
                                       const ContentNode& at) override;

private:
    enum class State { Parsed, Loading, Loaded, Failed };
    struct Entry {
        std::string File;
        std::optional<ContentNode> Node;
        std::string TypeName;
        std::type_index Type = typeid(void);
        std::shared_ptr<void> Object;
        State Status = State::Parsed;
    };
    using ErasedLoader = std::function<std::shared_ptr<void>(const ContentNode&, IAssetResolver&)>;
    struct Registration {
        std::type_index Type;
        ErasedLoader Load;
    };

    void RegisterErased(std::string typeName, std::type_index type, ErasedLoader loader);
    void Build(Entry& entry);
    std::shared_ptr<void> Find(std::string_view id, std::type_index type) const;
    std::string TypeNameOf(std::type_index type) const;

    std::map<std::string, Registration, std::less<>> _types;
    std::map<std::string, Entry, std::less<>> _assets;
    std::vector<std::string> _problems;
    bool _loading = false; // while true, a broken dependency fails its referrer quietly
};

} // namespace engine::content
