// Feeds arbitrary bytes to the support server's reply handlers, the poll's when the first byte
// is even and the post's when it is odd, over a store that holds a few questions: neither may
// crash or leak, and the entries must stay a run with no gaps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Configs.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/services.h"
#include "engine/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0)
        return 0;

    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
    Configs::bd_setIDSuporte(12, "primeira", "");
    Configs::bd_setIDSuporte(15, "segunda", "ok");
    Configs::bd_setIDSuporte(17, "terceira", "x");

    engine::HttpResponse response;
    response.code = 200;
    response.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool poll = data[0] % 2 == 0;
    if (poll)
        Configs::onVerificaCompleted(nullptr, response);
    else
        Configs::onPostagemCompleted(nullptr, response);

    const size_t entries = Configs::bd_getIDsGravadasSuporte().size();
    if (poll ? entries != 3 : entries != 3 && entries != 4)
        std::abort();
    if (!Configs::bd_getInfoSuporte(static_cast<int>(entries) + 1).empty())
        std::abort();
    return 0;
}
