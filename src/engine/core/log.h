#pragma once
// Diagnostics. Errors always go to the error stream; verbose lines only with --verbose.

#include <string>

namespace engine::log {

void set_verbose(bool on);
bool is_verbose();
void verbose(const std::string& line);
void error(const std::string& line);

}  // namespace engine::log
