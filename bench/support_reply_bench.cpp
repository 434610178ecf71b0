// What one poll reply of the support server costs on the main thread, saved to a settings file
// on the disk: the frame it arrives in is as long as this.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Configs.h"
#include "engine/file_settings_store.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/services.h"

namespace {

constexpr int kMembros = 10000;

// A settings file of its own with `entradas` unanswered entries, ids 1 and up.
class Arquivo {
  public:
    explicit Arquivo(int entradas) {
        char modelo[] = "/tmp/hexhop-support-bench-XXXXXX";
        if (::mkdtemp(modelo))
            _pasta = modelo;
        engine::resetGlobalState(1);
        engine::setLogSink([](std::string_view) {});
        engine::Services::setSettings(
            std::make_unique<engine::FileSettingsStore>((_pasta / "settings.json").string()));
        auto& settings = engine::Services::settings();
        for (int id = 1; id <= entradas; ++id) {
            settings.setInt(engine::format("SUPORTE_%03d", id), id);
            settings.setString(engine::format("SUPORTE_%03d_P", id), "a question of the player's");
        }
        settings.flush();
    }
    ~Arquivo() {
        engine::setLogSink(nullptr);
        engine::resetGlobalState(1);
        std::error_code ignorado;
        std::filesystem::remove_all(_pasta, ignorado);
    }

  private:
    std::filesystem::path _pasta;
};

// kMembros members, each naming one of the entries in turn.
engine::HttpResponse resposta(int entradas) {
    std::string corpo = "{";
    for (int m = 0; m < kMembros; ++m)
        corpo += engine::format(R"("%d": {"RESPOSTA": "answer number %d"},)", m % entradas + 1, m);
    corpo.back() = '}';
    engine::HttpResponse r;
    r.code = 200;
    r.body = std::move(corpo);
    return r;
}

void BM_PollReply(benchmark::State& state) {
    const int entradas = static_cast<int>(state.range(0));
    Arquivo arquivo(entradas);
    const engine::HttpResponse r = resposta(entradas);
    for (auto _ : state)
        Configs::onVerificaCompleted(nullptr, r);
    state.counters["members"] = kMembros;
    state.counters["entries"] = entradas;
}
// One id named 10,000 times, and 10,000 members against 1,000 stored entries.
BENCHMARK(BM_PollReply)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
