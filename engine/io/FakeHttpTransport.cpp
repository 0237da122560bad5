/*
 * Plays back prepared answers without a network. The Enqueue helpers shape a response for each
 * outcome and feed one queue; Get takes the front entry and wraps it in an operation that counts
 * down its polls.
 */
#include "engine/io/FakeHttpTransport.h"

namespace engine::io {

void FakeHttpTransport::Enqueue(HttpResponse response, int pollsUntilDone) {
    _script.push_back({std::move(response), pollsUntilDone});
}

void FakeHttpTransport::EnqueueSuccess(HttpHeaders headers, std::string body, long status,
                                       int pollsUntilDone) {
    Enqueue({HttpResultKind::Success, status, std::move(headers), std::move(body), {}}, pollsUntilDone);
}

// The kind is a protocol error whatever the status, even 200.
void FakeHttpTransport::EnqueueStatus(long status, HttpHeaders headers, int pollsUntilDone) {
    Enqueue({HttpResultKind::ProtocolError,
             status,
             std::move(headers),
             {},
             "HTTP status " + std::to_string(status)},
            pollsUntilDone);
}

void FakeHttpTransport::EnqueueFailure(HttpResultKind kind, std::string error, int pollsUntilDone) {
    Enqueue({kind, 0, {}, {}, std::move(error)}, pollsUntilDone);
}

std::unique_ptr<IHttpOperation> FakeHttpTransport::Get(const HttpRequest& request) {
    // Recorded before the script is checked, so unscripted requests are listed too.
    _requests.push_back(request);
    if (_script.empty()) {
        return std::make_unique<ReadyHttpOperation>(
            HttpResponse{HttpResultKind::ConnectionError, 0, {}, {}, "no response was scripted"});
    }
    Entry entry = std::move(_script.front());
    _script.pop_front();
    // With PollsUntilDone at 2, IsDone returns false twice and then true.
    return std::make_unique<ReadyHttpOperation>(std::move(entry.Response), entry.PollsUntilDone);
}

} // namespace engine::io
