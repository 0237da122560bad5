/*
 * Maps each result kind to a fixed name with static lifetime.
 */
#include "engine/io/HttpResponse.h"

namespace engine::io {

std::string_view HttpResultKindName(HttpResultKind kind) {
    switch (kind) {
    case HttpResultKind::Success:
        return "Success";
    case HttpResultKind::ConnectionError:
        return "ConnectionError";
    case HttpResultKind::ProtocolError:
        return "ProtocolError";
    case HttpResultKind::DataProcessingError:
        return "DataProcessingError";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Unknown";
}

} // namespace engine::io
