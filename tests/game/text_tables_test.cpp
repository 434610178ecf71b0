/*
 * Holds the three language tables to the same keys, placeholders, layout and wording. The tests
 * share no table: each calls the builder functions again, and most loop over kIdiomas, whose rows
 * carry what differs between languages. Short captions are compared whole, while long texts are
 * cut into lines by linhasDe so that a detail can be checked by its position. English serves as
 * the reference for the key list and for the values that must not vary.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Contato.h"
#include "ENGLISH.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"

namespace {

// One row per language: how to build its table, and the expected values that differ. The credits
// count includes empty lines, so three headed blocks with one name each, three separators and a
// last heading over two names make 3 * 2 + 3 + 3 = 12.
struct Idioma {
    const char* nome;
    engine::ValueMap (*monta)();
    const char* imagem;
    std::size_t linhasCreditos;
    const char* assuntoTradutor;
};

// Portuguese credits carry an extra section for the voices.
const Idioma kIdiomas[] = {
    {"English", &ENGLISH::get_idioma, "btn_ingles0000", 12, "BRIV Translator"},
    {"Portuguese", &PORTUGUESE::get_idioma, "btn_portugues0000", 16, "BRIV Tradutor"},
    {"Spanish", &SPANISH::get_idioma, "btn_espanhol0000", 12, "BRIV Traductor"},
};

// Keeps the map's own iteration order, and comparing two results is sensitive to that order as
// well as to the names.
std::vector<std::string> chavesDe(const engine::ValueMap& tabela) {
    std::vector<std::string> chaves;
    for (const auto& [chave, valor] : tabela) {
        chaves.push_back(chave);
    }
    return chaves;
}

std::vector<std::string> linhasDe(const std::string& texto) {
    // Starting with one empty line keeps back() valid from the first character. An empty text
    // therefore gives one line, "a\n\nb" gives "a", "", "b", and a trailing newline adds an empty
    // last line.
    std::vector<std::string> linhas(1);
    for (char c : texto) {
        if (c == '\n') {
            linhas.emplace_back();
        } else {
            linhas.back() += c;
        }
    }
    return linhas;
}

std::size_t contaPorCento(const std::string& texto) {
    std::size_t total = 0;
    for (char c : texto) {
        total += c == '%' ? 1 : 0;
    }
    return total;
}

TEST(TextTables, SameHundredKeysAndEveryValueANonEmptyString) {
    const std::vector<std::string> chavesInglesas = chavesDe(ENGLISH::get_idioma());
    // Pins the size of the reference list itself; without it, a key dropped from all three tables
    // at once would go unnoticed.
    ASSERT_EQ(chavesInglesas.size(), 100u);
    for (const Idioma& idioma : kIdiomas) {
        SCOPED_TRACE(idioma.nome);
        const engine::ValueMap tabela = idioma.monta();
        EXPECT_EQ(chavesDe(tabela), chavesInglesas);
        for (const auto& [chave, valor] : tabela) {
            EXPECT_EQ(valor.getType(), engine::Value::Type::String) << chave;
            EXPECT_FALSE(valor.asString().empty()) << chave;
        }
    }
}

// The level notice swaps the placeholder by plain replacement, so a stray '%' anywhere would
// either show up raw or be taken for the number's place.
TEST(TextTables, OnlyThePointNoticesCarryOnePlaceholder) {
    for (const Idioma& idioma : kIdiomas) {
        SCOPED_TRACE(idioma.nome);
        // The loop keeps the returned table alive until it ends, because the temporary is itself
        // the range.
        for (const auto& [chave, valor] : idioma.monta()) {
            const std::string texto = valor.asString();
            const bool temMarcador = chave == "AVISO_PONTOS_1" || chave == "AVISO_PONTOS_2";
            // The count and the search below work together: "%s" passes the count but fails the
            // search, while "100% of %d" contains the marker but counts two.
            EXPECT_EQ(contaPorCento(texto), temMarcador ? 1u : 0u) << chave;
            if (temMarcador) {
                EXPECT_NE(texto.find("%d"), std::string::npos) << chave;
            }
        }
    }
}

TEST(TextTables, EnglishCaptionsTitleWordsAndFlagFrames) {
    struct Caso {
        const char* chave;
        const char* texto;
    };
    const Caso casos[] = {
        {"IDIOMA", "English"},
        {"VOTO_LBL", "Did you like this game? Would you give it a 5-star rating?"},
        {"OVER_TEXTO_AREIA", "Ops, quicksand..."},
        {"AVISO_PONTOS_1", "You need to go down %d steps to win."},
        {"AVISO_PONTOS_2", "Get as many points as possible. Get off at least %d steps."},
        {"ITENS_GANHOU", "Congratulations, you won a item:"},
        {"CREDITOS_TITULO", "Créditos"},
    };
    const engine::ValueMap ingles = ENGLISH::get_idioma();
    for (const Caso& caso : casos) {
        EXPECT_EQ(engine::valueAt(ingles, caso.chave).asString(), caso.texto) << caso.chave;
    }

    for (const Idioma& idioma : kIdiomas) {
        SCOPED_TRACE(idioma.nome);
        const engine::ValueMap tabela = idioma.monta();
        EXPECT_EQ(engine::valueAt(tabela, "IMAGEM").asString(), idioma.imagem);
        // These entries must equal the English ones in every language, so translating one of them
        // fails here.
        for (const char* chave : {"INICIAL_A", "INICIAL_B", "INICIAL_C"}) {
            EXPECT_EQ(engine::valueAt(tabela, chave), engine::valueAt(ingles, chave)) << chave;
        }
    }
}

TEST(TextTables, EnglishLongTextsJoinTheirLines) {
    const engine::ValueMap ingles = ENGLISH::get_idioma();
    // Neighbouring literals merge before any + is applied; the std::string around the contact
    // constant makes the rest a string concatenation.
    EXPECT_EQ(engine::valueAt(ingles, "IDIOMA_TEXTO").asString(),
              "Want to be a contributor and help me to put your language in the game? You can "
              "have your name on the credits and show it to all your friends!\n\nSend an email "
              "to:\n" +
                  std::string(Contato::EMAIL) +
                  "\nWith the subject:\nBRIV Translator\nLet's talk about it!");
    EXPECT_EQ(engine::valueAt(ingles, "CREDITOS_TEXTO").asString(),
              "Original Game Designed By:\n" + std::string(Contato::SITE) +
                  "\n\nProgrammed By:\nHavlor Mondrav\n\nEnglish Translation:\nSabeth "
                  "Ornal\n\nTesting By\nLusk Mondrav\nSabeth Ornal");
}

TEST(TextTables, LongTextsCarryTheContactDetailsInEveryLanguage) {
    for (const Idioma& idioma : kIdiomas) {
        SCOPED_TRACE(idioma.nome);
        const engine::ValueMap tabela = idioma.monta();

        const auto tradutor = linhasDe(engine::valueAt(tabela, "IDIOMA_TEXTO").asString());
        // Stops the test before the fixed indexes below could run past the end. The seven lines
        // are the invitation, a blank, the address heading, the address, the subject heading, the
        // subject and the closing.
        ASSERT_EQ(tradutor.size(), 7u);
        EXPECT_EQ(tradutor[1], "");
        EXPECT_EQ(tradutor[3], Contato::EMAIL);
        EXPECT_EQ(tradutor[5], idioma.assuntoTradutor);

        const auto creditos = linhasDe(engine::valueAt(tabela, "CREDITOS_TEXTO").asString());
        ASSERT_EQ(creditos.size(), idioma.linhasCreditos);
        EXPECT_EQ(creditos[1], Contato::SITE);
        EXPECT_EQ(creditos.back(), "Sabeth Ornal");

        // Six paragraphs, each followed by an empty line but the last.
        const auto info = linhasDe(engine::valueAt(tabela, "INFO_TEXTO").asString());
        // Six paragraphs and five blanks: text sits at the even indexes 0 to 10, blanks at the odd
        // ones 1 to 9.
        ASSERT_EQ(info.size(), 11u);
        for (std::size_t i = 0; i < info.size(); ++i) {
            EXPECT_EQ(info[i].empty(), i % 2 == 1) << "line " << i;
        }
        for (std::size_t ponto = 1; ponto <= 4; ++ponto) {
            // Searching backwards from position 0 can only match at the start, so a result of 0
            // means the line begins with "1 - " and so on. Point 1 is at index 4 and point 4 at
            // index 10, the last line.
            EXPECT_EQ(info[2 + 2 * ponto].rfind(std::to_string(ponto) + " - ", 0), 0u);
        }
        // Index 8 is point 3, the one that must mention the address.
        EXPECT_NE(info[8].find(Contato::EMAIL), std::string::npos);
    }
}

// A few captions players see, as a native speaker of each language reads them: the phase is a
// "fase" in both, and boot names and credit headings follow the others' style.
TEST(TextTables, PortugueseAndSpanishCaptionsReadNaturally) {
    // Each row names its own builder because the cases mix two languages.
    struct Caso {
        engine::ValueMap (*monta)();
        const char* chave;
        const char* texto;
    };
    const Caso casos[] = {
        {&PORTUGUESE::get_idioma, "AVISO_TUTORIAL_1",
         "Jogue o tutorial para aprender o básico desta fase."},
        {&PORTUGUESE::get_idioma, "ITEM_NORMAL_N", "Calçado Normal"},
        {&PORTUGUESE::get_idioma, "VOTO_MENSAGEM",
         "Escreva uma mensagem e me conte qual é o problema. Vou responder o mais rápido "
         "possível!"},
        {&SPANISH::get_idioma, "OVER_TEXTO_LAVA", "¡Te achicharraste! ¡¡¡Jajaja!!!"},
        {&SPANISH::get_idioma, "AVISO_BONUS_1", "¡Juega esta fase e intenta encontrar tu regalo!"},
        {&SPANISH::get_idioma, "DICA_A", "Mantén presionados los botones para saber qué hacen."},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(engine::valueAt(caso.monta(), caso.chave).asString(), caso.texto) << caso.chave;
    }

    const std::pair<engine::ValueMap (*)(), const char*> titulosTestes[] = {
        {&PORTUGUESE::get_idioma, "Testado por:"},
        {&SPANISH::get_idioma, "Probado por:"},
    };
    for (const auto& [monta, titulo] : titulosTestes) {
        const auto creditos = linhasDe(engine::valueAt(monta(), "CREDITOS_TEXTO").asString());
        // The credits end with this heading and two names, so it is third from the end: index 13
        // of the 16 Portuguese lines.
        EXPECT_EQ(creditos[creditos.size() - 3], titulo);
    }
}

}  // namespace
