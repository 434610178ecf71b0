#include "engine/log.h"

int main() {
    engine::log("hexhop: the window is not built yet");
    return 0;
}
