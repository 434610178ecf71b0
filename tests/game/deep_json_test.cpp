// Every reader of JSON from outside, fed a document nested far deeper than any stack allows:
// each must say the text is not for it, or skip the part it cannot hold, and go on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "Configs.h"
#include "engine/file_settings_store.h"
#include "engine/http_client.h"
#include "engine/layout_reader.h"
#include "engine/timeline_animation.h"
#include "support/headless_app.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 100'000;

// Builds a well-formed object whose one member is 100,000 nested arrays, 200,006 characters in
// all. The brackets balance, so depth is the only ground for turning it down.
std::string deepDocument() {
    return "{\"a\":" + std::string(kLevels, '[') + std::string(kLevels, ']') + "}";
}

// Ignores the requested path and answers with the same text, so the timeline reader needs no file
// on disk.
class TextLoader : public engine::TimelineLoader {
  public:
    explicit TextLoader(std::string text) : _text(std::move(text)) {}
    std::optional<std::string> readText(const std::string&) override { return _text; }

  private:
    std::string _text;
};

class DeepJson : public testing_support::HeadlessTest {
  protected:
    // Hands text to the reply handler as the server's answer to the request just sent.
    void reply(const std::string& text) {
        // Exactly one request may be waiting, otherwise index 0 could answer a different one.
        ASSERT_EQ(http->pending().size(), 1u);
        http->respond(0, 200, text);
        stepFrames(2);
    }
    // Not owned: the installed services hold the client, and the pointer is good only while that
    // client stays installed.
    engine::FakeHttpClient* http = nullptr;
};

TEST_F(DeepJson, EveryReaderSurvivesAHundredThousandLevels) {
    auto fake = std::make_unique<engine::FakeHttpClient>();
    http = fake.get();
    engine::Services::setHttp(std::move(fake));
    // Saves question 12 as support entry 1. The poll reply below answers that id, and the post
    // reply counts on the entry being there.
    Configs::bd_setIDSuporte(12, "pergunta", "");

    struct Reader {
        const char* name;
        // Feeds it the text; true when it stored or built nothing from it.
        std::function<bool(const std::string&)> read;
    };
    // The order matters for the two replies: both work on the support entries in the same store,
    // and the last reader expects exactly two, question 12 and the newly posted 20.
    const Reader readers[] = {
        {"settings file",
         [](const std::string& text) {
             // mkdtemp writes the final name over the X characters, so it needs a modifiable
             // string. If no folder can be made the reader returns false, which fails the test
             // instead of passing it unread.
             std::string folder = (fs::temp_directory_path() / "deep-json-XXXXXX").string();
             if (::mkdtemp(folder.data()) == nullptr)
                 return false;
             const fs::path file = fs::path(folder) / "settings.json";
             std::ofstream(file, std::ios::binary) << text;
             const bool empty = engine::FileSettingsStore(file.string()).values().empty();
             fs::remove_all(folder);
             return empty;
         }},
        {"timeline",
         [](const std::string& text) {
             TextLoader loader(text);
             return engine::TimelineAsset::create("res/deep.gaf", nullptr, &loader) == nullptr;
         }},
        {"layout",
         [](const std::string& text) {
             const engine::LoaderRegistry loaders;
             return engine::LayoutReader(loaders).readText(text, "Builder/Tela_Deep.ccbi") ==
                    nullptr;
         }},
        {"poll reply",
         [this](const std::string& text) {
             Configs::suporte_Verifica();
             reply("{\"12\":{\"RESPOSTA\":" + text + "}}");
             return Configs::bd_getInfoSuporte(1)["RESPOSTA"].asString().empty() &&
                    !Configs::bd_getMensagemNova();
         }},
        {"post reply",
         [this](const std::string& text) {
             Configs::suporte_Postagem("pergunta longa", "");
             // Only the question text is too deep. The ID beside it must still be stored, so a
             // second entry appears with an empty question.
             reply("{\"ID\":20,\"PERGUNTA\":" + text + "}");
             return Configs::bd_getIDsGravadasSuporte().size() == 2 &&
                    Configs::bd_getInfoSuporte(2)["PERGUNTA"].asString().empty();
         }},
    };
    const std::string deep = deepDocument();
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        logs.clear();
        EXPECT_TRUE(reader.read(deep));
        // Refusing in silence is not enough: the reader must also leave a log line, and the log
        // was cleared so that an earlier reader's line cannot count.
        EXPECT_FALSE(logs.lines().empty());
    }
}

}  // namespace
