#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_map>
#include <utility>

#include "ChavesSuporte.h"
#include "Configs.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/outside_text.h"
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
// What the server's texts may take in the store, so that no reply can fill the settings file
// and stop the player's progress from being saved: one answer (or question as the server
// returned it) is cut to this many bytes, and all answers together take at most the second.
constexpr size_t kTextoMaximo = 4096;
constexpr size_t kRespostasMaximo = 256 * 1024;

// A function-local static is built on first use, so the address is ready even if another static
// object's initialisation asks for it.
std::string& servidor() {
    static std::string endereco = kServidorPadrao;
    return endereco;
}

// Form encoding: letters, digits and "-._*" stay, a space is "+", every other byte is %XX.
std::string codificaFormulario(const std::string& texto) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string saida;
    // The unsigned type matters: a byte above 127 held as a negative char would be outside
    // isalnum's range and would give a wrong index into kHex.
    for (unsigned char c : texto) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            saida += static_cast<char>(c);
        } else if (c == ' ') {
            saida += '+';
        } else {
            // The high half of the byte comes first: "&" is 0x26 and becomes "%26", so it cannot
            // be taken for a field separator.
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
    engine::log("*************** HTTP Response -> %s", engine::loggable(texto).c_str());
    return true;
}

// A text of the server's as the store keeps it: cleaned like typed text (its line feeds
// kept) and cut to what it may take.
std::string textoDoServidor(std::string_view texto, size_t maximo, const char* oQue, int id) {
    std::string limpo = engine::cleanText(texto, true);
    const size_t cabe = engine::utf8Prefix(limpo, maximo).size();
    if (cabe < limpo.size()) {
        engine::log("support: %s of %d takes %zu bytes; kept the first %zu", oQue, id, limpo.size(),
                    cabe);
        limpo.resize(cabe);
    }
    return limpo;
}

size_t bytesDasRespostas(const engine::ValueVector& entradas) {
    size_t total = 0;
    for (const engine::Value& entrada : entradas)
        total += entrada["RESPOSTA"].asString().size();
    return total;
}

// What the next answer may take: its own limit, or the room left to all answers.
size_t espacoParaResposta(size_t usado) {
    return std::min(kTextoMaximo, usado < kRespostasMaximo ? kRespostasMaximo - usado : 0);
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

// Counts from 1 up to the first missing key, so the queue must have no gaps: a question stored
// after a gap would not be seen.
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
    // Copies each question one place down, with its "_D" text. With three pending, 2 goes to 1 and
    // 3 goes to 2, then key 3 is deleted below. Going upwards matters, because each value is read
    // before it is overwritten.
    for (int n = 1; n < total; ++n) {
        for (const char* sufixo : {"", "_D"}) {
            settings.setString(ChavesSuporte::pendente(n, sufixo),
                               settings.getString(ChavesSuporte::pendente(n + 1, sufixo), ""));
        }
    }
    // Deleting the last pair is what makes the count fall. With a single question the loop above
    // does nothing and this alone empties the queue.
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
    std::string_view pergunta, respostaServidor;
    if (json.IsObject()) {
        for (const auto& membro : std::as_const(json).GetObject()) {
            const std::string_view nome(membro.name.GetString(), membro.name.GetStringLength());
            if (nome == "ID" && membro.value.IsInt()) {
                id = membro.value.GetInt();
                temId = true;
            } else if (nome == "PERGUNTA" && membro.value.IsString()) {
                pergunta = {membro.value.GetString(), membro.value.GetStringLength()};
            } else if (nome == "RESPOSTA" && membro.value.IsString()) {
                respostaServidor = {membro.value.GetString(), membro.value.GetStringLength()};
            }
        }
    }
    engine::log("---- ID: %d", id);
    engine::log("---- PERGUNTA: %s", engine::loggable(pergunta).c_str());
    engine::log("---- RESPOSTA: %s", engine::loggable(respostaServidor).c_str());
    if (!temId || id == 0)
        return false;
    const size_t usado = bytesDasRespostas(Configs::bd_getIDsGravadasSuporte());
    Configs::bd_setIDSuporte(
        id, textoDoServidor(pergunta, kTextoMaximo, "the question", id),
        textoDoServidor(respostaServidor, espacoParaResposta(usado), "the answer", id));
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
    // An address that is empty, or made only of slashes, brings the default server back.
    servidor() = limpo.empty() ? kServidorPadrao : limpo;
}

const std::string& Configs::getServidorSuporte() {
    return servidor();
}

// ID 0 stands for "no entry", and the empty map returned for it is how bd_getIDsGravadasSuporte
// knows where the list ends.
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
        // The position is added because the server speaks of IDs, while bd_atualizaResposta needs
        // the entry's place in the settings.
        entrada["i"] = engine::Value(n);
        entradas.emplace_back(std::move(entrada));
    }
    return entradas;
}

// Appends after the last recorded entry. The id must not be 0, or the entry would read as the end
// of the list and the next call would write over it. Flushing is left to the caller.
void Configs::bd_setIDSuporte(int id, const std::string& pergunta, const std::string& resposta) {
    const int n = static_cast<int>(bd_getIDsGravadasSuporte().size()) + 1;
    setIntegerPadrao(ChavesSuporte::entrada(n), id);
    setStringPadrao(ChavesSuporte::entrada(n, "_P"), pergunta);
    setStringPadrao(ChavesSuporte::entrada(n, "_R"), resposta);
}

// Here n is the position in the settings, counted from 1, not the server's ID.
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

// Retries the queue first, then asks about entries whose answer is under two bytes. With entries
// 12 and 18 unanswered and 15 answered, the body is "ID=12;18;". The poll does not wait for a post
// in progress.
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

    // One read of the entries and one flush for the whole reply, however many members it has.
    const engine::ValueVector entradas = bd_getIDsGravadasSuporte();
    std::unordered_map<std::string, int> numeroPorId;
    for (const engine::Value& entrada : entradas)
        numeroPorId.emplace(std::to_string(entrada["ID"].asInt()), entrada["i"].asInt());
    // Entry number to its answer; a member met again replaces the earlier answer.
    std::map<int, std::string_view> respostas;
    // Read through a const view: clang finds the mutable iterators' comparison ambiguous.
    for (const auto& membro : std::as_const(json).GetObject()) {
        const std::string_view nome(membro.name.GetString(), membro.name.GetStringLength());
        const std::string mostrado = engine::loggable(nome);
        engine::log("CHAVE: %s", mostrado.c_str());
        const auto encontrada = numeroPorId.find(std::string(nome));
        if (encontrada == numeroPorId.end())
            continue;
        engine::log("ACHEI GRAVADO: %s", mostrado.c_str());
        if (!membro.value.IsObject())
            continue;
        for (const auto& campo : membro.value.GetObject()) {
            if (std::string_view(campo.name.GetString(), campo.name.GetStringLength()) ==
                    "RESPOSTA" &&
                campo.value.IsString()) {
                respostas[encontrada->second] =
                    std::string_view(campo.value.GetString(), campo.value.GetStringLength());
                break;
            }
        }
    }
    if (respostas.empty())
        return;

    size_t usado = bytesDasRespostas(entradas);
    for (const auto& [numero, recebida] : respostas) {
        const engine::Value& entrada = entradas[static_cast<size_t>(numero - 1)];
        const int id = entrada["ID"].asInt();
        usado -= entrada["RESPOSTA"].asString().size();
        const size_t espaco = espacoParaResposta(usado);
        if (espaco < kRespostaMinima) {
            engine::log("support: the answers take %zu bytes already; the answer of %d waits",
                        usado, id);
            usado += entrada["RESPOSTA"].asString().size();
            continue;
        }
        std::string guardada = textoDoServidor(recebida, espaco, "the answer", id);
        usado += guardada.size();
        bd_atualizaResposta(numero, guardada);
    }
    bd_setFlush();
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

// Oldest first, the order in which they will be posted. The queue itself is not changed.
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
