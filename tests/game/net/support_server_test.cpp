// The support questions and answers through the real HTTP client against a stand-in server that
// records every request and answers as the test tells it, well or badly, on a settings file.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "Configs.h"
#include "Telas/Tela_Comentario.h"
#include "engine/file_settings_store.h"
#include "engine/net/curl_http_client.h"
#include "engine/services.h"
#include "engine/text_field.h"
#include "support/screen_test.h"
#include "support/support_server.h"

namespace {

using testing_support::SupportServer;

// Short enough that the slow reply below runs past it.
constexpr engine::CurlHttpClient::Timeouts kTimeouts{2'000, 1'500};
constexpr auto kReplyLimit = std::chrono::seconds(15);
constexpr float kWidth = 480;
constexpr int kSlideFrames = 30;
// Replies wait until the test lets them go, however long its frames take; the client waits
// with them.
constexpr engine::CurlHttpClient::Timeouts kPatientTimeouts{10'000, 60'000};
constexpr const char* kHeldServer = R"({"mode": "held", "first_id": 50})";
constexpr const char* kIgnoredReply =
    "support: a reply to a request sent before the reset, ignored";

// A folder of the test's own for the settings file.
class Pasta {
  public:
    Pasta() {
        char modelo[] = "/tmp/hexhop-support-settings-XXXXXX";
        if (::mkdtemp(modelo))
            _caminho = modelo;
    }
    ~Pasta() {
        std::error_code ignorado;
        std::filesystem::remove_all(_caminho, ignorado);
    }
    std::string file(const std::string& nome) const { return (_caminho / nome).string(); }

  private:
    std::filesystem::path _caminho;
};

class SupportOverHttp : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (!server.ok())
            GTEST_SKIP() << "no python3 or no loopback socket for the stand-in server";
        useServer();
    }
    void TearDown() override {
        Configs::setServidorSuporte("");
        ScreenTest::TearDown();
    }
    void useServer() {
        engine::Services::setSettings(
            std::make_unique<engine::FileSettingsStore>(folder.file("settings.json")));
        engine::Services::setHttp(std::make_unique<engine::CurlHttpClient>(kTimeouts));
        Configs::setServidorSuporte(server.address());
    }
    // For replies the test holds back: the client waits as long as the test does.
    void usePatientClient() {
        engine::Services::setHttp(std::make_unique<engine::CurlHttpClient>(kPatientTimeouts));
    }
    // The game starts again on the settings file as it was last saved.
    void restart() {
        engine::resetGlobalState(kSeed);
        useServer();
        logs.clear();
    }
    // The settings file as it is on the disk.
    rapidjson::Document savedSettings() const {
        rapidjson::Document saved;
        std::ifstream file(folder.file("settings.json"));
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        saved.Parse(text.c_str());
        EXPECT_FALSE(saved.HasParseError());
        return saved;
    }

    // Steps frames until this many replies (good or bad) have reached the support code.
    void waitForReplies(size_t count) {
        waitUntil([&] { return replies() >= count; });
        ASSERT_GE(replies(), count);
    }
    template <typename Done>
    void waitUntil(Done done) {
        const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
        while (!done() && std::chrono::steady_clock::now() < limit) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    size_t replies() const {
        size_t count = 0;
        for (const auto& line : logs.lines()) {
            count += line.find("onHttpRequestCompleted ResponseCode") != std::string::npos ||
                     line.find("HTTP Response ->") != std::string::npos;
        }
        return count;
    }
    std::vector<SupportServer::Request> posts() const {
        std::vector<SupportServer::Request> found;
        for (const auto& request : server.requests()) {
            if (request.kind == "post")
                found.push_back(request);
        }
        return found;
    }

    Pasta folder;
    SupportServer server;
};

// The form body exactly as the server receives it: a lenient decoder on the server's side
// would let an encoder that stopped encoding "&" or the bytes past ASCII go unnoticed.
TEST_F(SupportOverHttp, EveryByteOfAQuestionArrivesEncodedAsAFormValue) {
    std::string everyByte, everyByteEncoded;
    for (int byte = 0x01; byte <= 0xff; ++byte) {
        const char c = static_cast<char>(byte);
        everyByte += c;
        if (std::string_view("-._*").find(c) != std::string_view::npos ||
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z'))
            everyByteEncoded += c;
        else if (c == ' ')
            everyByteEncoded += '+';
        else
            everyByteEncoded += engine::format("%%%02X", byte);
    }
    const struct {
        std::string pergunta;
        std::string enviada;
    } casos[] = {
        {"fish & chips", "fish+%26+chips"},    {"a=b+c", "a%3Db%2Bc"},
        {"100% sure", "100%25+sure"},          {"  two  spaces ", "++two++spaces+"},
        {"Ótimo jogo!", "%C3%93timo+jogo%21"}, {"keep-these_.*", "keep-these_.*"},
        {everyByte, everyByteEncoded},
    };
    Configs::bd_setQuantidadeJogadas();
    server.configure(R"({"first_id": 20})");
    int anterior = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.enviada);
        const size_t antes = posts().size();
        Configs::suporte_Postagem(caso.pergunta, "");
        waitForReplies(antes + 1);
        ASSERT_EQ(posts().size(), antes + 1);
        EXPECT_EQ(posts().back().body, "PERGUNTA=" + caso.enviada +
                                           "&ID_ANTERIOR=" + std::to_string(anterior) +
                                           "&DIVERSOS=VERSAO:1.11;JOGADAS:1;");
        anterior = anterior == 0 ? 20 : anterior + 1;
    }
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["ID"].asInt(), 20);
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());

    // The developer answers the first; the next poll fetches it.
    server.configure(R"({"answers": {"20": "Thanks, fixed!"}})");
    Configs::suporte_Verifica();
    waitForReplies(std::size(casos) + 1);
    EXPECT_EQ(server.requests().back().body, "ID=20;21;22;23;24;25;26;");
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

// A server that stores each question and then fails its reply collects one copy per start of
// the game (and one per question the player sends), not one per poll.
TEST_F(SupportOverHttp, AServerThatStoresAndFailsGetsAKeptQuestionOncePerStart) {
    constexpr int kStarts = 5;
    server.configure(R"({"mode": "stored_then_500"})");
    Configs::suporte_Postagem("please help me with level 3", "");
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE(start);
        if (start > 1) {
            restart();
            // The start-up's poll.
            Configs::suporte_Verifica();
        }
        waitForReplies(1);
        // The menu's poll, a return to the menu and the message screen's: none of them sends
        // the kept question on again.
        for (int poll = 0; poll < 3; ++poll)
            Configs::suporte_Verifica();
        EXPECT_FALSE(Configs::suporte_PostagemEmAndamento());
        EXPECT_EQ(posts().size(), static_cast<size_t>(start));
        ASSERT_EQ(Configs::bd_getPerguntasPendentes().size(), 1u) << "still kept";
    }
    std::printf("posts of one question over %d starts: %zu\n", kStarts, posts().size());

    // Acknowledged at last: it leaves the queue, and later starts post nothing.
    server.configure("{}");
    restart();
    Configs::suporte_Verifica();
    waitForReplies(1);
    const int id = Configs::bd_getInfoSuporte(1)["ID"].asInt();
    EXPECT_NE(id, 0);
    EXPECT_EQ(Configs::bd_getInfoSuporte(1)["PERGUNTA"].asString(), "please help me with level 3");
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
    restart();
    Configs::suporte_Verifica();
    waitForReplies(1);
    EXPECT_EQ(posts().size(), kStarts + 1u);
    EXPECT_EQ(server.requests().back().body, "ID=" + std::to_string(id) + ";");
}

// A player who sends a question while a kept one still travels sees the thanks panel, and the
// new question is on the disk before its turn comes.
TEST_F(SupportOverHttp, SendWhileAKeptQuestionTravelsKeepsTheNewOneAndPostsItInTurn) {
    constexpr const char* kGuardada = "the question kept from an earlier start";
    constexpr const char* kNova = "and a second one, typed while the first travels";
    usePatientClient();
    engine::Services::settings().setString("SUPORTE_PENDENTE_001", kGuardada);
    Configs::bd_setFlush();
    server.configure(kHeldServer);
    setDesignWidth(kWidth);

    auto* tela = dynamic_cast<Tela_Comentario*>(openScreen(Tela_Comentario::tabela()));
    ASSERT_TRUE(tela);
    EXPECT_TRUE(Configs::suporte_PostagemEmAndamento()) << "the opening poll posts the kept one";
    stepFrames(kSlideFrames);
    tapMember("onNewClicked");
    stepFrames(kSlideFrames);
    auto* campo =
        dynamic_cast<engine::TextField*>(findByTags(tela, {100, 88})->getChildren().front());
    ASSERT_TRUE(campo);
    campo->setString(kNova);
    tapMember("onEnviarClicked");
    stepFrames(kSlideFrames);
    ASSERT_TRUE(Configs::suporte_PostagemEmAndamento()) << "the first is still on its way";
    EXPECT_EQ(tela->getChildByTag(200)->getPosition(), (engine::Vec2{kWidth / 2, 480}))
        << "the thanks panel shows";
    const rapidjson::Document saved = savedSettings();
    ASSERT_TRUE(saved.HasMember("SUPORTE_PENDENTE_002"));
    EXPECT_STREQ(saved["SUPORTE_PENDENTE_002"].GetString(), kNova);

    server.configure(R"({"first_id": 50})");
    waitForReplies(2);
    const auto sent = posts();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].fields.at("PERGUNTA"), kGuardada);
    EXPECT_EQ(sent[1].fields.at("PERGUNTA"), kNova);
    EXPECT_EQ(sent[1].fields.at("ID_ANTERIOR"), "50");
    EXPECT_EQ(Configs::bd_getInfoSuporte(2)["PERGUNTA"].asString(), kNova);
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
}

// The reset ends what was in flight: the late acknowledgement of a deleted question and the
// late answer to a deleted entry change nothing in the fresh settings.
TEST_F(SupportOverHttp, RepliesToRequestsSentBeforeTheResetChangeNothingAfterIt) {
    usePatientClient();
    Configs::bd_setIDSuporte(12, "an entry the reset deletes", "");
    Configs::bd_setFlush();
    server.configure(R"({"mode": "held", "answers": {"12": "too late"}})");
    Configs::suporte_Postagem("a question the reset deletes", "");
    Configs::suporte_Verifica();
    stepFrames(2);
    Configs::bd_clearDados(true);
    EXPECT_FALSE(Configs::suporte_PostagemEmAndamento());
    server.configure(R"({"answers": {"12": "too late"}})");

    // The post's reply and the poll's.
    const auto ignoradas = [&] {
        return std::count(logs.lines().begin(), logs.lines().end(), kIgnoredReply);
    };
    waitUntil([&] { return ignoradas() >= 2; });
    stepFrames(2);
    EXPECT_EQ(ignoradas(), 2);
    EXPECT_TRUE(Configs::bd_getIDsGravadasSuporte().empty());
    EXPECT_TRUE(Configs::bd_getPerguntasPendentes().empty());
    EXPECT_FALSE(Configs::bd_getMensagemNova());
    EXPECT_FALSE(savedSettings().HasMember("SUPORTE_001"));

    // A question sent after the reset goes out at once and is kept as the first entry.
    server.configure("{}");
    Configs::suporte_Postagem("the first question after the reset", "");
    waitForReplies(1);
    const engine::ValueVector entradas = Configs::bd_getIDsGravadasSuporte();
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0]["PERGUNTA"].asString(), "the first question after the reset");
}

// Answers of a megabyte each are cut before they are stored: the settings file stays small and
// the next game's stars are saved.
TEST_F(SupportOverHttp, TwentyAnswersOfAMegabyteLeaveTheStarsSaved) {
    constexpr int kEntradas = 20;
    for (int id = 1; id <= kEntradas; ++id)
        Configs::bd_setIDSuporte(id, "question " + std::to_string(id), "");
    Configs::bd_setFlush();
    // Just under what the client takes in one reply.
    server.configure(R"({"mode": "fat", "fat_bytes": 1000000})");
    for (int poll = 1; poll <= kEntradas; ++poll) {
        Configs::suporte_Verifica();
        waitForReplies(static_cast<size_t>(poll));
    }
    EXPECT_TRUE(
        logs.contains("support: the answer of 20 takes 1000000 bytes; kept the first 4096"));
    const auto tamanho = std::filesystem::file_size(folder.file("settings.json"));
    std::printf("settings file after %d answers of 1,000,000 bytes: %ju bytes\n", kEntradas,
                static_cast<uintmax_t>(tamanho));
    EXPECT_LT(tamanho, 200'000u);

    Configs::bd_setEstrelas(120);
    EXPECT_TRUE(engine::Services::settings().flush());
    restart();
    EXPECT_EQ(Configs::bd_getEstrelas(), 120);
    EXPECT_EQ(Configs::bd_getInfoSuporte(kEntradas)["RESPOSTA"].asString(), std::string(4096, 'y'));
}

}  // namespace
