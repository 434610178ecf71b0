// Opens one layout-file screen alone over the main menu's background, through the game's own
// start-up, so a layout can be looked at (or screenshot) at any width:
//   hexhop_screen Tela_Sim_Nao --headless --size 480x960 --frames 40 --screenshot shot.png
// With --in-game, an overlay of a game opens over a running game instead, through the game's
// own flow once the entry jump has landed: a notice tile's landing (Tela_Avisos), the goal
// (Tela_GameOver), or a present that draws the character (Tela_New_Skin) or a boot
// (Tela_New_Item). Give it a --settings file of its own: the game stores what it wins.
// The rest of the command line is the game's own (hexhop --help).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Configs.h"
#include "Jogo/Player.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Telas/RegistroTelas.h"
#include "Telas/Tela_Game.h"
#include "desktop/command_line.h"
#include "desktop/shell.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"

namespace {

constexpr const char* kFundo = "background_menu.png";
// The entry jump has landed by then.
constexpr float kEsperaNoJogo = 1.2f;

// Seeds the game's draws so that the present's draw from `de` to 5 comes out within [r, ate].
void preparaSorteio(int de, int r, int ate) {
    for (uint32_t semente = 0;; ++semente) {
        engine::seedRandom(semente);
        const int sorteio = engine::randomInt(de, 5);
        if (sorteio >= r && sorteio <= ate) {
            engine::seedRandom(semente);
            return;
        }
    }
}

// How each overlay of a game opens: the phase (world 0, button) and what the game goes through.
struct OverlayDoJogo {
    const char* classe;
    int botao;
    void (*abre)(Tela_Game& jogo);
};
constexpr OverlayDoJogo kOverlaysDoJogo[] = {
    {"Tela_Avisos", 2,
     [](Tela_Game& jogo) {
         Tile_Base* aviso =
             Tile_Aviso_Normais::create(0, 0, jogo.getTileBase(), jogo.getTrilho(), "T_02");
         if (aviso) {
             aviso->setPartida(&jogo);
             aviso->comandoTile();
             aviso->removeFromParent();
         }
     }},
    {"Tela_GameOver", 2,
     [](Tela_Game&) {
         Ex_Pontos_Tiles = static_cast<int>(Configs::getPontosPassarDeFase(_Game_Fase));
     }},
    {"Tela_New_Skin", 9,
     [](Tela_Game& jogo) {
         preparaSorteio(1, 1, 1);
         jogo.exibePresente();
     }},
    {"Tela_New_Item", 2,
     [](Tela_Game& jogo) {
         preparaSorteio(2, 2, 4);
         jogo.exibePresente();
     }},
};

class PreviewTela : public AppDelegate {
  public:
    PreviewTela(std::string classe, bool noJogo) : _classe(std::move(classe)), _noJogo(noJogo) {}

    bool launch() override { return AppDelegate::launch() && _aberta; }

  protected:
    void abrePrimeiraCena() override {
        if (_noJogo) {
            abreNoJogo();
            return;
        }
        const TelaTabela* tabela = telaComLayout(_classe);
        if (!tabela) {
            engine::log(engine::LogLevel::Error, "hexhop_screen", "no screen \"%s\" has a layout",
                        _classe.c_str());
            return;
        }
        engine::Scene* cena = engine::Scene::create();
        const engine::Size area = engine::Director::getInstance()->getWinSize();
        if (engine::Sprite* fundo = engine::Sprite::createWithFile(kFundo)) {
            fundo->setPosition(area.width / 2, area.height / 2);
            cena->addChild(fundo);
        }
        engine::Node* tela = tabela->carrega();
        if (!tela)
            return;
        cena->addChild(tela, kZOverlay);
        mostraPrimeiraCena(cena);
        _aberta = true;
    }

  private:
    void abreNoJogo() {
        for (const OverlayDoJogo& overlay : kOverlaysDoJogo) {
            if (_classe != overlay.classe)
                continue;
            engine::Scene* cena = Tela_Game::get_Scene(0, overlay.botao, overlay.botao);
            Tela_Game* jogo = Tela_Game::getInstance();
            if (!cena || !jogo)
                return;
            auto abre = overlay.abre;
            jogo->runAction(engine::sequence(
                {engine::delay(kEsperaNoJogo), engine::callback([jogo, abre] { abre(*jogo); })}));
            mostraPrimeiraCena(cena);
            _aberta = true;
            return;
        }
        engine::log("hexhop_screen: %s is not an overlay of a game", _classe.c_str());
    }

    std::string _classe;
    bool _noJogo;
    bool _aberta = false;
};

}  // namespace

int main(int argc, char** argv) {
    const bool noJogo = argc > 1 && std::string(argv[1]) == "--in-game";
    if (noJogo) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: hexhop_screen [--in-game] CLASS [hexhop options]\nscreens:");
        for (TabelaDeTela tabela : telasComLayout())
            std::fprintf(stderr, " %s", tabela().classe);
        std::fprintf(stderr, "\n");
        return desktop::kExitUsage;
    }
    std::vector<std::string> arguments(argv + 2, argv + argc);
    const desktop::ParsedCommandLine parsed = desktop::parseCommandLine(
        arguments, [](const char* name) -> const char* { return std::getenv(name); });
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hexhop_screen: %s\n", parsed.error.c_str());
        return desktop::kExitUsage;
    }
    PreviewTela app(argv[1], noJogo);
    return desktop::runShell(parsed.options, app).exitCode;
}
