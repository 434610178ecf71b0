#include "engine/http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

class Http : public testing_support::HeadlessTest {
  protected:
    // The callback writes into the fixture through a plain pointer, so it must not run after the
    // test has ended.
    HttpCallback keep() {
        return [this](const HttpResponse& response) { replies.push_back(response); };
    }
    std::vector<HttpResponse> replies;
};

TEST(HttpUrl, OnlyWebAddressesWithAHostPass) {
    const struct {
        const char* url;
        bool web;
    } cases[] = {
        {"http://example.org/app-grox/suporte_insert.php", true},
        {"https://example.org", true},
        {"HTTPS://example.org/x?y=1", true},
        {"http://127.0.0.1:8080/x", true},
        {"ftp://example.org/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"httpx://example.org", false},
        {"http:/example.org", false},
        {"http://", false},
        {"http:///path", false},
        {"http://?q=1", false},
        {"https://#top", false},
        {"http://example.org/a b", false},
        {"http://example.org/\nx", false},
        {"-http://example.org", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWebUrl(c.url), c.web) << c.url;
}

TEST_F(Http, TheFakeHoldsRequestsUntilAnsweredAndRepliesComeInALaterFrame) {
    runEmptyScene();
    FakeHttpClient fake;
    // The length is passed because the body holds a zero byte: 6 characters, the zero and "x" make
    // 8, where a plain C string would stop at 6.
    fake.post("http://host/a", std::string("ID=12;\0x", 8), "VERIFICA", keep());
    fake.post("http://host/b", "PERGUNTA=oi", "POSTAGEM", keep());

    const auto pending = fake.pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].url, "http://host/a");
    EXPECT_EQ(pending[0].body, std::string("ID=12;\0x", 8));
    EXPECT_EQ(pending[1].tag, "POSTAGEM");

    // Answered out of order; a request sent between frames counts as sent in the next one.
    fake.respond(1, 200, "{\"ID\":20}");
    stepFrames(1);
    EXPECT_TRUE(replies.empty());
    stepFrames(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].tag, "POSTAGEM");
    EXPECT_EQ(replies[0].code, 200);
    EXPECT_EQ(replies[0].body, "{\"ID\":20}");

    // Answering a request removes it from the queue, so the first one is still index 0. One frame
    // is enough now, since it was sent frames ago.
    fake.fail(0, "timed out");
    stepFrames(1);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[1].tag, "VERIFICA");
    EXPECT_NE(replies[1].code, 200);
    EXPECT_TRUE(replies[1].body.empty());
    EXPECT_TRUE(fake.pending().empty());

    // Sent and answered by a key handler, which runs before the frame's main-thread work: the
    // reply still waits for the next frame.
    auto* listener = KeyListener::create();
    listener->onKeyReleased = [&](int) {
        fake.post("http://host/c", "", "VERIFICA", keep());
        fake.respond(0, 200, "{}");
    };
    director().getEventDispatcher().addListenerWithFixedPriority(listener, 1);
    pressBack();
    EXPECT_EQ(replies.size(), 2u);
    stepFrames(1);
    EXPECT_EQ(replies.size(), 3u);

    fake.respond(5, 200, "");
    EXPECT_TRUE(logs.contains("FakeHttpClient: no pending request 5"));
}

TEST_F(Http, RepliesOfAClientThatIsGoneAreDropped) {
    runEmptyScene();
    auto fake = std::make_unique<FakeHttpClient>();
    fake->post("http://host/a", "", "VERIFICA", keep());
    fake->respond(0, 200, "{}");
    // The answer is already waiting when the client goes, and three frames are more than a
    // delivery takes.
    fake.reset();
    stepFrames(3);
    EXPECT_TRUE(replies.empty());
}

TEST_F(Http, WithoutAClientInstalledEveryRequestFailsAndIsLogged) {
    runEmptyScene();
    Services::http().post("https://host/app-grox/suporte_insert.php", "ID=1;", "VERIFICA", keep());
    EXPECT_TRUE(logs.contains("HTTP: offline, request VERIFICA to https://host/"));
    // Even an immediate failure keeps the timing of a real reply: nothing in the first frame, the
    // callback in the second.
    stepFrames(1);
    EXPECT_TRUE(replies.empty());
    stepFrames(1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_NE(replies[0].code, 200);
    EXPECT_TRUE(replies[0].body.empty());
    EXPECT_EQ(replies[0].tag, "VERIFICA");
}

}  // namespace
