// Configs: the game's stored settings, catalogues, points rule, dressing and UI helpers, all as
// static functions; and the global catalogues they fill.
#pragma once

#include <functional>
#include <string>

#include "engine/value.h"

#include "engine/geometry.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Label;
class Node;
class PushButton;
class TimelineAnimation;
}  // namespace engine

extern engine::ValueMap Ex_Idioma;
extern engine::ValueMap Ex_Skins;
extern engine::ValueMapIntKey Ex_Fases;
extern engine::ValueMapIntKey Ex_Itens;
extern engine::ValueMap Ex_Animacoes;

// Games started since the last full-screen ad.
extern int Ex_Ads_Count;

class Configs {
  public:
    Configs() = delete;

    // The game's version: analytics screen names, the information screen, support questions.
    static constexpr float kVersao = 1.11f;

    // Typed reads and writes of the settings store; none of them flushes.
    static void setBoolPadrao(const std::string& chave, bool valor);
    static bool getBoolPadrao(const std::string& chave, bool padrao);
    static void setIntegerPadrao(const std::string& chave, int valor);
    static int getIntegerPadrao(const std::string& chave, int padrao);
    static void setFloatPadrao(const std::string& chave, float valor);
    static float getFloatPadrao(const std::string& chave, float padrao);
    static void setStringPadrao(const std::string& chave, const std::string& valor);
    static std::string getStringPadrao(const std::string& chave, const std::string& padrao);
    static void bd_setFlush();

    // The player's progress and options, one get and one set per stored setting.
    static int bd_getQuantidadeJogadas();
    static void bd_setQuantidadeJogadas();
    static int bd_getEstrelas();
    static void bd_setEstrelas(int delta);
    static int bd_getPersonagemEscolhido();
    static void bd_setPersonagemEscolhido(int personagem);
    static bool bd_getPersonagemLiberado(int personagem);
    static void bd_setPersonagemLiberado(int personagem);
    static int bd_getBotaEscolhida();
    static void bd_setBotaEscolhida(int bota);
    static int bd_getBotaQuantidade(int bota);
    static void bd_setBotaQuantidade(int bota, int quantidade);
    static int bd_getPontosFase(int fase);
    static void bd_setPontosFase(int fase, int pontos);
    static bool bd_getFxLigado();
    static void bd_setFxLigado(bool ligado);
    static bool bd_getBgmLigado();
    static void bd_setBgmLigado(bool ligado);
    static bool bd_getMontanhaDerruba();
    static void bd_setMontanhaDerruba(bool derruba);
    static int bd_getIdioma();
    static void bd_setIdioma(int idioma);

    // True once per version: the information screen opens then.
    static bool bd_ExibeInfo();
    // The highest phase whose best score passes it, scanning up to the first phase never scored.
    static int bd_getUltimaFaseGanha();
    // The options screen's reset: progress, options, support entries, unlocks and boot counts go;
    // the language and the information-screen version stay. The options screen passes true.
    static void bd_clearDados(bool);
    // What follows that reset (the screens rebuild the menu); empty for nothing.
    static void setAposZerarDados(std::function<void()> gancho);

    // valor + delta held to the int range: a damaged store can hold counts near its ends.
    static int somaLimitada(int valor, int delta);

    // Replaces the first `padrao` in `texto` (which is changed) and returns the result.
    static std::string replaceString(std::string& texto, const std::string& padrao,
                                     const std::string& substituto);

    // The world catalogue `Ex_Fases`, and the points (landings) that pass a global phase.
    static void SetaFases();
    static float getPontosPassarDeFase(int fase);

    // The character, boot and animation-speed catalogues.
    static void SetaSkins();
    static void SetaItens();
    static void SetaAnimacoes();

    // Fills `Ex_Idioma` from the stored language, or the device's while none is stored.
    static void SetaIdioma();

    // Dressing the character animation: a slot part takes a variant part's picture and anchor.
    static void trocaSkin(engine::TimelineAnimation* animacao, const std::string& slot,
                          const std::string& variante);
    // Head and body of character n, and its feet or the chosen boot's on both feet.
    static void trocaSkinInteira(engine::TimelineAnimation* animacao, int personagem);
    // The animation's anchor from its "AnchorPoint" marker; flip off.
    static void acertaAnchorPoint(engine::TimelineAnimation* animacao, bool espelhado);
    // Where a part stands in the current frame, in the animation's units.
    static engine::Vec2 getPositionGAF(const std::string& nome,
                                       engine::TimelineAnimation* animacao);

    // Dims an overlay: its child 55, when it is a colour layer, goes to opacity 100.
    static void AcertaFundoTransparente(engine::Node* tela);
    // The screens' label look: an outline of width n and a shadow offset (n, -n).
    static void SetaOutlineShadow(engine::Label* label, int n);
    // The same look with an outline and a shadow of their own widths (the dialogs' titles).
    static void SetaOutlineShadow(engine::Label* label, int contorno, int sombra);
    // The grey a disabled button shows; enabling stays with the caller.
    static void SetaCorCinzaBotaoDisabilitado(engine::PushButton* botao);
    // Disables the button and gives it the darker disabled grey.
    static void DesabilitaBotao(engine::PushButton* botao);

    // Questions to the developer's support server and the answers kept for them.
    static void suporte_Verifica();
    static void onVerificaCompleted(engine::HttpClient* client,
                                    const engine::HttpResponse& resposta);
    static void suporte_Postagem(std::string pergunta, std::string extra);
    static void onPostagemCompleted(engine::HttpClient* client,
                                    const engine::HttpResponse& resposta);
    // Entry n ("ID", "PERGUNTA", "RESPOSTA"), or empty when entry n has no id.
    static engine::ValueMap bd_getInfoSuporte(int n);
    // Every entry, oldest first, each with its number under "i".
    static engine::ValueVector bd_getIDsGravadasSuporte();
    static void bd_setIDSuporte(int id, const std::string& pergunta, const std::string& resposta);
    static void bd_atualizaResposta(int n, const std::string& resposta);
    static void bd_setMensagemNova(bool nova);
    static bool bd_getMensagemNova();
    // Questions sent that the server has not acknowledged yet, oldest first, each a map with
    // "PERGUNTA" and "DIVERSOS": posted again one at a time, so none is ever lost, by the first
    // poll of each start of the game and by the player's next question.
    static engine::ValueVector bd_getPerguntasPendentes();
    // A question is on its way to the server.
    static bool suporte_PostagemEmAndamento();
    // For the game reset: what is on its way is forgotten, and the replies to it change nothing.
    static void suporte_EsqueceEnvios();
    // The support server's address (scheme, host and port); the path is the game's own.
    static void setServidorSuporte(const std::string& endereco);
    static const std::string& getServidorSuporte();
    // The game's page in the app store, which the rating screen opens; only web addresses.
    static void setEnderecoLoja(const std::string& endereco);
    static const std::string& getEnderecoLoja();

    // The only callers of the ads-and-analytics bridge.
    static void AnalyticsSetScreenName(const std::string& nome);
    static void AnalyticsConfig();
    static void AdsShowBannerAd();
    static void AdsShowPreLoadedFullscreenAd();
};
