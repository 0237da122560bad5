/*
 * Checks the scripted transport that stands in for the network, and the names and header lookup of
 * responses. Answers are queued first and each Get() takes the next one, while every request is
 * recorded, answered from the script or not.
 */
#include "engine/io/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace engine::io {
namespace {

TEST(FakeHttpTransportTest, AnswersInScriptOrderAndRecordsRequests) {
    FakeHttpTransport transport;
    transport.EnqueueStatus(500);
    // The last argument makes the operation report "not done" twice before it finishes, which
    // imitates a slow answer without any real time passing.
    transport.EnqueueSuccess({{"Date", "Sun, 27 Dec 2026 15:04:05 GMT"}}, "body", 200, 2);

    std::unique_ptr<IHttpOperation> first = transport.Get({"https://time.example/"});
    ASSERT_TRUE(first->IsDone());
    EXPECT_EQ(first->Response().KindName(), "ProtocolError");
    EXPECT_EQ(first->Response().StatusCode, 500);

    std::unique_ptr<IHttpOperation> second = transport.Get({"https://time.example/again"});
    // Each call to IsDone() uses up one of the two polls, so the number of calls here matters: the
    // third is the first to return true.
    EXPECT_FALSE(second->IsDone());
    EXPECT_FALSE(second->IsDone());
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Response().Headers.Find("date"), "Sun, 27 Dec 2026 15:04:05 GMT");

    // The script is used up by now, and a further request fails like a lost connection instead of
    // throwing.
    std::unique_ptr<IHttpOperation> unscripted = transport.Get({"https://time.example/"});
    ASSERT_TRUE(unscripted->IsDone());
    EXPECT_EQ(unscripted->Response().Kind, HttpResultKind::ConnectionError);

    ASSERT_EQ(transport.Requests().size(), 3u);
    EXPECT_EQ(transport.Requests()[1].Url, "https://time.example/again");
    // No timeout was passed, so this is the request's default of ten seconds.
    EXPECT_EQ(transport.Requests()[1].TotalTimeout, std::chrono::milliseconds(10'000));
}

TEST(HttpResponseTest, KindNamesAndHeaderLookup) {
    EXPECT_EQ(HttpResultKindName(HttpResultKind::Success), "Success");
    EXPECT_EQ(HttpResultKindName(HttpResultKind::ConnectionError), "ConnectionError");
    EXPECT_EQ(HttpResultKindName(HttpResultKind::ProtocolError), "ProtocolError");
    EXPECT_EQ(HttpResultKindName(HttpResultKind::DataProcessingError), "DataProcessingError");
    // Both names are equal apart from case, so they count as the same header given twice.
    const HttpHeaders headers{{"Content-Type", "a"}, {"content-type", "b"}};
    EXPECT_EQ(headers.Find("CONTENT-TYPE"), "a") << "the first of repeated headers";
    // A name one letter short must not match; the whole name is compared.
    EXPECT_FALSE(headers.Contains("Content-Typ"));
}

} // namespace
} // namespace engine::io
