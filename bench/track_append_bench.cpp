// What one append of the track generator costs: a random line or a block with its entry rows,
// every tile built on the track node, as the character asks for more track during play.
#include <benchmark/benchmark.h>

#include <memory>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "desktop/shell.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace {

// The game keeps about this many rows on the track; older ones are removed between batches.
constexpr int kAppendsPorLote = 8;
constexpr int kMundo = 6;
constexpr int kBotaoEndless = 4;

struct Trilha {
    engine::Node* node = nullptr;
    engine::Sprite* tileBase = nullptr;
    std::unique_ptr<Map_Controller> mapa;
};

Trilha montaTrilha() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::FileSource::instance().setRoot(desktop::assetRoot());
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist");
    Configs::SetaFases();
    engine::seedRandom(1);
    engine::setShuffleSeedSource([] { return 1u; });
    engine::Scene* cena = engine::Scene::create();
    director->runWithScene(cena);
    Trilha trilha;
    trilha.node = engine::Node::create();
    trilha.node->setContentSize({540, 960});
    cena->addChild(trilha.node);
    trilha.tileBase = engine::Sprite::createWithSpriteFrameName("Tile_Grama0000");
    cena->addChild(trilha.tileBase);
    trilha.mapa =
        Map_Controller::create(trilha.node, trilha.tileBase, Fase::doBotao(kMundo, kBotaoEndless));
    return trilha;
}

// Drops the rows built so far, as the character's scroll does, outside the timing.
void limpa(benchmark::State& state, Trilha& trilha) {
    state.PauseTiming();
    trilha.node->removeAllChildren();
    Ex_GridGeral.clear();
    engine::AutoreleasePool::instance().drain();
    state.ResumeTiming();
}

void termina(Trilha& trilha) {
    trilha.mapa.reset();
    Ex_GridGeral.clear();
    engine::Director::getInstance()->reset();
    engine::setShuffleSeedSource({});
}

// The append the character asks for: a block or a random line, one chance in two each.
void AppendOfTheTrack(benchmark::State& state) {
    Trilha trilha = montaTrilha();
    int linhas = 0;
    int lote = 0;
    for (auto _ : state) {
        const int antes = Ex_Linha_Maxima_Atual;
        trilha.mapa->criaBlocoLinhaAleatorio();
        linhas += Ex_Linha_Maxima_Atual - antes;
        if (++lote == kAppendsPorLote) {
            lote = 0;
            limpa(state, trilha);
        }
    }
    state.counters["rows_per_append"] =
        benchmark::Counter(static_cast<double>(linhas) / static_cast<double>(state.iterations()));
    termina(trilha);
}
BENCHMARK(AppendOfTheTrack)->Unit(benchmark::kMicrosecond);

// One block alone (five or six rows with its entry rows), the larger of the two appends.
void AppendOfABlock(benchmark::State& state) {
    Trilha trilha = montaTrilha();
    int lote = 0;
    for (auto _ : state) {
        trilha.mapa->BlocoModelo06();
        if (++lote == kAppendsPorLote) {
            lote = 0;
            limpa(state, trilha);
        }
    }
    termina(trilha);
}
BENCHMARK(AppendOfABlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
