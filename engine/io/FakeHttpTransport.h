#pragma once

#include "engine/io/IHttpTransport.h"

#include <deque>
#include <vector>

namespace engine::io {

// Answers requests from a script, in order, and records every request. With nothing scripted a request
// fails as a connection error. An answer can be held back for a number of polls to act as a slow server.
class FakeHttpTransport final : public IHttpTransport {
public:
    void Enqueue(HttpResponse response, int pollsUntilDone = 0);
    void EnqueueSuccess(HttpHeaders headers, std::string body = {}, long status = 200,
                        int pollsUntilDone = 0);
    void EnqueueStatus(long status, HttpHeaders headers = {}, int pollsUntilDone = 0);
    void EnqueueFailure(HttpResultKind kind, std::string error, int pollsUntilDone = 0);

    std::unique_ptr<IHttpOperation> Get(const HttpRequest& request) override;

    const std::vector<HttpRequest>& Requests() const { return _requests; }
    std::size_t Scripted() const { return _script.size(); }

private:
    struct Entry {
        HttpResponse Response;
        int PollsUntilDone;
    };

    std::deque<Entry> _script;
    std::vector<HttpRequest> _requests;
};

} // namespace engine::io
