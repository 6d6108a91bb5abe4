#pragma once

#include <map>
#include <string>
#include <vector>

#include "art_palette.h"
#include "engine/render/image.h"
#include "player_sheet_painter.h"

// Writes every asset the game looks up by path, from the sources in the repository.
// Sources: assets/src (palettes, poses, hair grids) and, when present, the data files in
// assets/json, which name the portraits (squads), effect sheets and icons (commands) and card
// art (card layouts). Output goes below `out_root` in the same layout as the repository.
class AssetGenerator {
  public:
    AssetGenerator(std::string repo_root, std::string out_root);

    // False when a file could not be written (the reason is on std::cerr).
    bool write_all(bool with_music);
    // One picture showing every asset family, for looking at the set as a whole.
    engine::Image contact_sheet() const;

  private:
    struct CommandArt {
        std::string id, base_action, phase, style, icon_path, card_art_path, fx_path;
        bool special = false;
    };
    struct SquadPlayer {
        std::string country, name, portrait_path, hair_style, hair_color;
        int skin = 1;
    };

    void read_data_files();
    bool save(const std::string& relative, const engine::Image& image);
    bool save_bytes(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    bool write_music(const std::string& name);
    engine::Image dressed_frame(int frame, int skin, const std::string& country,
                                const std::string& hair_style, const std::string& hair_color) const;

    std::string repo_root_, out_root_;
    ArtPalette palette_;
    PlayerSheetPainter players_;
    engine::Image sheet_;
    std::vector<CommandArt> commands_;
    std::vector<SquadPlayer> squad_players_;
    std::map<std::string, std::string> target_card_art_;  // path -> style
    bool ok_ = true;
};
