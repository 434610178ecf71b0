// Feeds arbitrary bytes to the property-list reader: it must neither crash nor leak, and it
// must give either a value or an error, never both or neither.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::PropertyListResult result = engine::readPropertyList(text);
    if (result.value.isNull() == result.error.empty())
        std::abort();
    return 0;
}
