#pragma once

#include "engine/io/IHttpTransport.h"

namespace engine::io {

// GET over libcurl, polled without blocking. HTTPS always verifies the peer's certificate and host name;
// there is no switch to turn that off. Plain http:// is sent only to loopback addresses (127.0.0.1, ::1,
// localhost) so tests can use a local server; any other plain or non-HTTP URL is refused as a protocol
// error without touching the network. Redirects are followed only to https.
class CurlHttpTransport final : public IHttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    std::unique_ptr<IHttpOperation> Get(const HttpRequest& request) override;
};

} // namespace engine::io
