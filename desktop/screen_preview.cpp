// Opens one layout-file screen alone over the main menu's background, through the game's own
// start-up, so a layout can be looked at (or screenshot) at any width:
//   hexhop_screen Tela_Sim_Nao --headless --size 480x960 --frames 40 --screenshot shot.png
// The rest of the command line is the game's own (hexhop --help).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Telas/RegistroTelas.h"
#include "desktop/command_line.h"
#include "desktop/shell.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace {

constexpr const char* kFundo = "background_menu.png";

class PreviewTela : public AppDelegate {
  public:
    explicit PreviewTela(std::string classe) : _classe(std::move(classe)) {}

    bool launch() override { return AppDelegate::launch() && _aberta; }

  protected:
    void abrePrimeiraCena() override {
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
    std::string _classe;
    bool _aberta = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: hexhop_screen CLASS [hexhop options]\nscreens:");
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
    PreviewTela app(argv[1]);
    return desktop::runShell(parsed.options, app).exitCode;
}
