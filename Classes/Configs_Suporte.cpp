#include <cctype>
#include <utility>

#include "ChavesSuporte.h"
#include "Configs.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/services.h"

namespace {

constexpr const char* kCaminho = "/app-grox/suporte_insert.php";
constexpr const char* kServidorPadrao = "https://suporte.example.com";
constexpr const char* kTagVerifica = "VERIFICA";
constexpr const char* kTagPostagem = "POSTAGEM";
// Answers shorter than this are still waited for.
constexpr size_t kRespostaMinima = 2;
// A poll reply this short holds no answers.
constexpr size_t kRespostaVazia = 9;

std::string& servidor() {
    static std::string endereco = kServidorPadrao;
    return endereco;
}

// Form encoding: letters, digits and "-._*" stay, a space is "+", every other byte is %XX.
std::string codificaFormulario(const std::string& texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida;
    for (unsigned char c : texto) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            saida += static_cast<char>(c);
        } else if (c == ' ') {
            saida += '+';
        } else {
            saida += '%';
            saida += kHex[c >> 4];
            saida += kHex[c & 0xf];
        }
    }
    return saida;
}

// The body as the one text the server sent; anything after a NUL is not part of it.
std::string textoDaResposta(const engine::HttpResponse& resposta) {
    return std::string(resposta.body.c_str());
}

bool respostaAceita(const engine::HttpResponse& resposta, std::string& texto) {
    if (resposta.code != 200) {
        engine::log("*************** onHttpRequestCompleted ResponseCode: %ld", resposta.code);
        return false;
    }
    texto = textoDaResposta(resposta);
    engine::log("*************** HTTP Response -> %s", texto.c_str());
    return true;
}

// False, after its log line, when the reply's text is not JSON.
bool leJson(const std::string& texto, rapidjson::Document& json) {
    if (engine::readJson(texto, json))
        return true;
    engine::log("Json com erro!!!");
    return false;
}

// Bumped by the game reset: a reply to a request sent before it is void.
unsigned& geracao() {
    static unsigned atual = 0;
    return atual;
}

void envia(std::string corpo, const char* tag,
           void (*quandoChegar)(engine::HttpClient*, const engine::HttpResponse&)) {
    engine::log("===== ENVIADO: %s", corpo.c_str());
    engine::HttpClient* cliente = &engine::Services::http();
    cliente->post(
        servidor() + kCaminho, std::move(corpo), tag,
        [cliente, quandoChegar, enviadaNa = geracao()](const engine::HttpResponse& resposta) {
            if (enviadaNa != geracao()) {
                engine::log("support: a reply to a request sent before the reset, ignored");
                return;
            }
            quandoChegar(cliente, resposta);
        });
}

// One question at a time goes to the server, so a second tap on Send, or a poll while the
// question travels, cannot post it twice.
bool& postagemEmAndamento() {
    static bool emAndamento = false;
    return emAndamento;
}

// Set when a kept question was posted and not acknowledged: a server that stores questions
// but fails its replies would collect a copy at every poll, so the queue waits for the next
// start of the game or the player's next question.
bool& filaEmEspera() {
    static bool emEspera = false;
    return emEspera;
}

void esqueceEnvios() {
    ++geracao();
    postagemEmAndamento() = false;
    filaEmEspera() = false;
}

const engine::GlobalReset kZeraSuporte([] {
    servidor() = kServidorPadrao;
    esqueceEnvios();
});

int quantidadePendentes() {
    const auto& settings = engine::Services::settings();
    int n = 0;
    while (settings.hasKey(ChavesSuporte::pendente(n + 1)))
        ++n;
    return n;
}

// The oldest question the server has acknowledged leaves the queue; the rest move up.
void removePrimeiraPendente() {
    auto& settings = engine::Services::settings();
    const int total = quantidadePendentes();
    for (int n = 1; n < total; ++n) {
        for (const char* sufixo : {"", "_D"}) {
            settings.setString(ChavesSuporte::pendente(n, sufixo),
                               settings.getString(ChavesSuporte::pendente(n + 1, sufixo), ""));
        }
    }
    if (total > 0) {
        settings.deleteKey(ChavesSuporte::pendente(total));
        settings.deleteKey(ChavesSuporte::pendente(total, "_D"));
    }
}

// Posts the oldest kept question, unless one is already on its way or the queue waits.
void enviaPendente() {
    if (postagemEmAndamento() || filaEmEspera() || quantidadePendentes() == 0)
        return;
    const auto& settings = engine::Services::settings();
    const std::string pergunta = settings.getString(ChavesSuporte::pendente(1), "");
    const std::string extra = settings.getString(ChavesSuporte::pendente(1, "_D"), "");

    const engine::ValueVector entradas = Configs::bd_getIDsGravadasSuporte();
    const int anterior = entradas.empty() ? 0 : entradas.back()["ID"].asInt();
    // The version and games go as they are (letters, digits, ".", ":" and ";"); a caller's
    // extra text is encoded like the question so it cannot break the form.
    const std::string diversos =
        codificaFormulario(extra) + engine::format("VERSAO:%.2f;JOGADAS:%d;",
                                                   static_cast<double>(Configs::kVersao),
                                                   Configs::bd_getQuantidadeJogadas());
    const std::string corpo = "PERGUNTA=" + codificaFormulario(pergunta) +
                              "&ID_ANTERIOR=" + std::to_string(anterior) + "&DIVERSOS=" + diversos;
    postagemEmAndamento() = true;
    envia(corpo, kTagPostagem, &Configs::onPostagemCompleted);
}

// Stores the entry the server acknowledged; false when the reply acknowledges nothing.
bool guardaPostagem(const engine::HttpResponse& resposta) {
    std::string texto;
    if (!respostaAceita(resposta, texto))
        return false;
    rapidjson::Document json;
    if (!leJson(texto, json))
        return false;
    bool temId = false;
    int id = 0;
    std::string pergunta, respostaServidor;
    if (json.IsObject()) {
        for (const auto& membro : std::as_const(json).GetObject()) {
            const std::string_view nome(membro.name.GetString(), membro.name.GetStringLength());
            if (nome == "ID" && membro.value.IsInt()) {
                id = membro.value.GetInt();
                temId = true;
            } else if (nome == "PERGUNTA" && membro.value.IsString()) {
                pergunta.assign(membro.value.GetString(), membro.value.GetStringLength());
            } else if (nome == "RESPOSTA" && membro.value.IsString()) {
                respostaServidor.assign(membro.value.GetString(), membro.value.GetStringLength());
            }
        }
    }
    engine::log("---- ID: %d", id);
    engine::log("---- PERGUNTA: %s", pergunta.c_str());
    engine::log("---- RESPOSTA: %s", respostaServidor.c_str());
    if (!temId || id == 0)
        return false;
    Configs::bd_setIDSuporte(id, pergunta, respostaServidor);
    removePrimeiraPendente();
    Configs::bd_setFlush();
    return true;
}

}  // namespace

void Configs::setServidorSuporte(const std::string& endereco) {
    // Only the scheme, host and port: a trailing slash would double the path's.
    std::string limpo = endereco;
    while (!limpo.empty() && limpo.back() == '/')
        limpo.pop_back();
    servidor() = limpo.empty() ? kServidorPadrao : limpo;
}

const std::string& Configs::getServidorSuporte() {
    return servidor();
}

engine::ValueMap Configs::bd_getInfoSuporte(int n) {
    const int id = getIntegerPadrao(ChavesSuporte::entrada(n), 0);
    if (id == 0)
        return {};
    return {{"ID", engine::Value(id)},
            {"PERGUNTA", engine::Value(getStringPadrao(ChavesSuporte::entrada(n, "_P"), ""))},
            {"RESPOSTA", engine::Value(getStringPadrao(ChavesSuporte::entrada(n, "_R"), ""))}};
}

engine::ValueVector Configs::bd_getIDsGravadasSuporte() {
    engine::ValueVector entradas;
    for (int n = 1;; ++n) {
        engine::ValueMap entrada = bd_getInfoSuporte(n);
        if (entrada.empty())
            break;
        entrada["i"] = engine::Value(n);
        entradas.emplace_back(std::move(entrada));
    }
    return entradas;
}

void Configs::bd_setIDSuporte(int id, const std::string& pergunta, const std::string& resposta) {
    const int n = static_cast<int>(bd_getIDsGravadasSuporte().size()) + 1;
    setIntegerPadrao(ChavesSuporte::entrada(n), id);
    setStringPadrao(ChavesSuporte::entrada(n, "_P"), pergunta);
    setStringPadrao(ChavesSuporte::entrada(n, "_R"), resposta);
}

void Configs::bd_atualizaResposta(int n, const std::string& resposta) {
    setStringPadrao(ChavesSuporte::entrada(n, "_R"), resposta);
    bd_setMensagemNova(true);
}

void Configs::bd_setMensagemNova(bool nova) {
    setBoolPadrao(ChavesSuporte::kMensagemNova, nova);
}
bool Configs::bd_getMensagemNova() {
    return getBoolPadrao(ChavesSuporte::kMensagemNova, false);
}

void Configs::suporte_Verifica() {
    enviaPendente();
    std::string ids;
    for (const engine::Value& entrada : bd_getIDsGravadasSuporte()) {
        if (entrada["RESPOSTA"].asString().size() < kRespostaMinima) {
            ids += std::to_string(entrada["ID"].asInt()) + ";";
        }
    }
    if (ids.empty()) {
        engine::log("==== Não tenho pergunta nenhuma para verificar");
        return;
    }
    envia("ID=" + ids, kTagVerifica, &Configs::onVerificaCompleted);
}

void Configs::onVerificaCompleted(engine::HttpClient*, const engine::HttpResponse& resposta) {
    std::string texto;
    if (!respostaAceita(resposta, texto))
        return;
    if (texto.size() <= kRespostaVazia) {
        engine::log("Nenhuma resposta nova: tamanho da string: %zu", texto.size());
        return;
    }
    rapidjson::Document json;
    if (!leJson(texto, json))
        return;
    if (!json.IsObject())
        return;
    // Read through a const view: clang finds the mutable iterators' comparison ambiguous.
    for (const auto& membro : std::as_const(json).GetObject()) {
        const std::string nome(membro.name.GetString(), membro.name.GetStringLength());
        engine::log("CHAVE: %s", nome.c_str());
        int encontrada = 0;
        for (const engine::Value& entrada : bd_getIDsGravadasSuporte()) {
            if (std::to_string(entrada["ID"].asInt()) == nome) {
                encontrada = entrada["i"].asInt();
                break;
            }
        }
        if (encontrada == 0)
            continue;
        engine::log("ACHEI GRAVADO: %s", nome.c_str());
        if (!membro.value.IsObject())
            continue;
        for (const auto& campo : membro.value.GetObject()) {
            if (std::string_view(campo.name.GetString(), campo.name.GetStringLength()) ==
                    "RESPOSTA" &&
                campo.value.IsString()) {
                bd_atualizaResposta(encontrada, std::string(campo.value.GetString(),
                                                            campo.value.GetStringLength()));
                bd_setFlush();
                break;
            }
        }
    }
}

void Configs::suporte_EsqueceEnvios() {
    esqueceEnvios();
}

void Configs::suporte_Postagem(std::string pergunta, std::string extra) {
    // Kept before it is sent: a post that fails leaves it for a later start to send again.
    const int n = quantidadePendentes() + 1;
    setStringPadrao(ChavesSuporte::pendente(n), pergunta);
    setStringPadrao(ChavesSuporte::pendente(n, "_D"), extra);
    bd_setFlush();
    // A new question sends the queue on again, oldest first.
    filaEmEspera() = false;
    enviaPendente();
}

bool Configs::suporte_PostagemEmAndamento() {
    return postagemEmAndamento();
}

engine::ValueVector Configs::bd_getPerguntasPendentes() {
    engine::ValueVector pendentes;
    const int total = quantidadePendentes();
    for (int n = 1; n <= total; ++n) {
        pendentes.emplace_back(engine::ValueMap{
            {"PERGUNTA", engine::Value(getStringPadrao(ChavesSuporte::pendente(n), ""))},
            {"DIVERSOS", engine::Value(getStringPadrao(ChavesSuporte::pendente(n, "_D"), ""))}});
    }
    return pendentes;
}

void Configs::onPostagemCompleted(engine::HttpClient*, const engine::HttpResponse& resposta) {
    postagemEmAndamento() = false;
    if (guardaPostagem(resposta))
        enviaPendente();
    else if (quantidadePendentes() > 0)
        filaEmEspera() = true;
}
