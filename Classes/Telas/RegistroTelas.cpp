/*
 * Ties the concrete screens to code that knows them only through tables. One list holds a table
 * function for each screen with a layout; it can be walked whole or searched by class name, and a
 * table can be turned into the requirements the layout lint reads. Apart from that list,
 * rotasPadrao fills the routes by which screens open one another or reach the running game and
 * menu. Filling them only stores functions: no screen is made until a route is called.
 */
#include "Telas/RegistroTelas.h"

#include "Telas/Rotas.h"
#include "Telas/Tela_Avisos.h"
#include "Telas/Tela_Comentario.h"
#include "Telas/Tela_Config.h"
#include "Telas/Tela_Conquistas.h"
#include "Telas/Tela_Creditos.h"
#include "Telas/Tela_Game.h"
#include "Telas/Tela_GameOver.h"
#include "Telas/Tela_Idiomas.h"
#include "Telas/Tela_Info.h"
#include "Telas/Tela_Inicial.h"
#include "Telas/Tela_Intro.h"
#include "Telas/Tela_Itens.h"
#include "Telas/Tela_Level_Select.h"
#include "Telas/Tela_New_Item.h"
#include "Telas/Tela_New_Skin.h"
#include "Telas/Tela_Placar.h"
#include "Telas/Tela_Sim_Nao.h"
#include "Telas/Tela_Skins.h"
#include "Telas/Tela_Voto.h"

namespace {

// A new screen goes here with its layout, and the lint checks it from then on.
constexpr TabelaDeTela kTelas[] = {
    &Tela_Avisos::tabela,       &Tela_Comentario::tabela, &Tela_Config::tabela,
    &Tela_Conquistas::tabela,   &Tela_Creditos::tabela,   &Tela_Game::tabela,
    &Tela_GameOver::tabela,     &Tela_Idiomas::tabela,    &Tela_Info::tabela,
    &Tela_Inicial::tabela,      &Tela_Intro::tabela,      &Tela_Itens::tabela,
    &Tela_Level_Select::tabela, &Tela_New_Item::tabela,   &Tela_New_Skin::tabela,
    &Tela_Placar::tabela,       &Tela_Sim_Nao::tabela,    &Tela_Skins::tabela,
    &Tela_Voto::tabela,
};

}  // namespace

// The span looks into a constant with static storage, so callers may keep it for the whole run.
std::span<const TabelaDeTela> telasComLayout() {
    return kTelas;
}

// Each call builds a new table, so replacing a route in one copy does not reach the next call.
Rotas rotasPadrao() {
    Rotas rotas;
    rotas.menu = &Tela_Inicial::get_Scene;
    rotas.intro = &Tela_Intro::get_Scene;
    rotas.jogo = &Tela_Game::get_Scene;
    // The overlay routes return a plain engine::Node*, so whoever opens one needs no header of the
    // screen.
    rotas.levelSelect = [](bool automatico, int pagina, bool daEsquerda) -> engine::Node* {
        return Tela_Level_Select::get_Layer(automatico, pagina, daEsquerda);
    };
    rotas.ehLevelSelect = [](const engine::Node* no) {
        // A null node gives false, because dynamic_cast of null is null.
        return dynamic_cast<const Tela_Level_Select*>(no) != nullptr;
    };
    rotas.aviso = [](const std::string& titulo, const std::string& texto,
                     engine::Node* imagem) -> engine::Node* {
        return Tela_Avisos::get_Layer(titulo, texto, imagem);
    };
    rotas.gameOver = [](bool ganhou, int pontos) -> engine::Node* {
        return Tela_GameOver::get_Layer(ganhou, pontos);
    };
    rotas.novoPersonagem = [](int personagem, const std::string& titulo,
                              const std::string& texto) -> engine::Node* {
        return Tela_New_Skin::get_Layer(personagem, titulo, texto);
    };
    rotas.novoItem = [](int bota) -> engine::Node* { return Tela_New_Item::get_Layer(bota); };
    rotas.config = [] { return static_cast<engine::Node*>(Tela_Config::get_Layer()); };
    rotas.voto = [] { return static_cast<engine::Node*>(Tela_Voto::get_Layer()); };
    rotas.placar = [] { return static_cast<engine::Node*>(Tela_Placar::get_Layer()); };
    rotas.conquistas = [] { return static_cast<engine::Node*>(Tela_Conquistas::get_Layer()); };
    // An Overlay route takes no arguments, so the three passed to this screen's get_Layer are
    // fixed here; comentario does the same.
    rotas.skins = [] { return static_cast<engine::Node*>(Tela_Skins::get_Layer(true, 0, false)); };
    rotas.itens = [] { return static_cast<engine::Node*>(Tela_Itens::get_Layer()); };
    rotas.comentario = [] {
        return static_cast<engine::Node*>(Tela_Comentario::get_Layer(true, 0, false));
    };
    rotas.info = [] { return static_cast<engine::Node*>(Tela_Info::get_Layer()); };
    rotas.idiomas = [] { return static_cast<engine::Node*>(Tela_Idiomas::get_Layer()); };
    rotas.creditos = [] { return static_cast<engine::Node*>(Tela_Creditos::get_Layer()); };
    // The caller gets only the JogoDasTelas side of the screen, which keeps the overlays
    // independent of Tela_Game.
    rotas.jogoRodando = []() -> JogoDasTelas* { return Tela_Game::jogoRodando(); };
    rotas.menuRodando = []() -> MenuDasTelas* {
        return telaDaCenaAtual<Tela_Inicial>(kTagCenaMenu);
    };
    rotas.personagemDoMenu = &Tela_Inicial::personagemDoMenu;
    rotas.personagemDoJogo = &Tela_Game::personagemDoJogo;
    return rotas;
}

const TelaTabela* telaComLayout(std::string_view classe) {
    // The list holds functions, so a table is fetched only when the search reaches it; a match
    // returns the address of that same table, not a copy.
    for (TabelaDeTela tabela : kTelas) {
        if (classe == tabela().classe)
            return &tabela();
    }
    return nullptr;
}

engine::LayoutRequirements requisitosDaTela(const TelaTabela& tabela) {
    engine::LayoutRequirements requisitos;
    requisitos.className = tabela.classe;
    for (const TelaMembro& membro : tabela.membros)
        requisitos.members.push_back({membro.nome, membro.tipo});
    for (const TelaHandler& handler : tabela.handlers)
        requisitos.handlers.emplace_back(handler.nome);
    // One entry can stand for several tags of the same kind: an entry with tags 1, 2 and 3 becomes
    // a single requirement holding all three with one tipo.
    for (const TelaTag& tag : tagsDaTabela(tabela))
        requisitos.tags.push_back({{tag.tags().begin(), tag.tags().end()}, tag.tipo});
    for (const TelaTagsDoHandler& porTag : tabela.tagsDosHandlers)
        requisitos.handlerTags.push_back(
            {porTag.handler, {porTag.tags.begin(), porTag.tags.end()}});
    return requisitos;
}
