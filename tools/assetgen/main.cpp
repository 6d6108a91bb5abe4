// assetgen: writes the game's art, music and sound from the sources in the repository.
//
//   assetgen [--repo DIR] [--out DIR] [--no-music] [--contact-sheet FILE.png]
//
// --repo   the repository root (sources are read from DIR/assets/src and DIR/assets/json);
//          defaults to the working directory.
// --out    where the assets/ tree is written; defaults to the repository root.
// --contact-sheet  writes one picture of every asset family and nothing else.
#include <iostream>
#include <string>

#include "asset_generator.h"

int main(int argc, char** argv) {
    std::string repo = ".", out, contact;
    bool music = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "assetgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--repo")
            repo = next();
        else if (arg == "--out")
            out = next();
        else if (arg == "--contact-sheet")
            contact = next();
        else if (arg == "--no-music")
            music = false;
        else {
            std::cerr << "assetgen: unknown argument " << arg << "\n"
                      << "usage: assetgen [--repo DIR] [--out DIR] [--no-music] [--contact-sheet "
                         "FILE.png]\n";
            return 2;
        }
    }
    if (out.empty()) out = repo;
    AssetGenerator generator(repo, out);
    if (!contact.empty()) {
        std::string error;
        if (!generator.contact_sheet().save_png(contact, &error)) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    return generator.write_all(music) ? 0 : 1;
}
