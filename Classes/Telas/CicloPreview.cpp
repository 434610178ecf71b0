/*
 * Steps a preview animation through a fixed ring of sequences, counting the ends reported to it.
 */
#include "Telas/CicloPreview.h"

#include "Configs.h"
#include "engine/timeline_animation.h"

namespace {

// A sequence switches to the next once the count of ends is above `passagens`.
struct PassoPreview {
    const char* sequencia;
    int passagens;
    const char* proxima;
};
constexpr PassoPreview kPreview[] = {
    {"Pulando", 1, "Nada"},    {"Nada", 1, "Caindo"},     {"Caindo", 1, "Start_1"},
    {"Start_1", 3, "Start_2"}, {"Start_2", 3, "Start_3"}, {"Start_3", 3, "Start_4"},
    {"Start_4", 3, "Pulando"},
};

}  // namespace

void CicloPreview::sequenciaTerminou(engine::TimelineAnimation* animacao,
                                     const std::string& sequencia) {
    for (const PassoPreview& passo : kPreview) {
        // After a switch the count restarts at 1, so a limit of 1 gives two passes and a limit of
        // 3 gives four. A new object starts at 0, which adds one pass to its first sequence.
        if (sequencia == passo.sequencia && _contador > passo.passagens) {
            _contador = 0;
            animacao->setFps(
                static_cast<unsigned>(engine::valueAt(Ex_Animacoes, passo.proxima).asInt()));
            animacao->playSequence(passo.proxima, true);
            break;
        }
    }
    // Runs after a switch too.
    ++_contador;
}
