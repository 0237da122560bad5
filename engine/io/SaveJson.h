#pragma once

// Inside the io module only: the JSON behind SaveWriter and SaveReader, shared by their sources and the
// save file. Nothing outside engine/io includes it, so nlohmann stays out of game headers.

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine::io {

using SaveJson = nlohmann::ordered_json;

struct SaveWriter::Impl {
    struct Container {
        bool IsObject;
        bool Empty;
    };
    // The value as compact JSON text, written as it comes: no tree is built, so a save costs one pass.
    std::string Text;
    bool HasRoot = false;
    // Open containers, innermost last.
    std::vector<Container> Open;
    // The name given for the next value of the innermost object.
    std::string PendingName;
    bool HasPendingName = false;
};

struct SaveReader::Impl {
    struct Frame {
        const SaveJson* Value;
        std::string_view Name;
        std::size_t Index;
        bool IsElement;
    };

    std::optional<SaveJson> Owned;
    std::string RootName;
    std::vector<Frame> Frames;
};

// Why `text` cannot be a value tree we read: it nests arrays and objects deeper than `maxDepth`. Empty
// when it does not; one pass over the text, without parsing it.
std::string NestingProblem(std::string_view text, std::size_t maxDepth);

// A reader over a value that someone else keeps alive.
SaveReader MakeSaveReader(const SerializerRegistry& registry, const SaveJson& root,
                          std::string_view rootName);

} // namespace engine::io
