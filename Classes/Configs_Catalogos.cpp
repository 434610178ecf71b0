/*
 * Fills the world, character, boot and animation catalogues from constant tables, and works out
 * the points that pass a phase. The tables hold what is fixed; SetaSkins and SetaItens mix in the
 * player's unlocks and boot counts from the settings store, so their results are a snapshot that
 * goes stale when the store changes. Worlds are numbered from 0, while buttons, phases and
 * characters count from 1. SetaItens may also write to the store, when the chosen boot has run
 * out.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Configs.h"
#include "Fase.h"
#include "engine/log.h"

namespace {

constexpr int kMundos = 8;
constexpr int kBotoesPorMundo = Fase::kPorMundo;

// A null type makes SetaFases leave the button out of the world's map, so a normal phase is
// recognised by having no entry.
constexpr const char* kNormal = nullptr;
constexpr const char* kTutorial = Fase::kTextoTutorial;
constexpr const char* kEndless = Fase::kTextoEndless;

// One row for each world; its position in kTabelaMundos is its key in Ex_Fases.
struct Mundo {
    std::array<const char*, kBotoesPorMundo> tipos;  // buttons 1 to 8
    const char* premio;                              // character of the bonus phase, if any
};

// The last world holds only a tutorial; it keeps the count of worlds at eight.
constexpr std::array<Mundo, kMundos> kTabelaMundos = {{
    {{kTutorial, kNormal, kNormal, kNormal, kTutorial, kNormal, kEndless, kEndless}, "2"},
    {{kTutorial, kNormal, kNormal, kEndless, kTutorial, kNormal, kNormal, kEndless}, "3"},
    {{kTutorial, kNormal, kNormal, kEndless, kNormal, kNormal, kNormal, kEndless}, "4"},
    {{kNormal, kNormal, kNormal, kEndless, kNormal, kNormal, kNormal, kEndless}, "9"},
    {{kNormal, kNormal, kNormal, kEndless, kNormal, kNormal, kNormal, kEndless}, "10"},
    {{kNormal, kNormal, kNormal, kEndless, kNormal, kNormal, kNormal, kEndless}, "11"},
    {{kNormal, kNormal, kNormal, kEndless, kNormal, kNormal, kNormal, kEndless}, "12"},
    {{kTutorial, kNormal, kNormal, kNormal, kNormal, kNormal, kNormal, kNormal}, nullptr},
}};

// The order ties each code to its list in Substituicoes: moving a code here without moving the
// lists in every row would pair it with the wrong blocks.
constexpr std::array<const char*, 5> kCodigosAbstratos = {"T_50", "T_10", "T_20", "T_30", "T_01"};

// One substitution map of a world: mundo is the key in Ex_Fases, counted from 0, and mapa is the
// name the map gets inside that world. A world can have several rows with different names, as
// worlds 0 and 1 do.
struct Substituicoes {
    int mundo;
    const char* mapa;
    bool misturado;
    // One list per abstract code, in the order of kCodigosAbstratos; a code listed twice is
    // drawn twice as often.
    std::array<std::vector<const char*>, kCodigosAbstratos.size()> listas;
};

// The table is built on the first call and shared by later ones; its vectors allocate memory, so
// it cannot be a constexpr table like the others.
const std::vector<Substituicoes>& tabelaSubstituicoes() {
    static const std::vector<Substituicoes> tabela = {
        {0,
         "BLOCOS",
         true,
         {{{"T_51", "T_53"},
           {"T_13", "T_53"},
           {"T_22", "T_02", "T_03"},
           {"T_04"},
           {"T_02", "T_03"}}}},
        {0,
         "BLOCOS_2",
         true,
         {{{"T_51", "T_53"},
           {"T_13", "T_53"},
           {"T_22", "T_02", "T_03"},
           {"T_31", "T_04"},
           {"T_02", "T_03"}}}},
        {1,
         "BLOCOS",
         true,
         {{{"T_52", "T_53"},
           {"T_13", "T_11", "T_52"},
           {"T_22", "T_05"},
           {"T_31", "T_05"},
           {"T_05"}}}},
        {1,
         "BLOCOS_2",
         true,
         {{{"T_52", "T_53"},
           {"T_13", "T_11", "T_52"},
           {"T_22", "T_21", "T_05"},
           {"T_31", "T_05"},
           {"T_05"}}}},
        {2,
         "BLOCOS",
         true,
         {{{"T_51", "T_53", "T_52"},
           {"T_12", "T_13", "T_11"},
           {"T_22", "T_05"},
           {"T_31", "T_05"},
           {"T_04"}}}},
        {3,
         "BLOCOS",
         true,
         {{{"T_51", "T_53"},
           {"T_12", "T_13", "T_11"},
           {"T_22", "T_05"},
           {"T_31", "T_05"},
           {"T_04", "T_02", "T_03", "T_04"}}}},
        {4,
         "BLOCOS",
         true,
         {{{"T_52", "T_53"},
           {"T_12", "T_13", "T_11"},
           {"T_22", "T_05"},
           {"T_31", "T_05"},
           {"T_05", "T_04"}}}},
        {5,
         "BLOCOS",
         false,
         {{{"T_52", "T_53"}, {"T_12", "T_13"}, {"T_21", "T_05"}, {"T_31"}, {"T_05"}}}},
        {6,
         "BLOCOS",
         false,
         {{{"T_51", "T_53"},
           {"T_12", "T_13", "T_11"},
           {"T_22", "T_21"},
           {"T_31"},
           {"T_05", "T_04", "T_02", "T_03"}}}},
    };
    return tabela;
}

// The part names go into the catalogue as they stand. A custo of 0 does not mean unlocked:
// SetaSkins decides that from the store.
struct Personagem {
    const char* nome;
    const char* cabeca;
    const char* frente;
    const char* pe;  // both feet wear the same part
    const char* sexo;
    int custo;
};

constexpr const char* kMasculino = "MASCULINO";
constexpr const char* kFeminino = "FEMININO";
// Must agree with the constant of the same name in Configs.cpp: the character chosen by default
// there has to be the one that is unlocked here without a stored flag.
constexpr int kPersonagemInicial = 1;

// Keyed "1" to "16" in this order; the prize characters cost nothing, they are won.
constexpr std::array<Personagem, 16> kPersonagens = {{
    {"The Thief", "C_02", "F_00", "PE_00", kMasculino, 0},
    {"Lilly", "C_08", "F_09", "PE_05", kFeminino, 0},
    {"Officer James", "C_01", "F_01", "PE_01", kMasculino, 0},
    {"Maggie", "C_02", "F_10", "PE_03", kFeminino, 0},
    {"Mike", "C_04", "F_04", "PE_02", kMasculino, 800},
    {"Andie", "C_10", "F_11", "PE_07", kFeminino, 1000},
    {"Geoffrey", "C_05", "F_03", "PE_00", kMasculino, 1200},
    {"Suzy", "C_10", "F_12", "PE_06", kFeminino, 1400},
    {"Jackson", "C_03", "F_02", "PE_00", kMasculino, 0},
    {"Linda", "C_08", "F_13", "PE_04", kFeminino, 0},
    {"Ptolomeu", "C_06", "F_07", "PE_02", kMasculino, 0},
    {"Kate", "C_06", "F_14", "PE_04", kFeminino, 0},
    {"Leonidas", "C_07", "F_08", "PE_02", kMasculino, 1600},
    {"Sophie", "C_09", "F_15", "PE_05", kFeminino, 1800},
    {"Sergeant Garcia", "C_03", "F_05", "PE_01", kMasculino, 2000},
    {"Nicole", "C_10", "F_16", "PE_03", kFeminino, 2200},
}};

// The position in kBotas is the boot's number, used both as the key in Ex_Itens and in the stored
// quantity key, so reordering the rows would hand players different boots.
struct Bota {
    const char* nome;  // text keys, looked up when shown
    const char* efeito;
    const char* sprite;
    const char* ignorar;  // the hazard keyword it cancels
};

constexpr int kBotaNormal = 0;

constexpr std::array<Bota, 6> kBotas = {{
    {"ITEM_NORMAL_N", "ITEM_NORMAL_E", "PADRAO", ""},
    {"ITEM_LAVA_N", "ITEM_LAVA_E", "BOTA_CHAMA", "LAVA"},
    {"ITEM_VOAD_N", "ITEM_VOAD_E", "BOTA_VOADORA", "BURACO"},
    {"ITEM_GELO_N", "ITEM_GELO_E", "BOTA_GELO", "GELO"},
    {"ITEM_COLA_N", "ITEM_COLA_E", "BOTA_COLA", "COLA"},
    {"ITEM_REVE_N", "ITEM_REVE_E", "BOTA_REVERSE", "REVERSE"},
}};

struct Animacao {
    const char* sequencia;
    int quadrosPorSegundo;
};

constexpr std::array<Animacao, 11> kAnimacoes = {{
    {"Parado", 30},
    {"Pulando", 35},
    {"Nada", 24},
    {"Caindo", 24},
    {"Colado", 24},
    {"Start_1", 30},
    {"Start_2", 30},
    {"Start_3", 30},
    {"Start_4", 30},
    {"Intro_1", 20},
    {"Intro_2", 24},
}};

// Turns a row into a map from abstract code to its list of candidates: for world 0, "BLOCOS" maps
// "T_50" to "T_51" and "T_53". Repeated codes are kept, since they carry the weight of the draw.
engine::ValueMap mapaSubstituicoes(const Substituicoes& substituicoes) {
    engine::ValueMap mapa;
    for (size_t i = 0; i < kCodigosAbstratos.size(); ++i) {
        engine::ValueVector lista;
        for (const char* codigo : substituicoes.listas[i])
            lista.emplace_back(codigo);
        mapa[kCodigosAbstratos[i]] = std::move(lista);
    }
    // The key exists only when true; worlds 5 and 6 have no "MISTURADO" entry at all.
    if (substituicoes.misturado)
        mapa["MISTURADO"] = true;
    return mapa;
}

}  // namespace

// Works in two passes: the first creates every world, the second puts the substitution maps into
// them. World 0 ends with tutorials at "1" and "5", endless phases at "7" and "8", no entry for
// the other buttons, and the prize "1" = "SKIN" with "1_V" = "2".
void Configs::SetaFases() {
    Ex_Fases.clear();
    for (int mundo = 0; mundo < kMundos; ++mundo) {
        const Mundo& linha = kTabelaMundos[mundo];
        engine::ValueMap mapa;
        for (int botao = 1; botao <= kBotoesPorMundo; ++botao) {
            if (const char* tipo = linha.tipos[botao - 1])
                mapa[std::to_string(botao)] = tipo;
        }
        // A placeholder that the second pass replaces; the last world has no substitution row and
        // keeps it empty.
        mapa["BLOCOS"] = engine::ValueMap{};
        engine::ValueMap premios;
        if (linha.premio) {
            premios["1"] = "SKIN";
            premios["1_V"] = linha.premio;
        }
        // Set even when empty, so every world has a "PREMIOS" map.
        mapa["PREMIOS"] = std::move(premios);
        Ex_Fases[mundo] = std::move(mapa);
    }
    // Needs the worlds created above, because it writes inside their maps.
    for (const auto& substituicoes : tabelaSubstituicoes())
        Ex_Fases[substituicoes.mundo].asValueMap()[substituicoes.mapa] =
            mapaSubstituicoes(substituicoes);
}

// The requirement grows by 4.5 landings a phase and is rounded up: phase 1 gives 1.3 * 15 = 19.5,
// so 20, and phase 2 gives 1.6 * 15 = 24. A larger tutorial count replaces the computed value.
float Configs::getPontosPassarDeFase(int fase) {
    // Rounded to single precision at each step: phase 52 needs 249, where doubles give 250.
    const double fator = fase * 0.3 + 1.0;
    const float base = static_cast<float>(fator);
    float precisa = base * 15.0f;

    // Splits the global phase number for the lookup: phase 12 gives world 1 and button 4, hence
    // the key "4_TUTO".
    const int mundo = fase / kBotoesPorMundo;
    const int botao = fase - kBotoesPorMundo * mundo;
    int tutorial = 0;
    // With eight worlds of eight buttons, phases from 64 on skip the lookup and use the formula
    // alone. The same happens while Ex_Fases is still empty, so SetaFases should run first.
    if (fase < kBotoesPorMundo * static_cast<int>(Ex_Fases.size()))
        tutorial = engine::valueAt(Ex_Fases, mundo)[engine::format("%d_TUTO", botao)].asInt();
    else
        engine::log("Ultima fase, pontos: %d", tutorial);

    // A tutorial count can only raise the requirement: against 19.5, a count of 10 changes nothing
    // and 25 gives 25.
    if (tutorial > 0 && static_cast<float>(tutorial) > precisa)
        precisa = static_cast<float>(tutorial);
    return std::ceil(precisa);
}

// Rebuilds the whole catalogue, so it can be called again after any unlock or reset; references
// held into the old entries do not survive the clear.
void Configs::SetaSkins() {
    Ex_Skins.clear();
    for (size_t i = 0; i < kPersonagens.size(); ++i) {
        const Personagem& personagem = kPersonagens[i];
        const int chave = static_cast<int>(i) + 1;
        // The first character needs no stored flag, which is why the reset can delete all the
        // flags and still leave one playable.
        const bool liberado = chave == kPersonagemInicial || bd_getPersonagemLiberado(chave);
        Ex_Skins[std::to_string(chave)] = engine::ValueMap{
            {"NOME", personagem.nome}, {"CABECA", personagem.cabeca}, {"FRENTE", personagem.frente},
            {"PE_1", personagem.pe},   {"PE_2", personagem.pe},       {"SEXO", personagem.sexo},
            {"LIBERADO", liberado},    {"CUSTO", personagem.custo},
        };
    }
}

void Configs::SetaItens() {
    Ex_Itens.clear();
    for (size_t i = 0; i < kBotas.size(); ++i) {
        const Bota& bota = kBotas[i];
        const int indice = static_cast<int>(i);
        int quantidade = 1;
        // The plain footwear keeps its quantity of 1 without consulting the store.
        if (indice != kBotaNormal) {
            quantidade = bd_getBotaQuantidade(indice);
            // A negative count is corrected in the catalogue only; the stored value is left as it
            // is.
            if (quantidade < 0) {
                engine::log("ERRO: bota %d com quantidade %d, lida como 0", indice, quantidade);
                quantidade = 0;
            }
        }
        Ex_Itens[indice] = engine::ValueMap{
            {"NOME", bota.nome},       {"EFEITO", bota.efeito},    {"SPRITE", bota.sprite},
            {"IGNORAR", bota.ignorar}, {"QUANTIDADE", quantidade},
        };
    }

    // A chosen boot that has run out falls back to the plain footwear.
    const int escolhida = bd_getBotaEscolhida();
    // Runs after the loop because it reads the quantities just filled in. Both 0 and the -1 of a
    // player who never chose are skipped, so "never chosen" is not overwritten.
    if (escolhida > kBotaNormal) {
        const engine::Value& bota = engine::valueAt(Ex_Itens, escolhida);
        if (bota.isNull())
            engine::log("ERRO: bota escolhida %d nao existe", escolhida);
        if (bota["QUANTIDADE"].asInt() < 1)
            bd_setBotaEscolhida(kBotaNormal);
    }
}

// No clear is needed: the sequence names are fixed, so a second call writes the same entries
// again.
void Configs::SetaAnimacoes() {
    for (const auto& animacao : kAnimacoes)
        Ex_Animacoes[animacao.sequencia] = animacao.quadrosPorSegundo;
}
