/*
 * Tests the support messages: questions posted to a server, polls for their answers, and what is
 * kept in the settings in between. The fixture installs a store that counts flushes and an HTTP
 * client that holds requests until the test answers them. A question waits in the store until a
 * reply gives it an integer id; it then becomes a numbered entry, and polls ask for that id until
 * an answer is stored. The tests follow this path through failures, restarts, long queues and
 * hostile or oversized replies.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Configs.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "support/headless_app.h"

using engine::FakeHttpClient;

namespace {

// Counts its flushes; starts with the values it is given.
class Guardados : public engine::MemorySettingsStore {
  public:
    explicit Guardados(std::map<std::string, Stored> valores = {}) { _values = std::move(valores); }
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

class Suporte : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        instala({});
    }
    // Installs a fresh store and client. The services own both; the raw pointers kept here are
    // valid until the next call, which replaces them.
    void instala(std::map<std::string, engine::MemorySettingsStore::Stored> valores) {
        auto store = std::make_unique<Guardados>(std::move(valores));
        guardados = store.get();
        engine::Services::setSettings(std::move(store));
        auto fake = std::make_unique<FakeHttpClient>();
        http = fake.get();
        engine::Services::setHttp(std::move(fake));
        // The address ends in a slash, yet the request URL checked below has a single one before
        // its path.
        Configs::setServidorSuporte("http://127.0.0.1:8080/");
    }
    // The game starts again on the settings stored so far.
    void reinicia() {
        // Copied before instala replaces the store that holds them. The global state is reset as
        // well, so only the settings survive, as in a real restart.
        auto valores = settings().values();
        engine::resetGlobalState(kSeed);
        instala(std::move(valores));
    }
    void TearDown() override {
        // Configs keeps the address beyond the fixture, so it is cleared for the tests that
        // follow.
        Configs::setServidorSuporte("");
        HeadlessTest::TearDown();
    }
    // Answers the only pending request and lets the reply arrive.
    void answer(long code, const std::string& body) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(http->pending().size(), 1u);
        http->respond(0, code, body);
        stepFrames(2);
    }
    FakeHttpClient* http = nullptr;
    Guardados* guardados = nullptr;
};

// Undoes form encoding: "a+b%26" becomes "a b&". A percent sign without two characters after it is
// copied as it stands. The two characters must begin with a hex digit, or std::stoi throws.
std::string decodeForm(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '+') {
            out += ' ';
        } else if (value[i] == '%' && i + 2 < value.size()) {
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own increment passes the percent sign.
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

TEST_F(Suporte, PollsAskOnlyForUnansweredEntriesInOrder) {
    Configs::suporte_Verifica();
    EXPECT_TRUE(http->pending().empty());
    EXPECT_TRUE(logs.contains("==== Não tenho pergunta nenhuma para verificar"));

    Configs::bd_setIDSuporte(12, "a", "");
    Configs::bd_setIDSuporte(15, "b", "ok");
    // A one-letter answer still counts as none, so 17 is asked for below, while "ok" settles 15.
    Configs::bd_setIDSuporte(17, "c", "x");
    // The key carries the entry's position in the list, not its id: 17 is the third entry.
    EXPECT_EQ(settings().getInt("SUPORTE_003", 0), 17);
    Configs::suporte_Verifica();
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].body, "ID=12;17;");
    EXPECT_EQ(http->pending()[0].tag, "VERIFICA");
    EXPECT_EQ(http->pending()[0].url, "http://127.0.0.1:8080/app-grox/suporte_insert.php");
}

TEST_F(Suporte, PollRepliesStoreAnswersAndRaiseTheFlag) {
    Configs::bd_setIDSuporte(12, "a", "");
    Configs::bd_setIDSuporte(17, "c", "");
    Configs::suporte_Verifica();
    // The reply is one text, up to its first NUL byte.
    const std::string depoisDoNul("\0{\"17\": {\"RESPOSTA\": \"late\"}}", 29);
    // Each member tries one rule: "12" comes twice and the later answer wins; "012" is no match
    // for 12, as ids are compared as text; 99 belongs to no entry; and the answer to 17 is a
    // number, not text, so 17 stays unanswered and is asked for again.
    answer(200, R"({"12": {"OUTRO": 1, "RESPOSTA": "Sim"}, "012": {"RESPOSTA": "nao"},)"
                R"( "99": {"RESPOSTA": "x"}, "17": {"RESPOSTA": 5}, "12": {"RESPOSTA": "Nao"}})" +
                    depoisDoNul);
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString(), "Nao");
    EXPECT_EQ(Configs::bd_getInfoSuporte(2)["RESPOSTA"].asString(), "");
    EXPECT_TRUE(Configs::bd_getMensagemNova());
    EXPECT_TRUE(logs.contains("ACHEI GRAVADO: 12"));
    EXPECT_FALSE(logs.contains("ACHEI GRAVADO: 012"));

    Configs::suporte_Verifica();
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].body, "ID=17;");
}

TEST_F(Suporte, ShortBrokenOrFailedRepliesStoreNothing) {
    Configs::bd_setIDSuporte(12, "a", "");
    struct Case {
        long code;
        std::string body;
        const char* logged;
    };
    // In turn: an error status, a body of 9 bytes that is too short to be parsed, JSON that breaks
    // off, and valid JSON that is an array where an object is expected.
    const Case cases[] = {
        {503, "", "*************** onHttpRequestCompleted ResponseCode: 503"},
        {200, "{ \"12\":1}", "Nenhuma resposta nova: tamanho da string: 9"},
        {200, "{\"12\": [1, ", "Json com erro!!!"},
        {200, "[\"12\", \"RESPOSTA\"]", "*************** HTTP Response -> [\"12\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        logs.clear();
        // The entry is still unanswered after each bad reply, so every pass sends a new poll.
        Configs::suporte_Verifica();
        answer(c.code, c.body);
        EXPECT_TRUE(logs.contains(c.logged));
        EXPECT_EQ(Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString(), "");
        EXPECT_FALSE(Configs::bd_getMensagemNova());
    }
    // Ten bytes are parsed.
    Configs::suporte_Verifica();
    answer(200, "{\"12\": {}}");
    EXPECT_TRUE(logs.contains("CHAVE: 12"));
}

TEST_F(Suporte, PostsCarryTheQuestionThePreviousIdAndTheGameCount) {
    Configs::bd_setQuantidadeJogadas();
    Configs::bd_setQuantidadeJogadas();
    const std::string pergunta = "Olá & até = 100% + mais?";
    Configs::suporte_Postagem(pergunta, "");
    ASSERT_EQ(http->pending().size(), 1u);
    const std::string body = http->pending()[0].body;
    EXPECT_EQ(http->pending()[0].tag, "POSTAGEM");
    const auto first = body.find("&ID_ANTERIOR=");
    ASSERT_NE(first, std::string::npos);
    // The question starts after the 9 characters of "PERGUNTA=". An ampersand inside it is
    // encoded, so the first "&ID_ANTERIOR=" found is the real separator.
    EXPECT_EQ(decodeForm(body.substr(9, first - 9)), pergunta);
    // With no entry stored yet the previous id is 0; the two calls at the top give the 2 games.
    EXPECT_EQ(body.substr(first), "&ID_ANTERIOR=0&DIVERSOS=VERSAO:1.11;JOGADAS:2;");
    EXPECT_EQ(Configs::bd_getIDsGravadasSuporte().size(), 0u) << "nothing stored before the reply";

    answer(200, R"({"ID": 20, "PERGUNTA": "Ola", "OUTRO": true})");
    const engine::ValueMap entrada = Configs::bd_getInfoSuporte(1);
    EXPECT_EQ(engine::valueAt(entrada, "ID").asInt(), 20);
    EXPECT_EQ(engine::valueAt(entrada, "PERGUNTA").asString(), "Ola");
    EXPECT_EQ(engine::valueAt(entrada, "RESPOSTA").asString(), "");

    Configs::suporte_Postagem("outra", "");
    EXPECT_NE(http->pending()[0].body.find("&ID_ANTERIOR=20&"), std::string::npos);
    // The id comes as text here, so the question does not become an entry and the count stays at
    // 1.
    answer(200, R"({"ID": "21", "PERGUNTA": "outra"})");
    EXPECT_EQ(Configs::bd_getIDsGravadasSuporte().size(), 1u) << "an id that is not an integer";
}

TEST_F(Suporte, TheResetForgetsEveryEntryAndTheFlag) {
    Configs::bd_setIDSuporte(12, "a", "");
    Configs::bd_setIDSuporte(15, "b", "ok");
    Configs::bd_atualizaResposta(1, "Sim");
    Configs::bd_clearDados(true);
    EXPECT_TRUE(Configs::bd_getIDsGravadasSuporte().empty());
    EXPECT_FALSE(Configs::bd_getMensagemNova());
    // The keys that belong to an entry go too, not just its id.
    EXPECT_FALSE(settings().hasKey("SUPORTE_001_P"));
}

// A question whose post fails stays stored and goes again at the next start, once; the polls
// of the same start only ask for answers.
TEST_F(Suporte, AFailedPostKeepsTheQuestionForTheNextStart) {
    struct Falha {
        const char* nome;
        void (*falha)(FakeHttpClient&);
    };
    // Three ways to fail: no reply, an error status, and a reply whose id is text. In each the
    // question must stay in the queue.
    const Falha falhas[] = {
        {"no network", [](FakeHttpClient& h) { h.fail(0, "Could not connect"); }},
        {"server error", [](FakeHttpClient& h) { h.respond(0, 500, "{}"); }},
        {"no integer id", [](FakeHttpClient& h) { h.respond(0, 200, R"({"ID": "7"})"); }},
    };
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        // The settings carry over from the previous pass, so each one starts by clearing them.
        Configs::bd_clearDados(true);
        Configs::bd_setIDSuporte(12, "antiga", "");
        Configs::suporte_Postagem("Minha pergunta importante", "");
        EXPECT_EQ(settings().getString("SUPORTE_PENDENTE_001", ""), "Minha pergunta importante");
        ASSERT_EQ(http->pending().size(), 1u);
        f.falha(*http);
        stepFrames(2);
        // Were the post still marked as under way, it would hold up the questions after it.
        EXPECT_FALSE(Configs::suporte_PostagemEmAndamento());
        ASSERT_EQ(Configs::bd_getPerguntasPendentes().size(), 1u);
        EXPECT_EQ(Configs::bd_getIDsGravadasSuporte().size(), 1u);
        Configs::suporte_Verifica();
        ASSERT_EQ(http->pending().size(), 1u);
        EXPECT_EQ(http->pending()[0].body, "ID=12;");
        // This reply is too short to be parsed; it only clears the pending request.
        answer(200, "{}");

        // The next start posts the kept question first, then asks for the unanswered entry.
        reinicia();
        Configs::suporte_Verifica();
        ASSERT_EQ(http->pending().size(), 2u);
        EXPECT_EQ(http->pending()[0].tag, "POSTAGEM");
        EXPECT_EQ(http->pending()[0].body,
                  "PERGUNTA=Minha+pergunta+importante&ID_ANTERIOR=12&DIVERSOS=VERSAO:1.11;"
                  "JOGADAS:0;");
        EXPECT_EQ(http->pending()[1].body, "ID=12;");
        // The later request is answered first: an answered request leaves the list, and index 0
        // still names the post.
        http->respond(1, 200, "{}");
        http->respond(0, 200, R"({"ID": 30, "PERGUNTA": "Minha pergunta importante"})");
        stepFrames(2);
        EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
        EXPECT_FALSE(settings().hasKey("SUPORTE_PENDENTE_001"));
        // The old question is entry 1, so the one just accepted becomes entry 2.
        EXPECT_EQ(Configs::bd_getInfoSuporte(2)["ID"].asInt(), 30);

        // Sent once: a later poll only asks for answers.
        Configs::suporte_Verifica();
        ASSERT_EQ(http->pending().size(), 1u);
        EXPECT_EQ(http->pending()[0].body, "ID=12;30;");
        http->respond(0, 200, "{}");
        stepFrames(2);
    }
}

// The player's next question sends the waiting queue on at once, oldest first.
TEST_F(Suporte, ANewQuestionSendsTheWaitingOnesOnOldestFirst) {
    Configs::suporte_Postagem("a question that failed", "");
    answer(500, "");
    Configs::suporte_Postagem("a question typed later", "");
    ASSERT_EQ(http->pending().size(), 1u);
    // A search from the end that may start no later than position 0 matches only at the very
    // beginning, so this tests for a prefix.
    EXPECT_EQ(http->pending()[0].body.rfind("PERGUNTA=a+question+that+failed&", 0), 0u);
    answer(200, R"({"ID": 40, "PERGUNTA": "a question that failed"})");
    // The reply itself sets the next question off, and that one names the id just received, 40, as
    // its previous id.
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].body.rfind("PERGUNTA=a+question+typed+later&ID_ANTERIOR=40&", 0),
              0u);
}

TEST_F(Suporte, OneQuestionTravelsAtATimeAndTheRestWaitTheirTurn) {
    Configs::suporte_Postagem("primeira pergunta", "");
    EXPECT_TRUE(Configs::suporte_PostagemEmAndamento());
    Configs::suporte_Postagem("segunda pergunta", "");
    Configs::suporte_Verifica();
    ASSERT_EQ(http->pending().size(), 1u) << "nothing more while the first travels";
    // Both stay stored: a question leaves the queue when its reply arrives with an id, not when it
    // is sent.
    EXPECT_EQ(Configs::bd_getPerguntasPendentes().size(), 2u);

    answer(200, R"({"ID": 40, "PERGUNTA": "primeira pergunta"})");
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].body.rfind("PERGUNTA=segunda+pergunta&ID_ANTERIOR=40&", 0), 0u);
    answer(200, R"({"ID": 41, "PERGUNTA": "segunda pergunta"})");
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
    EXPECT_EQ(Configs::bd_getIDsGravadasSuporte().size(), 2u);
}

TEST_F(Suporte, TheResetForgetsKeptQuestions) {
    Configs::suporte_Postagem("uma pergunta longa", "");
    http->fail(0, "offline");
    stepFrames(2);
    Configs::bd_clearDados(true);
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
    // Neither a post nor a poll goes out, since the queue and the entries are both empty.
    Configs::suporte_Verifica();
    EXPECT_TRUE(http->pending().empty());
}

// However many members a reply has, it is applied in one pass and saved with one flush.
TEST_F(Suporte, APollReplyIsAppliedWithOneFlush) {
    constexpr int kEntradas = 1000;
    constexpr int kMembros = 10000;
    // Entry n with id n, stored straight away: appending each would read the list each time.
    for (int id = 1; id <= kEntradas; ++id)
        settings().setInt(engine::format("SUPORTE_%03d", id), id);
    std::string resposta = "{";
    // The keys run from 1 to 1500 over and over, so a third of them match no entry. Entry 1000 is
    // named last by m = 9999, as 9999 % 1500 + 1 = 1000.
    for (int m = 0; m < kMembros; ++m)
        resposta += engine::format(R"("%d": {"RESPOSTA": "answer %d"},)", m % 1500 + 1, m);
    // The last member naming an entry gives its answer.
    resposta += R"("12": {"RESPOSTA": "the last word"}})";
    Configs::suporte_Verifica();
    // Read after the poll is sent, so the difference counts only the flushes the reply causes.
    const int antes = guardados->flushes;
    answer(200, resposta);
    EXPECT_EQ(guardados->flushes, antes + 1);
    EXPECT_EQ(Configs::bd_getInfoSuporte(12)["RESPOSTA"].asString(), "the last word");
    EXPECT_EQ(Configs::bd_getInfoSuporte(1000)["RESPOSTA"].asString(), "answer 9999");
    EXPECT_TRUE(logs.contains("ACHEI GRAVADO: 1000"));
    EXPECT_FALSE(logs.contains("ACHEI GRAVADO: 1001"));
    EXPECT_TRUE(Configs::bd_getMensagemNova());

    // Nothing to store, nothing to flush.
    Configs::bd_setIDSuporte(2000, "q", "");
    Configs::suporte_Verifica();
    // Entry 2000 is waiting, but the reply names 1999, which is not stored.
    answer(200, R"({"1999": {"RESPOSTA": "nobody's"}})");
    EXPECT_EQ(guardados->flushes, antes + 1);
}

// Each answer is cut to 4096 bytes, never inside a character, and all answers together take at
// most 256 KiB: the rest wait for room, asked for by the next polls.
TEST_F(Suporte, AnswersTakeBoundedRoomInTheStore) {
    constexpr size_t kCorte = 4096;
    // 256 KiB divided by 4096 bytes makes 64 answers. Two more entries are added to go past the
    // limit.
    constexpr int kCabem = 64;
    for (int id = 1; id <= kCabem + 2; ++id)
        Configs::bd_setIDSuporte(id, "q", "");
    // Three bytes a character: the 4096th byte falls inside one.
    std::string longa;
    // Ends at 8193 bytes, 2731 characters of three bytes each.
    while (longa.size() < 2 * kCorte)
        longa += "€";
    std::string resposta = "{";
    for (int id = 1; id <= kCabem + 2; ++id)
        resposta += engine::format(R"("%d": {"RESPOSTA": "%s"},)", id, longa.c_str());
    // Turns the comma after the last member into the closing brace.
    resposta.back() = '}';
    Configs::suporte_Verifica();
    answer(200, resposta);

    // 1365 whole characters make 4095 bytes; one more would pass 4096.
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString(), longa.substr(0, 4095));
    EXPECT_TRUE(logs.contains(engine::format(
        "support: the answer of 1 takes %zu bytes; kept the first 4095", longa.size())));
    // 64 answers of 4095 bytes leave 64 bytes: the next is cut to them, the last waits.
    EXPECT_EQ(Configs::bd_getInfoSuporte(kCabem)["RESPOSTA"].asString(), longa.substr(0, 4095));
    // 64 * 4095 = 262080 leaves 64 bytes of 262144, room for 21 characters or 63 bytes. The single
    // byte then left holds no character, so 66 gets nothing.
    EXPECT_EQ(Configs::bd_getInfoSuporte(kCabem + 1)["RESPOSTA"].asString(), longa.substr(0, 63));
    EXPECT_EQ(Configs::bd_getInfoSuporte(kCabem + 2)["RESPOSTA"].asString(), "");
    EXPECT_TRUE(
        logs.contains("support: the answers take 262143 bytes already; the answer of 66 waits"));
    Configs::suporte_Verifica();
    ASSERT_EQ(http->pending().size(), 1u);
    // Entry 65 counts as answered although its text was cut; only 66 is asked for again.
    EXPECT_EQ(http->pending()[0].body, "ID=66;");
}

// What the server sends is stored as clean text and logged as one bounded line, whatever bytes
// it holds.
TEST_F(Suporte, TheServersTextsAreStoredCleanAndLoggedEscaped) {
    // As JSON carries them: bytes that are not UTF-8 as they are, control characters escaped.
    const std::string sujo = "ok\xff then \\u001b[2J\\r\\nnext line\xc3";
    // Each broken byte becomes U+FFFD, the escape character and the carriage return are dropped,
    // and the newline stays.
    const std::string limpo = "ok\xEF\xBF\xBD then [2J\nnext line\xEF\xBF\xBD";
    Configs::suporte_Postagem("a question with a reply", "");
    answer(200, R"({"ID": 20, "PERGUNTA": ")" + sujo + R"(", "RESPOSTA": ")" + sujo + "\"}");
    // The stored question is the text of the reply, not the one that was posted, so it needs the
    // same cleaning.
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["PERGUNTA"].asString(), limpo);
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString(), limpo);

    Configs::bd_setIDSuporte(21, "q", "");
    Configs::suporte_Verifica();
    // The key holds a newline that could start a log line of its own, and the 100000 spaces make
    // the reply far longer than a log line may be.
    answer(200, "{\"21\": {\"RESPOSTA\": \"" + sujo +
                    "\"}, \"\\n[forged] 1\": " + std::string(100000, ' ') + "{}}");
    EXPECT_EQ(Configs::bd_getInfoSuporte(2)["RESPOSTA"].asString(), limpo);
    // The log shows the newline as a backslash and an n.
    EXPECT_TRUE(logs.contains("CHAVE: \\n[forged] 1"));
    for (const std::string& linha : logs.lines()) {
        SCOPED_TRACE(linha.substr(0, 80));
        EXPECT_EQ(linha.find_first_of("\n\r\x1b"), std::string::npos);
        EXPECT_LT(linha.size(), 1200u);
    }
}
