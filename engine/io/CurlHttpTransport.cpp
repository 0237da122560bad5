/*
 * Performs HTTP GETs on libcurl's multi interface, so the caller's polling is what drives a
 * transfer. Get checks the URL first and answers a refused one with a ready-made response;
 * otherwise it builds an operation with one easy handle inside its own multi handle. Each IsDone
 * call moves the transfer on, and libcurl calls back into the operation to fill in headers and
 * body. The finish message then settles the status, kind and error text, after which the response
 * no longer changes.
 */
#include "engine/io/CurlHttpTransport.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <array>

namespace engine::io {

namespace {

// Keeps libcurl's process-wide set-up alive while anything uses it (the calls are counted by libcurl).
class CurlGlobal {
public:
    CurlGlobal() { _ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
    ~CurlGlobal() {
        // Each successful init is balanced by one cleanup, so a failed one must not take away
        // another holder's count.
        if (_ok) {
            curl_global_cleanup();
        }
    }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
    bool Ok() const { return _ok; }

private:
    bool _ok = false;
};

// The status stays 0 because a refused request is never sent.
HttpResponse Refused(std::string error) {
    return {HttpResultKind::ProtocolError, 0, {}, {}, std::move(error)};
}

// Nothing when the URL may be requested, else why not.
std::optional<std::string> CheckUrl(const std::string& text) {
    // With flags 0 libcurl neither guesses nor fills in a scheme, so "host/path" fails here. The
    // unique_ptr frees the handle on every return.
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        return fmt::format("'{}' is not a valid URL", text);
    }
    // Gives one part of the URL, or an empty string if it is absent. libcurl allocates the value,
    // so it is copied and then released with curl_free, which accepts null.
    const auto part = [&](CURLUPart which) {
        char* value = nullptr;
        std::string result;
        if (curl_url_get(url.get(), which, &value, 0) == CURLUE_OK && value != nullptr) {
            result = value;
        }
        curl_free(value);
        return result;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    if (scheme == "https") {
        return std::nullopt;
    }
    if (scheme == "http") {
        const std::string host = part(CURLUPART_HOST);
        if (host == "127.0.0.1" || host == "[::1]" || host == "localhost") {
            return std::nullopt;
        }
        return fmt::format("'{}' uses plain http, which is only allowed for loopback addresses", text);
    }
    return fmt::format("'{}' is neither https nor loopback http", text);
}

// Meant for failed transfers only, as CURLE_OK would also reach the default. Codes not listed,
// such as timeouts, failed name lookups and TLS errors, count as connection errors.
HttpResultKind KindOf(CURLcode code) {
    switch (code) {
    case CURLE_WRITE_ERROR:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_OUT_OF_MEMORY:
        return HttpResultKind::DataProcessingError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return HttpResultKind::ProtocolError;
    default:
        return HttpResultKind::ConnectionError;
    }
}

// The result views the argument's storage. For " text/html\r\n" the first kept index is 1 and the
// last is 9, so 9 - 1 + 1 = 9 characters remain.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

class CurlOperation final : public IHttpOperation {
public:
    // libcurl copies the string options, so the request need not outlive this call. The error
    // buffer and `this` are held as plain pointers, so the operation must stay at its address.
    explicit CurlOperation(const HttpRequest& request)
        : _maxBody(request.MaxBodyBytes) {
        _errorBuffer.fill('\0');
        // Evaluation stops at the first failure, leaving later handles null for the destructor to
        // skip. Finish marks the operation done, so IsDone never polls a null multi handle.
        if (!_global.Ok() || (_easy = curl_easy_init()) == nullptr ||
            (_multi = curl_multi_init()) == nullptr) {
            Finish({HttpResultKind::ConnectionError, 0, {}, {}, "the HTTP library could not be set up"});
            return;
        }
        curl_easy_setopt(_easy, CURLOPT_URL, request.Url.c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        // CheckUrl has seen only the first URL, so later hops are restricted here, even those from
        // a loopback http server.
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeout.count()));
        // Running out of time reaches KindOf as a code it does not list, hence a connection error.
        // A count of 0 means no total limit to libcurl, not an immediate failure.
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TotalTimeout.count()));
        // Signals cannot be used for timeouts in a program with other threads.
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        // A proxy from the environment must not see loopback traffic.
        curl_easy_setopt(_easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(_easy, CURLOPT_USERAGENT, "Junkyard");
        curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer.data());
        curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlOperation::OnHeader);
        curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlOperation::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
        if (curl_multi_add_handle(_multi, _easy) != CURLM_OK) {
            Finish({HttpResultKind::ConnectionError, 0, {}, {}, "the request could not be started"});
            return;
        }
        // Tells the destructor that the easy handle must be detached first.
        _added = true;
    }

    ~CurlOperation() override {
        // The easy handle has to leave the multi handle before either is cleaned up. Detaching it
        // is also what cancels an unfinished transfer.
        if (_added) {
            curl_multi_remove_handle(_multi, _easy);
        }
        if (_easy != nullptr) {
            curl_easy_cleanup(_easy);
        }
        if (_multi != nullptr) {
            curl_multi_cleanup(_multi);
        }
    }

    CurlOperation(const CurlOperation&) = delete;
    CurlOperation& operator=(const CurlOperation&) = delete;

    bool IsDone() override {
        if (_done) {
            return true;
        }
        int running = 0;
        if (curl_multi_perform(_multi, &running) != CURLM_OK) {
            Finish({HttpResultKind::ConnectionError, 0, {}, {}, "the transfer failed"});
            return true;
        }
        int queued = 0;
        // The result code comes only with this message, which is why the running count is not
        // consulted. There is a single easy handle, so the first finish message is this
        // transfer's.
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                Complete(message->data.result);
                return true;
            }
        }
        return false;
    }

    void Wait() override {
        while (!IsDone()) {
            // Sleeps until there is socket activity or 100 ms have passed, so the loop does not
            // spin.
            curl_multi_poll(_multi, nullptr, 0, 100, nullptr);
        }
    }

    const HttpResponse& Response() const override {
        if (!_done) {
            throw std::logic_error("the HTTP response was read before the request was done");
        }
        return _response;
    }

private:
    // Called once per header line, which is not null-terminated. Returning anything but the full
    // byte count would abort the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& operation = *static_cast<CurlOperation*>(self);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // Each answer of a redirect chain or an interim 100 starts a fresh set of headers.
            operation._response.Headers.Clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            operation._response.Headers.Add(std::string(Trim(line.substr(0, colon))),
                                            std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& operation = *static_cast<CurlOperation*>(self);
        const std::size_t bytes = size * count;
        // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more fit but 3 fail.
        if (operation._response.Body.size() + bytes > operation._maxBody) {
            operation._bodyTooLarge = true;
            return 0; // makes the transfer fail with a write error
        }
        operation._response.Body.append(data, bytes);
        return bytes;
    }

    // Headers and any body received so far stay in the response on failure too, so callers must go
    // by Kind.
    void Complete(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        _response.StatusCode = status;
        if (code == CURLE_OK) {
            // Redirects have been followed by now, so a remaining 3xx such as 304 is reported as
            // an error status.
            if (status >= 200 && status < 300) {
                _response.Kind = HttpResultKind::Success;
            } else {
                _response.Kind = HttpResultKind::ProtocolError;
                _response.Error = fmt::format("HTTP status {}", status);
            }
        } else if (_bodyTooLarge) {
            _response.Kind = HttpResultKind::DataProcessingError;
            _response.Error = fmt::format("the response body is larger than {} bytes", _maxBody);
        } else {
            _response.Kind = KindOf(code);
            // The buffer was zeroed at the start, so it is empty unless libcurl wrote a detail.
            const std::string_view detail(_errorBuffer.data());
            _response.Error = detail.empty() ? std::string(curl_easy_strerror(code))
                                             : fmt::format("{}: {}", curl_easy_strerror(code), detail);
        }
        _done = true;
    }

    // Ends the operation where there is no transfer result to read; it replaces the whole
    // response, including headers already collected.
    void Finish(HttpResponse response) {
        _response = std::move(response);
        _done = true;
    }

    // As a member it is destroyed after the destructor body, so libcurl is still set up while the
    // handles are freed.
    CurlGlobal _global;
    CURL* _easy = nullptr;
    CURLM* _multi = nullptr;
    bool _added = false;
    bool _done = false;
    bool _bodyTooLarge = false;
    std::size_t _maxBody;
    std::array<char, CURL_ERROR_SIZE> _errorBuffer{};
    HttpResponse _response;
};

} // namespace

CurlHttpTransport::CurlHttpTransport() {
    // Holds a count of its own, so the set-up lasts between operations; each operation holds
    // another and may outlive the transport.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpTransport::~CurlHttpTransport() {
    curl_global_cleanup();
}

std::unique_ptr<IHttpOperation> CurlHttpTransport::Get(const HttpRequest& request) {
    if (const auto refusal = CheckUrl(request.Url)) {
        return std::make_unique<ReadyHttpOperation>(Refused(*refusal));
    }
    return std::make_unique<CurlOperation>(request);
}

} // namespace engine::io
