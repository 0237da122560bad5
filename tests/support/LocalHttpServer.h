#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tests::support {

// One scripted answer: status, headers, body, a wait before answering, or a connection closed unanswered.
struct ScriptedHttpResponse {
    int Status = 200;
    std::string Reason = "OK";
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::chrono::milliseconds Delay{0};
    bool DropConnection = false;
};

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, serving one connection at a time on its own
// thread. Each request takes the next scripted answer ("404 Not Found" once the script is used up); every
// answer closes its connection. A scripted wait ends early when the client hangs up or the server
// stops.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t Port() const { return _port; }
    // "http://127.0.0.1:<port><path>".
    std::string Url(std::string_view path = "/") const;

    void Enqueue(ScriptedHttpResponse response);
    // The request lines received so far ("GET /time HTTP/1.1").
    std::vector<std::string> RequestLines() const;
    std::size_t RequestCount() const;

private:
    void Run();
    void Serve(int client);
    // Waits until fd is readable; false when the server stops or the wait times out.
    bool WaitReadable(int fd, int timeoutMs) const;

    int _listener = -1;
    int _wake[2] = {-1, -1};
    std::uint16_t _port = 0;
    mutable std::mutex _mutex;
    std::deque<ScriptedHttpResponse> _script;
    std::vector<std::string> _requestLines;
    std::thread _thread;
};

} // namespace tests::support
