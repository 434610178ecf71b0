// Reader for XML property lists (version 1.0), the format of our atlas and particle files.
// dict gives a ValueMap, array a ValueVector, integer an int, real a double, true and false a
// bool, and string, date and data their text.
#pragma once

#include <string>
#include <string_view>

#include "engine/value.h"

namespace engine {

struct PropertyListResult {
    Value value;        // null when the text could not be read
    std::string error;  // why not, for the caller to log; empty on success
};

// Never throws on bad input: any fault in the text gives a null value and an error.
PropertyListResult readPropertyList(std::string_view text);

}  // namespace engine
