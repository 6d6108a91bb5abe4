#include <iostream>

#include "engine/platform/backend.h"

namespace engine {

namespace {

class HeadlessBackend : public Backend {
public:
    bool open(std::string&) override { return true; }
    bool poll(SceneTree&) override { return true; }
    void present(SceneTree&) override {}
    bool save_screenshot(SceneTree&, const std::string&, std::string& error) override {
        error = "screenshots need the drawing back end";
        return false;
    }
    bool paces_real_time() const override { return false; }
};

}  // namespace

std::unique_ptr<Backend> make_headless_backend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace engine
