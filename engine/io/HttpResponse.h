#pragma once

#include "engine/io/HttpHeaders.h"

#include <string>
#include <string_view>

namespace engine::io {

enum class HttpResultKind {
    Success,            // a 2xx answer
    ConnectionError,    // no answer: unreachable, refused, TLS failure, timeout, dropped
    ProtocolError,      // an error status, a malformed answer, or a request this client refuses to send
    DataProcessingError // the answer arrived but could not be taken in (too large, bad encoding)
};

// "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
std::string_view HttpResultKindName(HttpResultKind kind);

struct HttpResponse {
    HttpResultKind Kind = HttpResultKind::ConnectionError;
    // 0 when no status line arrived.
    long StatusCode = 0;
    HttpHeaders Headers;
    std::string Body;
    // What went wrong, for logs; empty on success.
    std::string Error;

    bool Succeeded() const { return Kind == HttpResultKind::Success; }
    std::string_view KindName() const { return HttpResultKindName(Kind); }
};

} // namespace engine::io
