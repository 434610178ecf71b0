/*
 * Keeps the player's progress and options in the engine's settings store and wipes them on a
 * reset. The bd_ accessors build a key, then read or write it through the typed Padrao wrappers,
 * and a missing key reads as the default given by the getter. Plain setters leave their writes
 * waiting for bd_setFlush. Scores and support entries are numbered from 1 without gaps, so scans
 * stop at the first zero. The reset takes its counts from Ex_Skins and Ex_Itens, so both
 * catalogues must be filled before it runs.
 */
#include "Configs.h"

#include "ChavesSuporte.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/log.h"
#include "engine/services.h"

namespace {

// These strings are the save format: under a renamed key, values already stored would no longer be
// found and the defaults would come back.
constexpr const char* kJogadas = "JOGADAS";
constexpr const char* kEstrelas = "ESTRELAS";
constexpr const char* kSkinEscolhido = "SKIN_ESCOLHIDO";
constexpr const char* kSkinLiberada = "SKIN_%d_LIBERADA";
constexpr const char* kBotaEscolhida = "BOTA_ESCOLHIDA";
constexpr const char* kBotaQuantidade = "BOTA_%d_QUANTIDADE";
constexpr const char* kFasePontos = "FASE_PONTOS";
constexpr const char* kFxLigado = "FX_LIGADO";
constexpr const char* kBgmLigado = "BGM_LIGADO";
constexpr const char* kMontanhaDerruba = "MONTANHA_DERRUBA";
constexpr const char* kIdioma = "IDIOMA";
constexpr const char* kVersaoInfo = "VERSAO";
constexpr const char* kTutorial = "TUTORIAL";

constexpr int kPersonagemInicial = 1;
// Differs from 0, which is the plain footwear, so a player who has not chosen yet can be told from
// one who chose no special boot.
constexpr int kBotaNuncaEscolhida = -1;
// Any negative number makes SetaIdioma ask the device for its language.
constexpr int kIdiomaDoAparelho = -1;

// The hook lives in a function-local static, so it is built on first use and can be registered at
// any point, even during static initialisation.
std::function<void()>& aposZerarDados() {
    static std::function<void()> gancho;
    return gancho;
}

// Phase 7 gives "FASE_PONTOS_007"; the zero padding is part of the stored key.
std::string chaveFase(int fase) {
    return engine::format("%s_%03d", kFasePontos, fase);
}

// Flushes after each key, unlike the plain setters, so every deletion is handed to storage before
// the next one starts.
void apaga(const std::string& chave) {
    engine::Services::settings().deleteKey(chave);
    Configs::bd_setFlush();
    engine::log("APAGANDO: %s", chave.c_str());
}

}  // namespace

// The sum is made in long long because int overflow is undefined; INT_MAX plus 1 therefore stays
// at INT_MAX.
int Configs::somaLimitada(int valor, int delta) {
    const long long soma = static_cast<long long>(valor) + delta;
    return static_cast<int>(std::clamp<long long>(soma, INT_MIN, INT_MAX));
}

void Configs::setBoolPadrao(const std::string& chave, bool valor) {
    engine::Services::settings().setBool(chave, valor);
}

bool Configs::getBoolPadrao(const std::string& chave, bool padrao) {
    return engine::Services::settings().getBool(chave, padrao);
}

void Configs::setIntegerPadrao(const std::string& chave, int valor) {
    engine::Services::settings().setInt(chave, valor);
}

int Configs::getIntegerPadrao(const std::string& chave, int padrao) {
    return engine::Services::settings().getInt(chave, padrao);
}

void Configs::setFloatPadrao(const std::string& chave, float valor) {
    engine::Services::settings().setFloat(chave, valor);
}

float Configs::getFloatPadrao(const std::string& chave, float padrao) {
    return engine::Services::settings().getFloat(chave, padrao);
}

void Configs::setStringPadrao(const std::string& chave, const std::string& valor) {
    engine::Services::settings().setString(chave, valor);
}

std::string Configs::getStringPadrao(const std::string& chave, const std::string& padrao) {
    return engine::Services::settings().getString(chave, padrao);
}

void Configs::bd_setFlush() {
    engine::Services::settings().flush();
}

int Configs::bd_getQuantidadeJogadas() {
    return getIntegerPadrao(kJogadas, 0);
}

// Takes no value: it adds one game to the stored count.
void Configs::bd_setQuantidadeJogadas() {
    setIntegerPadrao(kJogadas, somaLimitada(bd_getQuantidadeJogadas(), 1));
}

int Configs::bd_getEstrelas() {
    return getIntegerPadrao(kEstrelas, 0);
}

// Takes a change, not a new total: with 50 stars stored, a delta of -20 stores 30.
void Configs::bd_setEstrelas(int delta) {
    setIntegerPadrao(kEstrelas, somaLimitada(bd_getEstrelas(), delta));
}

int Configs::bd_getPersonagemEscolhido() {
    return getIntegerPadrao(kSkinEscolhido, kPersonagemInicial);
}

void Configs::bd_setPersonagemEscolhido(int personagem) {
    setIntegerPadrao(kSkinEscolhido, personagem);
}

bool Configs::bd_getPersonagemLiberado(int personagem) {
    return getBoolPadrao(engine::format(kSkinLiberada, personagem), false);
}

// Unlocking is one-way here; only the reset locks again. Ex_Skins is rebuilt at once so that its
// "LIBERADO" entries agree with the store.
void Configs::bd_setPersonagemLiberado(int personagem) {
    setBoolPadrao(engine::format(kSkinLiberada, personagem), true);
    SetaSkins();
}

int Configs::bd_getBotaEscolhida() {
    return getIntegerPadrao(kBotaEscolhida, kBotaNuncaEscolhida);
}

void Configs::bd_setBotaEscolhida(int bota) {
    setIntegerPadrao(kBotaEscolhida, bota);
}

int Configs::bd_getBotaQuantidade(int bota) {
    return getIntegerPadrao(engine::format(kBotaQuantidade, bota), 0);
}

void Configs::bd_setBotaQuantidade(int bota, int quantidade) {
    setIntegerPadrao(engine::format(kBotaQuantidade, bota), quantidade);
}

int Configs::bd_getPontosFase(int fase) {
    return getIntegerPadrao(chaveFase(fase), 0);
}

// Keeps the best score only: with 30 stored, 25 or 30 changes nothing and 31 is written. As a
// missing score reads 0, a result of 0 is never written, and 0 keeps meaning "never scored" for
// the scans.
void Configs::bd_setPontosFase(int fase, int pontos) {
    if (bd_getPontosFase(fase) >= pontos)
        return;
    engine::log("Atualizando pontos");
    setIntegerPadrao(chaveFase(fase), pontos);
}

bool Configs::bd_getFxLigado() {
    return getBoolPadrao(kFxLigado, true);
}

void Configs::bd_setFxLigado(bool ligado) {
    setBoolPadrao(kFxLigado, ligado);
}

bool Configs::bd_getBgmLigado() {
    return getBoolPadrao(kBgmLigado, true);
}

void Configs::bd_setBgmLigado(bool ligado) {
    setBoolPadrao(kBgmLigado, ligado);
}

bool Configs::bd_getMontanhaDerruba() {
    return getBoolPadrao(kMontanhaDerruba, true);
}

void Configs::bd_setMontanhaDerruba(bool derruba) {
    setBoolPadrao(kMontanhaDerruba, derruba);
}

int Configs::bd_getIdioma() {
    return getIntegerPadrao(kIdioma, kIdiomaDoAparelho);
}

void Configs::bd_setIdioma(int idioma) {
    setIntegerPadrao(kIdioma, idioma);
}

// Asking has a side effect: the answer true also records the current version, so call it only when
// the screen will really open.
bool Configs::bd_ExibeInfo() {
    if (getFloatPadrao(kVersaoInfo, 0.0f) == kVersao)
        return false;
    setFloatPadrao(kVersaoInfo, kVersao);
    return true;
}

// A scored phase that was not passed does not stop the scan. With scores 25, 10, 40 and then 0,
// phases 1 and 3 pass (20 and 29 needed), phase 2 does not (24 needed), and the result is 3. With
// no scores it is 0.
int Configs::bd_getUltimaFaseGanha() {
    int ultima = 0;
    for (int fase = 1;; ++fase) {
        const float precisa = getPontosPassarDeFase(fase);
        const int pontos = bd_getPontosFase(fase);
        if (static_cast<float>(pontos) >= precisa)
            ultima = fase;
        if (pontos == 0)
            break;
    }
    return ultima;
}

// The parameter is unnamed and has no effect. The order matters: stored keys go first, then the
// catalogues are brought in line, and the hook runs last so that it sees the finished reset.
void Configs::bd_clearDados(bool) {
    static constexpr std::array kOpcoesEProgresso = {
        kJogadas,   kSkinEscolhido,   ChavesSuporte::kMensagemNova,
        kTutorial,  kMontanhaDerruba, kFxLigado,
        kBgmLigado, kEstrelas,        kBotaEscolhida,
    };
    auto& settings = engine::Services::settings();
    for (const char* chave : kOpcoesEProgresso)
        settings.deleteKey(chave);
    bd_setFlush();

    // Scores form an unbroken run from phase 1, so the first phase never scored ends them.
    for (int fase = 1;; ++fase) {
        // Read before the deletion; afterwards it would be 0 and the loop would end at phase 1.
        const int pontos = bd_getPontosFase(fase);
        apaga(chaveFase(fase));
        if (pontos == 0)
            break;
    }

    for (int entrada = 1;; ++entrada) {
        const std::string chave = ChavesSuporte::entrada(entrada);
        // The id is also read before its key goes, for the same reason. The first entry without an
        // id still has its three keys deleted before the loop ends.
        const int id = getIntegerPadrao(chave, 0);
        const std::array chaves = {chave, chave + "_P", chave + "_R"};
        for (const auto& apagar : chaves)
            settings.deleteKey(apagar);
        bd_setFlush();
        for (const auto& apagada : chaves)
            engine::log("APAGANDO: %s", apagada.c_str());
        if (id == 0)
            break;
    }
    // Pending questions have no id to test, so the presence of the key marks the end of the run.
    for (int pendente = 1; settings.hasKey(ChavesSuporte::pendente(pendente)); ++pendente) {
        settings.deleteKey(ChavesSuporte::pendente(pendente));
        settings.deleteKey(ChavesSuporte::pendente(pendente, "_D"));
    }
    bd_setFlush();
    // A question on its way now must not come back as an entry of the fresh settings.
    suporte_EsqueceEnvios();

    const int personagens = static_cast<int>(Ex_Skins.size());
    for (int personagem = 1; personagem <= personagens; ++personagem)
        apaga(engine::format(kSkinLiberada, personagem));

    // Boot 0 is the plain footwear and is always held once.
    const int botas = static_cast<int>(Ex_Itens.size());
    for (int bota = 0; bota < botas; ++bota) {
        apaga(engine::format(kBotaQuantidade, bota));
        auto item = Ex_Itens.find(bota);
        // The count in memory is zeroed along with the stored one, since Ex_Itens is not rebuilt
        // here.
        if (bota >= 1 && item != Ex_Itens.end())
            item->second.asValueMap()["QUANTIDADE"] = 0;
    }

    SetaSkins();

    // An empty std::function would throw when called, hence the test.
    if (aposZerarDados())
        aposZerarDados()();
}

void Configs::setAposZerarDados(std::function<void()> gancho) {
    aposZerarDados() = std::move(gancho);
}

std::string Configs::replaceString(std::string& texto, const std::string& padrao,
                                   const std::string& substituto) {
    // An empty pattern is found at position 0, so the substitute would be inserted at the front.
    const auto onde = texto.find(padrao);
    if (onde != std::string::npos)
        texto.replace(onde, padrao.size(), substituto);
    return texto;
}
