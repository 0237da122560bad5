/*
 * Loads folders of JSON assets in two passes: the first parses the files and registers their ids,
 * the second builds the objects. A loader that refers to another asset comes back through
 * ResolveAsset, which builds that asset on the spot, so dependencies are finished first in any
 * file order. An entry goes from Parsed through Loading to Loaded or Failed. Content failures are
 * collected in _problems, one message per root cause, and do not stop the remaining assets.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>

namespace engine::content {

namespace {

// A reference to an asset that is itself broken: that asset's own message says why, so the
// referring asset fails without a second message.
struct BrokenDependency {};

} // namespace

// Registering a name again replaces its loader. Types must be registered before LoadFolder, which
// fails files of an unknown type.
void AssetDatabase::RegisterErased(std::string typeName, std::type_index type, ErasedLoader loader) {
    _types.insert_or_assign(std::move(typeName), Registration{type, std::move(loader)});
}

bool AssetDatabase::LoadFolder(const std::filesystem::path& root, const LoadOptions& options) {
    // Folders can be loaded one after another, so the result counts only problems added by this
    // call.
    const std::size_t problemsBefore = _problems.size();
    const std::string displayRoot = options.DisplayRoot.empty() ? root.generic_string() : options.DisplayRoot;
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        _problems.push_back(displayRoot + ": not a folder");
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const auto relative = it->path().lexically_relative(root);
        // Only folders directly under the root can be skipped: "ui" skips root/ui but not
        // root/levels/ui.
        if (it->is_directory() && it.depth() == 0 &&
            std::find(options.SkipFolders.begin(), options.SkipFolders.end(), relative.generic_string()) !=
                options.SkipFolders.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(relative);
        }
    }
    // An aborted listing makes the call return false, yet the files found so far are still loaded.
    if (error) {
        _problems.push_back(displayRoot + ": cannot be listed (" + error.message() + ")");
    }
    // Sorted, so ids, messages and load order are the same on every machine.
    std::sort(files.begin(), files.end());

    // While this is set, ResolveAsset reports broken assets by a silent BrokenDependency, which
    // Build catches.
    _loading = true;
    std::vector<std::string> added;
    for (const auto& relative : files) {
        std::string id = relative.generic_string();
        // "levels/one.json" gets the id "levels/one". The extension filter guarantees the five
        // characters.
        id.resize(id.size() - 5); // ".json"
        Entry entry;
        entry.File = displayRoot + "/" + relative.generic_string();
        // Ids leave out the root, so two folders can hold the same one. The asset loaded first
        // stays.
        if (_assets.contains(id)) {
            _problems.push_back(entry.File + ": a second asset with the id " + id);
            continue;
        }
        try {
            entry.Node = ContentNode::Load(root / relative, entry.File);
            entry.TypeName = entry.Node->GetString("type");
            const auto type = _types.find(entry.TypeName);
            if (type == _types.end()) {
                entry.Node->Get("type").Fail("unknown asset type " + entry.TypeName);
            }
            entry.Type = type->second.Type;
        } catch (const ContentError& problem) {
            _problems.push_back(problem.what());
            entry.Status = State::Failed;
        }
        // Failed entries are stored too, so a reference to one is recognised as broken and not
        // reported as a missing asset.
        _assets.emplace(id, std::move(entry));
        added.push_back(std::move(id));
    }
    for (const auto& id : added) {
        Entry& entry = _assets.find(id)->second;
        // An earlier asset may have built this one already through a reference.
        if (entry.Status == State::Parsed) {
            try {
                Build(entry);
            } catch (const BrokenDependency&) {
            }
        }
    }
    _loading = false;
    return _problems.size() == problemsBefore;
}

// Marks the entry as Loading before its loader runs, which is how ResolveAsset detects a cycle.
// Any failure leaves the entry Failed with no object and reaches the caller as BrokenDependency.
// If A refers to B and B to a missing C, B records the message and A fails without one.
void AssetDatabase::Build(Entry& entry) {
    entry.Status = State::Loading;
    try {
        entry.Object = _types.find(entry.TypeName)->second.Load(*entry.Node, *this);
        // A null result counts as a failure; this Fail is caught by the ContentError handler
        // below.
        if (entry.Object == nullptr) {
            entry.Node->Fail("the " + entry.TypeName + " loader made nothing");
        }
        entry.Status = State::Loaded;
    } catch (const ContentError& problem) {
        entry.Status = State::Failed;
        entry.Object.reset();
        _problems.push_back(problem.what());
        throw BrokenDependency{};
    } catch (const BrokenDependency&) {
        entry.Status = State::Failed;
        entry.Object.reset();
        throw;
    } catch (const std::exception& problem) {
        // A loader that rejects its data in its own words still yields one message, not a crash.
        entry.Status = State::Failed;
        entry.Object.reset();
        _problems.push_back(entry.File + ": " + problem.what());
        throw BrokenDependency{};
    }
}

// Failures are raised on the referrer's node, so the message points to where the reference is
// written.
std::shared_ptr<void> AssetDatabase::ResolveAsset(const AssetRef& ref, std::type_index type,
                                                  const ContentNode& at) {
    const auto found = _assets.find(ref.Id);
    if (found == _assets.end()) {
        at.Fail("no asset " + ref.Id);
    }
    Entry& entry = found->second;
    // A wrong type is the referrer's own mistake, whatever state the asset is in.
    if (entry.Type != typeid(void) && entry.Type != type) {
        at.Fail(ref.Id + " is of type " + entry.TypeName + ", expected " + TypeNameOf(type));
    }
    if (entry.Status == State::Failed) {
        if (_loading) {
            throw BrokenDependency{};
        }
        // Outside LoadFolder no Build is waiting to catch BrokenDependency, so the caller gets a
        // proper content error.
        at.Fail("asset " + ref.Id + " is broken");
    }
    if (entry.Status == State::Loading) {
        // With A and B referring to each other, B finds A still Loading and reports the cycle; A
        // then fails silently.
        at.Fail("reference cycle through " + ref.Id);
    }
    if (entry.Status == State::Parsed) {
        Build(entry);
    }
    return entry.Object;
}

// Never builds anything. The type must match exactly, and a failed asset gives null because its
// object was reset.
std::shared_ptr<void> AssetDatabase::Find(std::string_view id, std::type_index type) const {
    const auto found = _assets.find(id);
    return found != _assets.end() && found->second.Type == type ? found->second.Object : nullptr;
}

// Includes the ids of failed assets.
std::vector<std::string> AssetDatabase::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : _assets) {
        ids.push_back(id);
    }
    return ids;
}

// Used for messages only. If several names share a type, the first in map order is returned.
std::string AssetDatabase::TypeNameOf(std::type_index type) const {
    for (const auto& [name, registration] : _types) {
        if (registration.Type == type) {
            return name;
        }
    }
    return "different type";
}

} // namespace engine::content
