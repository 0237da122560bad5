/*
 * Runs a scripted HTTP server for tests on a background thread. The constructor opens the listener
 * and starts Run, which accepts one client after another and hands each to Serve. The script and
 * the recorded request lines are shared with the test's thread under one mutex, and a pipe carries
 * the stop signal from the destructor into the waits.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tests::support {

namespace {

// Reads errno, so it must be called straight after the failed call, before anything else can
// overwrite it.
[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// One send may take only part of the text, so it repeats from the first unsent byte. An
// interrupted call is retried; any other failure drops the rest silently.
void SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // The client may have given up already; MSG_NOSIGNAL turns that into an error instead of SIGPIPE.
        const ssize_t result = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (result <= 0) {
            if (result < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        sent += static_cast<std::size_t>(result);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    if (::pipe(_wake) != 0) {
        Fail("pipe");
    }
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listener < 0) {
        Fail("socket");
    }
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    address.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Fail("bind");
    }
    if (::listen(_listener, 16) != 0) {
        Fail("listen");
    }
    socklen_t length = sizeof address;
    if (::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Fail("getsockname");
    }
    _port = ntohs(address.sin_port);
    // Started last, because Run uses the listener and the pipe at once.
    _thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 'x';
    // The byte is never read, so the pipe stays readable and each later wait sees the stop too.
    [[maybe_unused]] const ssize_t written = ::write(_wake[1], &stop, 1);
    if (_thread.joinable()) {
        // The thread polls these descriptors until it returns, so they are closed only after the
        // join.
        _thread.join();
    }
    ::close(_listener);
    ::close(_wake[0]);
    ::close(_wake[1]);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LocalHttpServer::Enqueue(ScriptedHttpResponse response) {
    std::lock_guard lock(_mutex);
    _script.push_back(std::move(response));
}

std::vector<std::string> LocalHttpServer::RequestLines() const {
    std::lock_guard lock(_mutex);
    return _requestLines;
}

std::size_t LocalHttpServer::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _requestLines.size();
}

bool LocalHttpServer::WaitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {_wake[0], POLLIN, 0}};
    int result = 0;
    do {
        result = ::poll(fds, 2, timeoutMs);
    } while (result < 0 && errno == EINTR);
    // The stop signal wins: even if fd is readable as well, the result is false.
    return result > 0 && (fds[1].revents & POLLIN) == 0;
}

void LocalHttpServer::Run() {
    // A timeout of -1 waits without limit, so only a stop or a failed poll ends the loop.
    while (WaitReadable(_listener, -1)) {
        const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        Serve(client);
        ::close(client);
    }
}

void LocalHttpServer::Serve(int client) {
    std::string head;
    char buffer[2048];
    // The blank line that ends the headers may arrive split over several reads, so the whole head
    // is searched each time. A request body is not waited for.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!WaitReadable(client, 5000)) {
            return;
        }
        const ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
        if (received <= 0) {
            return;
        }
        head.append(buffer, static_cast<std::size_t>(received));
        if (head[0] < 'A' || head[0] > 'Z') {
            return; // not HTTP (a TLS handshake, say): hang up at once
        }
    }
    ScriptedHttpResponse response;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the delay and the drop are looked at, so requests that get no answer
        // count as well.
        _requestLines.push_back(head.substr(0, head.find("\r\n")));
        if (_script.empty()) {
            response.Status = 404;
            response.Reason = "Not Found";
        } else {
            response = std::move(_script.front());
            _script.pop_front();
        }
    }
    if (response.Delay.count() > 0) {
        // A stop or the client hanging up ends the wait, so the next request is not held up.
        pollfd fds[2] = {{client, POLLIN, 0}, {_wake[0], POLLIN, 0}};
        // Zero means that the full delay passed quietly. Any other result ends the exchange
        // without an answer.
        if (::poll(fds, 2, static_cast<int>(response.Delay.count())) != 0) {
            return;
        }
    }
    if (response.DropConnection) {
        return;
    }
    std::string text = "HTTP/1.1 " + std::to_string(response.Status) + " " + response.Reason + "\r\n";
    for (const auto& [name, value] : response.Headers) {
        text += name + ": " + value + "\r\n";
    }
    // The length is computed from the body, so scripted headers need not include one.
    text += "Content-Length: " + std::to_string(response.Body.size()) + "\r\nConnection: close\r\n\r\n";
    text += response.Body;
    SendAll(client, text);
}

} // namespace tests::support
