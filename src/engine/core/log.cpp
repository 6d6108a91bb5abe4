/*
 * Writes lines to the standard streams, flushing after each; verbose lines pass only while the
 * process-wide flag is on.
 */
#include "engine/core/log.h"

#include <iostream>

namespace engine::log {

namespace {
bool verbose_on = false;
}

void set_verbose(bool on) { verbose_on = on; }
bool is_verbose() { return verbose_on; }

void verbose(const std::string& line) {
    if (verbose_on) std::cout << line << std::endl;
}

void error(const std::string& line) { std::cerr << line << std::endl; }

}  // namespace engine::log
