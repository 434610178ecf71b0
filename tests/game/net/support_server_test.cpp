// The support questions and answers through the real HTTP client against a stand-in server that
// records every request and answers as the test tells it, well or badly.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Configs.h"
#include "engine/net/curl_http_client.h"
#include "engine/services.h"
#include "support/headless_app.h"
#include "support/support_server.h"

namespace {

using testing_support::SupportServer;

// Short enough that the slow reply below runs past it.
constexpr engine::CurlHttpClient::Timeouts kTimeouts{2'000, 1'500};
// Well above the client's timeouts, so a request that times out is still counted as a reply before
// the waiting gives up.
constexpr auto kReplyLimit = std::chrono::seconds(15);

// Runs the support code against a server owned by the fixture, one for each test. SetUp installs
// the real client and the server's address, and the tests then alternate between a call to
// Configs, waiting for the replies, and a look at both the stored data and the requests received.
class SupportOverHttp : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A skip here keeps the test body from running, but TearDown still runs.
        if (!server.ok())
            GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
        engine::Services::setHttp(std::make_unique<engine::CurlHttpClient>(kTimeouts));
        Configs::setServidorSuporte(server.address());
    }
    void TearDown() override {
        // The address is static state in Configs and would otherwise carry over into the next
        // test.
        Configs::setServidorSuporte("");
        HeadlessTest::TearDown();
    }

    // Steps frames until this many replies (good or bad) have reached the support code.
    void waitForReplies(size_t count) {
        // Measured in real time, because the server answers in real time however fast the frames
        // are stepped.
        const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
        while (replies() < count && std::chrono::steady_clock::now() < limit) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(replies(), count);
    }
    // Counts log lines with either marker, a line with both just once. The count grows until the
    // logs are cleared, so tests wait for 1, then 2, then 3.
    size_t replies() const {
        size_t count = 0;
        for (const auto& line : logs.lines()) {
            count += line.find("onHttpRequestCompleted ResponseCode") != std::string::npos ||
                     line.find("HTTP Response ->") != std::string::npos;
        }
        return count;
    }
    // Leaves out the polls, which reach the same server.
    std::vector<SupportServer::Request> posts() const {
        std::vector<SupportServer::Request> found;
        for (const auto& request : server.requests()) {
            if (request.kind == "post")
                found.push_back(request);
        }
        return found;
    }

    SupportServer server;
};

TEST_F(SupportOverHttp, EveryByteOfAQuestionArrivesAndTheServersIdIsKept) {
    // 255 bytes, all but zero. Among them are &, =, + and %, which have a meaning in a form body
    // and must be escaped, and bytes that are not valid UTF-8.
    std::string question;
    for (int byte = 0x01; byte <= 0xff; ++byte)
        question += static_cast<char>(byte);
    Configs::bd_setQuantidadeJogadas();
    server.configure(R"({"first_id": 20})");

    Configs::suporte_Postagem(question, "");
    waitForReplies(1);
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0].fields.at("PERGUNTA"), question);
    // With no earlier entry the previous id is 0; the second question below sends the 20 it got
    // from the first.
    EXPECT_EQ(posts()[0].fields.at("ID_ANTERIOR"), "0");
    EXPECT_EQ(posts()[0].fields.at("DIVERSOS"), "VERSAO:1.11;JOGADAS:1;");
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["ID"].asInt(), 20);
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());

    Configs::suporte_Postagem("a second question", "");
    waitForReplies(2);
    ASSERT_EQ(posts().size(), 2u);
    // The raw body pins the encoding: spaces become plus signs, while the colons and semicolons of
    // DIVERSOS go as they are.
    EXPECT_EQ(posts()[1].body,
              "PERGUNTA=a+second+question&ID_ANTERIOR=20&DIVERSOS=VERSAO:1.11;JOGADAS:1;");

    // The developer answers the first; the next poll fetches it.
    server.configure(R"({"answers": {"20": "Thanks, fixed!"}})");
    Configs::suporte_Verifica();
    waitForReplies(3);
    // The server numbered the second question one after the first, and the poll asks for both,
    // each id followed by a semicolon.
    EXPECT_EQ(server.requests().back().body, "ID=20;21;");
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString(), "Thanks, fixed!");
    EXPECT_TRUE(Configs::bd_getMensagemNova());
}

// However the server answers, what is stored stays as it was and the kept question waits.
TEST_F(SupportOverHttp, BadRepliesLeaveTheStoredEntriesAsTheyWere) {
    const char* modes[] = {"500",          "short", "not_json", "array", "wrong_types",
                           "repeated_ids", "slow",  "closed",   "huge"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        // The modes share one test, so the store is emptied and entry 12 put back without an
        // answer before each of them.
        Configs::bd_clearDados(true);
        Configs::bd_setIDSuporte(12, "an old question", "");
        Configs::bd_setFlush();
        // Gives for instance {"mode": "slow", "slow_seconds": 3}; three seconds is longer than
        // either client timeout.
        server.configure(std::string(R"({"mode": ")") + mode + R"(", "slow_seconds": 3})");
        // Without this the replies of the previous mode would already satisfy the wait for two
        // below.
        logs.clear();

        // One post of the new question and one poll for entry 12.
        Configs::suporte_Postagem("is anyone there?", "");
        Configs::suporte_Verifica();
        waitForReplies(2);
        stepFrames(2);

        const engine::ValueVector entries = Configs::bd_getIDsGravadasSuporte();
        // Only entry 12 is stored; the question that failed is in the pending list instead.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]["RESPOSTA"].asString(), "");
        EXPECT_FALSE(Configs::bd_getMensagemNova());
        ASSERT_EQ(Configs::bd_getPerguntasPendentes().size(), 1u);
        // A failed post must also stop counting as under way.
        EXPECT_FALSE(Configs::suporte_PostagemEmAndamento());
    }
}

TEST_F(SupportOverHttp, AQuestionThatFailedGoesAgainWithTheNextPollOnce) {
    server.configure(R"({"mode": "500"})");
    Configs::suporte_Postagem("please help me with level 3", "");
    waitForReplies(1);
    ASSERT_EQ(Configs::bd_getPerguntasPendentes().size(), 1u);

    server.configure(R"({"first_id": 7})");
    Configs::suporte_Verifica();
    waitForReplies(2);
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["ID"].asInt(), 7);
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["PERGUNTA"].asString(), "please help me with level 3");
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());

    // The pending list is empty by now, so this call must not post the question a third time.
    Configs::suporte_Verifica();
    waitForReplies(3);
    const auto sent = posts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].mode, "500");
    EXPECT_EQ(sent[1].mode, "ok");
    EXPECT_EQ(server.requests().back().kind, "poll");
}

}  // namespace
