// Fuzz entry point of the input-script parser: the input is a script's text. A script that
// loads is then walked as the main loop walks it, frame by frame over its first entries.
// Built for libFuzzer with clang (./fuzz), and with the replay main for the ordinary tests.

#include <cstdint>
#include <string>

#include "engine/platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputScript script;
    std::string error;
    if (!script.load_text(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    size_t asked = 0;
    for (const engine::InputScriptEntry& entry : script.entries()) {
        if (++asked > 64) break;
        script.entries_for(entry.frame);
    }
    return 0;
}
