// The fixture of the overlays a game opens: the game scene with the real notice, game-over and
// won overlays (the menu and the level select stay stand-ins), found where the game put them.
#pragma once

#include <map>

#include "engine/random.h"
#include "engine/services.h"
#include "game/telas/jogo_test.h"

class OverlaysNoJogo : public JogoTest {
  protected:
    static constexpr int kFramesDoSlide = 30;

    void SetUp() override {
        JogoTest::SetUp();
        const Tela_Game::Telas substitutos = Tela_Game::telas();
        Tela_Game::restauraTelas();
        Tela_Game::telas().menu = substitutos.menu;
        Tela_Game::telas().levelSelect = substitutos.levelSelect;
    }

    // The overlay of that class on the game layer, directly or in its holder; null when none.
    template <typename Tela>
    Tela* aberta() const {
        for (engine::Node* filho : jogo()->getChildren()) {
            if (auto* tela = dynamic_cast<Tela*>(filho))
                return tela;
            for (engine::Node* neto : filho->getChildren()) {
                if (auto* tela = dynamic_cast<Tela*>(neto))
                    return tela;
            }
        }
        return nullptr;
    }
    template <typename Tela>
    int quantasAbertas() const {
        int n = 0;
        for (engine::Node* filho : jogo()->getChildren()) {
            n += dynamic_cast<Tela*>(filho) ? 1 : 0;
            for (engine::Node* neto : filho->getChildren())
                n += dynamic_cast<Tela*>(neto) ? 1 : 0;
        }
        return n;
    }
    static engine::Label* label(const engine::Node* tela, std::initializer_list<int> tags) {
        return dynamic_cast<engine::Label*>(findByTags(tela, tags));
    }
    static std::string texto(const char* chave) {
        return engine::valueAt(Ex_Idioma, chave).asString();
    }
    // Installs a store that remembers its flushes, and returns it.
    LembraOFlush* lembraFlush() {
        auto loja = std::make_unique<LembraOFlush>();
        LembraOFlush* ponteiro = loja.get();
        engine::Services::setSettings(std::move(loja));
        return ponteiro;
    }
    // Seeds the game's draws so that the present's draw from `de` to 5 comes out `r`.
    static void sorteioDaProximaVez(int de, int r) {
        for (uint32_t semente = 0;; ++semente) {
            engine::seedRandom(semente);
            if (engine::randomInt(de, 5) == r) {
                engine::seedRandom(semente);
                return;
            }
        }
    }
    static int meta(int fase) { return static_cast<int>(Configs::getPontosPassarDeFase(fase)); }
    // Steps until `tela` has left the game, checking the game stays stopped until then; the
    // frames it took, counting the one of the press that closed it.
    int esperaSair(engine::Node* tela) {
        engine::RefPtr<engine::Node> segura(tela);
        int frames = 1;
        while (tela->getParent() && frames < 3 * kFramesDoSlide) {
            EXPECT_TRUE(jogo()->isParado()) << "frame " << frames;
            stepFrames(1);
            ++frames;
        }
        EXPECT_EQ(tela->getParent(), nullptr);
        EXPECT_FALSE(jogo()->isParado());
        return frames;
    }
    // A tap changes nothing: the character stays on his row.
    void tocaSemPular() {
        const int linha = player()->getLinha();
        toca(true);
        stepSeconds(1.0f);
        EXPECT_EQ(player()->getLinha(), linha);
    }
    // Play goes on: the next tap hops one row down.
    void tocaEPula() {
        const int linha = player()->getLinha();
        ASSERT_TRUE(pula());
        EXPECT_EQ(player()->getLinha(), linha + 1);
    }
    // Steps until the character has landed `pontos` times, within a limit.
    void esperaPontos(int pontos) {
        for (int frame = 0; frame < 120 && Ex_Pontos_Tiles < pontos; ++frame)
            stepFrames(1);
        ASSERT_EQ(Ex_Pontos_Tiles, pontos);
    }
};
