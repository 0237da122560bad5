/*
 * Sends real requests through the curl transport to a scripted server on this machine and checks
 * how each outcome is reported. A test queues the server's answer first, then starts a request
 * with Get(), which returns an operation to poll or wait on. The response may be read only once
 * the operation is done. The server also counts requests, which shows when the transport repeated
 * one or sent none.
 */
#include "engine/io/CurlHttpTransport.h"

#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace engine::io {
namespace {

using tests::support::LocalHttpServer;
using tests::support::ScriptedHttpResponse;

// Gives each test its own server and transport, so queued answers and request counts start empty.
class CurlHttpTransportTest : public ::testing::Test {
protected:
    // Runs one request to its end and blocks meanwhile. The response is returned by value because
    // the operation that holds it is destroyed on return.
    HttpResponse Fetch(const std::string& url,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
        // One duration serves for both timeouts, so a short value limits the request whichever of
        // them runs out first.
        HttpRequest request{url, timeout, timeout};
        std::unique_ptr<IHttpOperation> operation = _transport.Get(request);
        operation->Wait();
        EXPECT_TRUE(operation->IsDone());
        return operation->Response();
    }

    // Members are destroyed in reverse order, so the transport goes first and the server outlives
    // it.
    LocalHttpServer _server;
    CurlHttpTransport _transport;
};

TEST_F(CurlHttpTransportTest, SuccessCarriesStatusHeadersAndBody) {
    // The header value has a space on both sides; the lookup below expects them trimmed, and
    // header names to match in any case.
    _server.Enqueue({200, "OK", {{"Date", "Sun, 27 Dec 2026 15:04:05 GMT"}, {"X-Two", " spaced "}}, "hello"});
    const HttpResponse response = Fetch(_server.Url("/time"));
    EXPECT_EQ(response.Kind, HttpResultKind::Success);
    EXPECT_EQ(response.KindName(), "Success");
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Body, "hello");
    EXPECT_EQ(response.Headers.Find("date"), "Sun, 27 Dec 2026 15:04:05 GMT");
    EXPECT_EQ(response.Headers.Find("DATE"), "Sun, 27 Dec 2026 15:04:05 GMT");
    EXPECT_EQ(response.Headers.Find("x-two"), "spaced");
    EXPECT_TRUE(response.Error.empty());
    EXPECT_EQ(_server.RequestLines(), std::vector<std::string>{"GET /time HTTP/1.1"});
}

TEST_F(CurlHttpTransportTest, FailuresAreClassified) {
    // Sets a server script against the expected kind, status and message. A status of 0 means that
    // no answer arrived, while the oversized body keeps its 200 because the status came before the
    // failure.
    const struct {
        const char* Name;
        ScriptedHttpResponse Script;
        HttpResultKind Kind;
        long Status;
        // Part of the message, not all of it. Leaving out the first letter, as in "imeout",
        // accepts both a capital and a small one.
        const char* Error;
    } cases[] = {
        {"server error",
         {500, "Internal Server Error", {{"Date", "x"}}},
         HttpResultKind::ProtocolError,
         500,
         "HTTP status 500"},
        {"not found", {404, "Not Found"}, HttpResultKind::ProtocolError, 404, "HTTP status 404"},
        {"dropped", {.DropConnection = true}, HttpResultKind::ConnectionError, 0, ""},
        {"too slow",
         {.Delay = std::chrono::milliseconds(3000)},
         HttpResultKind::ConnectionError,
         0,
         "imeout"},
        {"too large",
         {.Body = std::string(2 << 20, 'x')},
         HttpResultKind::DataProcessingError,
         200,
         "larger than"},
        {"redirect to plain http",
         {302, "Found", {{"Location", "http://127.0.0.1:1/elsewhere"}}},
         HttpResultKind::ProtocolError,
         302,
         ""},
    };
    // The server's count runs on through all cases, so the expected number rises by one with each.
    std::size_t requests = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        _server.Enqueue(c.Script);
        // The limit of 300 ms is far below the slow script's 3000 ms, so that case has to time
        // out.
        const HttpResponse response = Fetch(_server.Url("/"), std::chrono::milliseconds(300));
        EXPECT_EQ(response.KindName(), HttpResultKindName(c.Kind)) << response.Error;
        EXPECT_EQ(response.StatusCode, c.Status);
        EXPECT_FALSE(response.Error.empty());
        EXPECT_NE(response.Error.find(c.Error), std::string::npos) << response.Error;
        EXPECT_EQ(_server.RequestCount(), ++requests) << "one request each, no retries or redirects";
    }
}

TEST_F(CurlHttpTransportTest, RefusesUrlsThatAreNotHttpsOrLoopbackHttp) {
    // Plain http is accepted for the loopback host alone. The third address merely begins like it:
    // its host is a longer name, so comparing the start of the text would not be enough.
    for (const char* url : {"http://example.com/", "http://10.0.0.1/", "http://127.0.0.1.example.com/",
                            "ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1/time", "not a url", ""}) {
        std::unique_ptr<IHttpOperation> operation = _transport.Get({url});
        // A refused address is finished as soon as Get() returns, with no waiting, and the request
        // count of zero below shows that nothing reached the server.
        ASSERT_TRUE(operation->IsDone()) << url;
        EXPECT_EQ(operation->Response().Kind, HttpResultKind::ProtocolError) << url;
        EXPECT_FALSE(operation->Response().Error.empty());
    }
    EXPECT_EQ(_server.RequestCount(), 0u);
    // The counterpart to the refusals: plain http to localhost is let through.
    _server.Enqueue({});
    EXPECT_EQ(Fetch("http://localhost:" + std::to_string(_server.Port()) + "/").Kind,
              HttpResultKind::Success);
}

TEST_F(CurlHttpTransportTest, HttpsNeverFallsBackToPlainText) {
    // The server speaks plain http, so the secure handshake cannot succeed. A plain answer is
    // queued, and a fallback to http would therefore show up as a success.
    _server.Enqueue({});
    const HttpResponse response = Fetch("https://127.0.0.1:" + std::to_string(_server.Port()) + "/");
    EXPECT_EQ(response.Kind, HttpResultKind::ConnectionError) << response.Error;
}

TEST_F(CurlHttpTransportTest, PollingDoesNotWaitForTheServer) {
    // The delay of 500 ms keeps the operation unfinished while the next two lines look at it.
    _server.Enqueue({.Body = "late", .Delay = std::chrono::milliseconds(500)});
    std::unique_ptr<IHttpOperation> operation = _transport.Get({_server.Url("/")});
    EXPECT_FALSE(operation->IsDone());
    // Reading the response too early is a caller's error and throws instead of giving an empty
    // answer.
    EXPECT_THROW(operation->Response(), std::logic_error);
    operation->Wait();
    EXPECT_EQ(operation->Response().Body, "late");

    // An operation dropped while under way cancels cleanly.
    _server.Enqueue({.Delay = std::chrono::milliseconds(5000)});
    std::unique_ptr<IHttpOperation> abandoned = _transport.Get({_server.Url("/")});
    // Makes sure that the request is still running, so that the reset below really drops it
    // halfway.
    EXPECT_FALSE(abandoned->IsDone());
    abandoned.reset();
}

} // namespace
} // namespace engine::io
