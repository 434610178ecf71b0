// Feeds arbitrary bytes to the input script's parser: it must neither crash nor leak, and the
// inputs it keeps must come in the order they play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const desktop::InputScript script =
        desktop::parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    for (size_t i = 1; i < script.inputs.size(); ++i) {
        if (script.inputs[i].frame < script.inputs[i - 1].frame)
            std::abort();
    }
    return 0;
}
