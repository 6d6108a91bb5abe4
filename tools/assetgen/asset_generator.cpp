/*
 * Turns palettes, player sheet and JSON data into the tree of pictures, sounds and music. The
 * constructor loads everything: read_data_files fills commands_, target_card_art_ and
 * squad_players_, resolving defaults so that the writers need no further lookups. write_all then
 * walks these lists, lets the painters and ChipSynth make each asset and stores it through save,
 * save_bytes or write_music. Those three share ok_, which starts true and is only ever cleared, so
 * one failure shows in the final result without stopping the rest. contact_sheet draws from the
 * same state but writes no file.
 */
#include "asset_generator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "chip_synth.h"
#include "engine/render/palette_recolor.h"
#include "field_painter.h"
#include "pixel_font.h"
#include "pixel_painter.h"
#include "ui_painter.h"

namespace fs = std::filesystem;
using engine::Image;
using P = PixelPainter;

namespace {

// Decides which flag files are written and which flags the contact sheet shows. Countries that
// appear only in squads.json get portraits but no flag from this list.
const char* const COUNTRIES[] = {"FRANCE",  "ARGENTINA", "BRAZIL",   "SPAIN",
                                 "ENGLAND", "GERMANY",   "PORTUGAL", "NORWAY"};

// The sixteen special moves and the base commands, with the base action each one plays;
// used until commands.json names its own.
const std::vector<std::pair<std::string, std::string>>& default_commands() {
    // The order matters: write_all numbers the commands from 1 and uses the number as the effect
    // seed. special_tiger_shot is 16th and special_eagle_shot 17th, so their sheets get different
    // seeds although both play "shoot".
    static const std::vector<std::pair<std::string, std::string>> list{
        {"pass", "pass"},
        {"shoot", "shoot"},
        {"one_two", "one_two"},
        {"dribble", "dribble"},
        {"tackle", "tackle"},
        {"intercept", "intercept"},
        {"charge", "charge"},
        {"keeper_catch", "catch"},
        {"keeper_punch", "punch"},
        {"keeper_dive", "dive"},
        {"header", "header"},
        {"volley", "volley"},
        {"chest_control", "chest_control"},
        {"air_intercept", "air_intercept"},
        {"jump_block", "jump_block"},
        {"special_tiger_shot", "shoot"},
        {"special_eagle_shot", "shoot"},
        {"special_genius_dribble", "dribble"},
        {"special_burst_dribble", "dribble"},
        {"special_scissor_tackle", "tackle"},
        {"special_power_charge", "charge"},
        {"special_perfect_cut", "intercept"},
        {"special_tiger_header", "header"},
        {"special_genius_volley", "volley"},
        {"special_overhead_kick", "overhead_kick"},
        {"special_route_one", "pass"},
        {"special_la_pausa", "dribble"},
        {"special_iron_wall_block", "jump_block"},
        {"special_drive_pass", "pass"},
        {"special_miracle_save", "dive"},
        {"special_sliding_block", "tackle"}};
    return list;
}

// Picks a card style for commands whose data names none. The special flag outranks the phase: a
// special move in phase "keeper" gets "special_attack", not "keeper". An empty or unknown phase
// ends at "basic_attack".
std::string default_style(const std::string& phase, bool special) {
    if (special)
        return (phase == "defense" || phase == "aerial_defense") ? "special_defense"
                                                                 : "special_attack";
    if (phase == "keeper") return "keeper";
    if (phase == "defense") return "basic_defense";
    if (phase == "aerial_attack") return "aerial";
    if (phase == "aerial_defense") return "aerial_defense";
    return "basic_attack";
}

// Reads a data file the way the game does: commas before a closing bracket are dropped.
bool read_json(const std::string& path, nlohmann::json& out) {
    // A file that can't be opened returns false without a message, because the data files are
    // optional; a parse error is reported. In both cases out keeps its old value.
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The bracket is captured and put back without the comma and blanks before it: "[1, 2, ]"
    // becomes "[1, 2]". The JSON parser would reject the first form.
    const std::string cleaned = std::regex_replace(text.str(), std::regex(R"(,\s*([\]}]))"), "$1");
    try {
        out = nlohmann::json::parse(cleaned);
    } catch (const std::exception& e) {
        std::cerr << "assetgen: could not parse " << path << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

// Gives "" for a non-object, a missing key and a value that is not a string, so callers can test
// for emptiness alone and a number or null in the data doesn't throw.
std::string text_of(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto found = object.find(key);
    return (found != object.end() && found->is_string()) ? found->get<std::string>() : "";
}

// Only PNG paths inside assets/art are written; anything else in the data is reported.
bool is_art_path(const std::string& path) {
    // An empty path just means that the data names no picture, so it is refused without the
    // message below.
    if (path.empty()) return false;
    // rfind with position 0 matches only at the very start. That also rules out absolute paths,
    // which operator/ in save would use in place of out_root_. The length is tested before the
    // subtraction because size() - 4 would wrap for shorter text. The extension must be lower
    // case.
    if (path.rfind("assets/art/", 0) == 0 && path.size() > 4 &&
        path.substr(path.size() - 4) == ".png" && path.find("..") == std::string::npos) {
        return true;
    }
    std::cerr << "assetgen: skipping art path outside assets/art or not a .png: " << path << "\n";
    return false;
}

std::string lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which plain char can
    // hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The game's default portrait path: country and name in lower case, blanks as hyphens,
// points dropped.
std::string default_portrait_path(const std::string& country, const std::string& name) {
    // For example country "BRAZIL" and name "T. Lion" give
    // "assets/art/portraits/brazil-t-lion.png": the point goes and the blank becomes a hyphen.
    std::string n;
    for (char c : lower(name)) {
        if (c == ' ')
            n += '-';
        else if (c != '.')
            n += c;
    }
    return "assets/art/portraits/" + lower(country) + "-" + n + ".png";
}

// Accepts six or three hex digits, with or without '#', and falls back to WHITE for text it can't
// use, so a bad colour in the squad data doesn't end the run.
P::Rgba parse_hair_color(std::string text) {
    // For text of blanks only, find_first_not_of returns npos and everything is erased. The next
    // line then gets npos + 1, which is 0, and erases from the start of an empty string, which is
    // allowed.
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t") + 1);
    if (text.empty()) return ArtPalette::WHITE;
    if (text[0] == '#') text.erase(0, 1);
    // Short form, each digit doubled: "8af" becomes "88aaff". A colour word such as "red" also
    // passes here, as "rreedd", and is turned away when stoul throws.
    if (text.size() == 3) text = {text[0], text[0], text[1], text[1], text[2], text[2]};
    if (text.size() < 6) return ArtPalette::WHITE;
    try {
        // Digits after the sixth are cut off, so the alpha part of an eight-digit colour has no
        // effect.
        return P::from_hex(static_cast<std::uint32_t>(std::stoul(text.substr(0, 6), nullptr, 16)));
    } catch (const std::exception&) {
        return ArtPalette::WHITE;
    }
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// palette_ needs repo_root_, players_ needs palette_ and sheet_ needs players_, so those
// declarations must keep their order. The paths use repo_root_ because the parameter has been
// moved from by then.
AssetGenerator::AssetGenerator(std::string repo_root, std::string out_root)
    : repo_root_(std::move(repo_root)),
      out_root_(std::move(out_root)),
      palette_(repo_root_ + "/assets/src"),
      players_(repo_root_ + "/assets/src", palette_),
      sheet_(players_.sheet()) {
    read_data_files();
}

// Builds the commands in three passes: commands.json or the built-in list, then overrides from
// command_card_ui.json, then defaults for whatever is still empty. The squads follow and don't
// depend on the commands.
void AssetGenerator::read_data_files() {
    const std::string json_dir = repo_root_ + "/assets/json/";
    nlohmann::json commands, cards, squads;
    std::map<std::string, CommandArt> by_id;
    // Remembers the order in which ids first appear, since the map sorts them by name and the
    // effect seeds follow the position.
    std::vector<std::string> order;
    // A repeated id replaces the earlier entry as a whole but keeps its first position. The id is
    // copied into order before art is moved from.
    auto add = [&](CommandArt art) {
        if (!by_id.count(art.id)) order.push_back(art.id);
        by_id[art.id] = std::move(art);
    };
    // The built-in list is used when the file is missing, doesn't parse or has no "commands"
    // array. An array that is present but empty counts as data and leaves no commands.
    if (read_json(json_dir + "commands.json", commands) && commands.is_object() &&
        commands.contains("commands") && commands["commands"].is_array()) {
        for (const auto& entry : commands["commands"]) {
            CommandArt art;
            art.id = text_of(entry, "id");
            if (art.id.empty()) continue;
            art.base_action = text_of(entry, "base_action");
            art.phase = text_of(entry, "phase");
            art.special = entry.is_object() && entry.value("is_special", false);
            art.icon_path = text_of(entry, "icon_path");
            art.fx_path = text_of(entry, "fx_sheet_path");
            add(art);
        }
    } else {
        // Derives from the id and action what the file would have stated. "special_miracle_save"
        // with "dive" becomes special, gets phase "keeper" and the effect sheet
        // "assets/art/fx/special_miracle_save.png"; a base command such as "pass" gets no effect
        // sheet.
        for (const auto& [id, action] : default_commands()) {
            CommandArt art;
            art.id = id;
            art.base_action = action;
            art.special = id.rfind("special_", 0) == 0;
            art.phase = (action == "catch" || action == "punch" || action == "dive") ? "keeper"
                        : (action == "tackle" || action == "intercept" || action == "charge" ||
                           action == "jump_block")
                            ? "defense"
                            : "attack";
            if (art.special) art.fx_path = "assets/art/fx/" + id + ".png";
            add(art);
        }
    }
    if (read_json(json_dir + "command_card_ui.json", cards) && cards.is_object()) {
        if (cards.contains("commands") && cards["commands"].is_object()) {
            for (const auto& [id, entry] : cards["commands"].items()) {
                auto found = by_id.find(id);
                // The card file can only refine commands that are already known; it can't add one.
                if (found == by_id.end()) continue;
                // An icon named here wins over the icon_path from commands.json, but an empty one
                // must not wipe it out.
                if (!text_of(entry, "icon").empty())
                    found->second.icon_path = text_of(entry, "icon");
                found->second.card_art_path = text_of(entry, "card_art");
                found->second.style = text_of(entry, "style");
            }
        }
        if (cards.contains("target_options") && cards["target_options"].is_object()) {
            for (const auto& [kind, entry] : cards["target_options"].items()) {
                // target_card_art_ holds two kinds of value under the output path: a card style,
                // or "icon:" plus the option's name. write_all tells them apart by that prefix. If
                // two options name the same path, the later one replaces the earlier.
                const std::string style =
                    text_of(entry, "style").empty() ? "target" : text_of(entry, "style");
                if (!text_of(entry, "card_art").empty())
                    target_card_art_[text_of(entry, "card_art")] = style;
                if (!text_of(entry, "icon").empty())
                    target_card_art_[text_of(entry, "icon")] = "icon:" + kind;
            }
        }
    }
    // Has to run after the card file is read, as filling in the defaults earlier would let its
    // empty style text overwrite them. An icon path is set for each command here, while the card
    // and effect paths may stay empty, which means not to write them.
    for (const auto& id : order) {
        CommandArt art = by_id[id];
        if (art.style.empty()) art.style = default_style(art.phase, art.special);
        if (art.icon_path.empty()) art.icon_path = "assets/art/ui/icons/" + id + ".png";
        commands_.push_back(art);
    }
    if (read_json(json_dir + "squads.json", squads) && squads.is_array()) {
        for (const auto& team : squads) {
            const std::string country = text_of(team, "country");
            // contains must come before the index: team is const, and operator[] on a const JSON
            // object is undefined for a missing key.
            if (country.empty() || !team.contains("players") || !team["players"].is_array())
                continue;
            for (const auto& entry : team["players"]) {
                SquadPlayer p;
                p.country = country;
                p.name = text_of(entry, "name");
                if (p.name.empty()) continue;
                p.portrait_path = text_of(entry, "portrait_path");
                if (p.portrait_path.empty())
                    p.portrait_path = default_portrait_path(country, p.name);
                p.hair_style = text_of(entry, "hair_style");
                p.hair_color = text_of(entry, "hair_color");
                // A missing skin or one that isn't an integer leaves SquadPlayer's default of 1.
                if (entry.contains("skin") && entry["skin"].is_number_integer())
                    p.skin = entry["skin"].get<int>();
                squad_players_.push_back(p);
            }
        }
    }
}

bool AssetGenerator::save(const std::string& relative, const Image& image) {
    const fs::path path = fs::path(out_root_) / relative;
    std::error_code ec;
    // The error code only keeps this from throwing. If the directory could not be made, save_png
    // fails next and that error is the one reported.
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (!image.save_png(path.string(), &error)) {
        std::cerr << "assetgen: " << error << "\n";
        ok_ = false;
        return false;
    }
    return true;
}

bool AssetGenerator::save_bytes(const std::string& relative,
                                const std::vector<std::uint8_t>& bytes) {
    const fs::path path = fs::path(out_root_) / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that did not open makes the write fail too, so this one test covers both.
    if (!out) {
        std::cerr << "assetgen: could not write " << path << "\n";
        ok_ = false;
        return false;
    }
    return true;
}

// Makes one track through a temporary WAV and the external program lame, which must be on the
// PATH. The process id in the temporary name keeps two runs at the same time from overwriting each
// other's file.
bool AssetGenerator::write_music(const std::string& name) {
    // The WAV is an intermediate: lame turns it into the MP3 the game streams.
    const fs::path wav = fs::temp_directory_path() /
                         ("assetgen-" + std::to_string(::getpid()) + "-" + name + ".wav");
    {
        // The stream lives in its own block so that its destructor has flushed and closed the WAV
        // before lame opens it.
        const auto bytes = ChipSynth::wav_bytes(ChipSynth::music(name), ChipSynth::MUSIC_RATE);
        std::ofstream out(wav, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const fs::path mp3 = fs::path(out_root_) / "assets/music" / (name + ".mp3");
    std::error_code ec;
    fs::create_directories(mp3.parent_path(), ec);
    // The single quotes keep a path with blanks together as one shell argument. The result is mono
    // at a constant 128 kbit/s.
    const std::string command = "lame --quiet --preset cbr 128 -m m --noreplaygain '" +
                                wav.string() + "' '" + mp3.string() + "'";
    const int status = std::system(command.c_str());
    // Removed before the status is looked at, so the temporary file goes away after a failed run
    // as well.
    fs::remove(wav, ec);
    if (status != 0) {
        std::cerr << "assetgen: lame failed for " << name
                  << " (is the Debian package lame installed?)\n";
        ok_ = false;
        return false;
    }
    return true;
}

// Builds one finished figure: the whole sheet is recoloured to the skin and kit rows, one frame is
// cut out and the hair is laid over it. An unknown country gets kit row 0, and an empty hair style
// leaves the hair layer out.
Image AssetGenerator::dressed_frame(int frame, int skin, const std::string& country,
                                    const std::string& hair_style,
                                    const std::string& hair_color) const {
    const engine::PaletteRecolor recolor(palette_.skin_palette_image(),
                                         palette_.team_palette_image());
    Image figure = PlayerSheetPainter::frame_of(
        recolor.recolor(sheet_, skin, palette_.kit_row(country)), frame);
    if (!hair_style.empty()) {
        // The mask is cut with the same frame number as the figure, so both have the same pose and
        // the blit needs no offset. Hair colour comes from tinting the mask, not from the
        // palettes.
        const Image hair = PlayerSheetPainter::frame_of(players_.hair_mask(hair_style), frame);
        figure.blit(P::tinted(hair, parse_hair_color(hair_color)), 0, 0);
    }
    return figure;
}

// Carries on after a failed file, so one run reports all problems. As ok_ is not reset, a second
// call on the same object still returns false after an earlier failure.
bool AssetGenerator::write_all(bool with_music) {
    // These trees hold generated files only: start them afresh so nothing stale survives.
    for (const char* dir : {"assets/art", "assets/music", "assets/sfx"}) {
        std::error_code ec;
        // Only these three directories go, so assets/src and assets/json survive when out_root is
        // the repository itself. Music is removed even if with_music is false, and such a run
        // leaves none behind.
        fs::remove_all(fs::path(out_root_) / dir, ec);
    }
    const std::string chars = "assets/art/characters/";
    save(chars + "soccer-player.png", sheet_);
    save(chars + "player-shadow.png", players_.shadow());
    for (const auto& style : PlayerSheetPainter::hair_styles())
        save(chars + "hair/" + style + "_mask.png", players_.hair_mask(style));
    {
        // The separators are put in front of each item but the first, as JSON allows no trailing
        // comma. An animation "x" with frames 4 and 5 becomes "x": [4, 5].
        std::string json = "{\n";
        bool first = true;
        for (const auto& [name, frames] : players_.animations()) {
            json += std::string(first ? "" : ",\n") + "  \"" + name + "\": [";
            for (std::size_t i = 0; i < frames.size(); ++i)
                json += (i ? ", " : "") + std::to_string(frames[i]);
            json += "]";
            first = false;
        }
        json += "\n}\n";
        save_bytes(chars + "soccer-player-animations.json",
                   std::vector<std::uint8_t>(json.begin(), json.end()));
    }
    save("assets/art/palettes/skin-colors-palette.png", palette_.skin_palette_image());
    save("assets/art/palettes/teams-color-palette.png", palette_.team_palette_image());
    save("assets/art/props/cpu.png", FieldPainter::control_marker("CPU", P::rgb(200, 200, 210)));
    save("assets/art/props/1p.png", FieldPainter::control_marker("1P", ArtPalette::GOLD));
    save("assets/art/props/2p.png", FieldPainter::control_marker("2P", P::rgb(90, 220, 240)));
    save("assets/art/ball/soccer-ball.png", FieldPainter::ball());
    save("assets/art/field/field.png", FieldPainter::field());
    save("assets/art/field/goal-home.png", FieldPainter::goal(true));
    save("assets/art/field/goal-away.png", FieldPainter::goal(false));
    save("assets/art/fx/spark.png", FieldPainter::spark());
    for (const char* country : COUNTRIES)
        save("assets/art/ui/flags/flag-" + lower(country) + ".png", UiPainter::flag(country));
    save("assets/art/ui/flags/flag-placeholder.png", UiPainter::flag(""));
    save("assets/art/ui/teamselection/quarters-label.png",
         UiPainter::stage_label("QUARTER-FINALS"));
    save("assets/art/ui/teamselection/semis-label.png", UiPainter::stage_label("SEMI-FINALS"));
    save("assets/art/ui/teamselection/finals-label.png", UiPainter::stage_label("FINAL"));
    for (const char* kind : {"main-menu", "team-selection", "tournament"}) {
        save(std::string("assets/art/ui/backgrounds/") + kind + ".png",
             UiPainter::background(kind));
    }
    // Blank cards, one per style name that default_style can return, plus "target". A new style
    // there needs an entry here to get its blank card.
    for (const char* style : {"basic_attack", "basic_defense", "aerial", "aerial_defense", "keeper",
                              "special_attack", "special_defense", "target"}) {
        save(std::string("assets/art/ui/cards/") + style + ".png", UiPainter::card(style, Image()));
    }
    // The seed counts commands, including those without an effect sheet. Inserting a command
    // therefore changes the seed of each one after it.
    unsigned seed = 1;
    for (const auto& c : commands_) {
        const Image icon = UiPainter::icon(c.base_action, c.special);
        if (is_art_path(c.icon_path)) save(c.icon_path, icon);
        if (!c.card_art_path.empty() && is_art_path(c.card_art_path))
            save(c.card_art_path, UiPainter::card(c.style, icon));
        if (!c.fx_path.empty() && is_art_path(c.fx_path))
            save(c.fx_path, FieldPainter::effect_sheet(c.base_action, seed));
        ++seed;
    }
    for (const auto& [path, what] : target_card_art_) {
        if (!is_art_path(path)) continue;
        // Only the teammate option's icon uses the "pass" picture; any other value, card styles
        // included, takes "shoot".
        const Image target_icon =
            UiPainter::icon(what == "icon:teammate" ? "pass" : "shoot", false);
        save(path, what.rfind("icon:", 0) == 0 ? target_icon : UiPainter::card(what, target_icon));
    }
    // Portraits are made from frame 0, with the shirt colour of the player's country passed along.
    // A country without a kit row uses row 0 for both the figure and that colour.
    for (const auto& p : squad_players_) {
        if (!is_art_path(p.portrait_path)) continue;
        save(p.portrait_path,
             UiPainter::portrait(dressed_frame(0, p.skin, p.country, p.hair_style, p.hair_color),
                                 palette_.kit_for(p.country).colors[ArtPalette::SHIRT]));
    }
    for (const auto& name : ChipSynth::sound_names()) {
        save_bytes("assets/sfx/" + name + ".wav",
                   ChipSynth::wav_bytes(ChipSynth::sound(name), ChipSynth::SFX_RATE));
    }
    if (with_music) {
        for (const auto& name : ChipSynth::music_names()) write_music(name);
    }
    return ok_;
}

Image AssetGenerator::contact_sheet() const {
    const auto& styles = PlayerSheetPainter::hair_styles();
    const int cell = 26;
    Image out(560, 420, P::rgb(36, 40, 60));
    // Top: every kit row (eight countries and the default) x three skins, each with a hair style.
    const std::vector<std::string> kits = {"DEFAULT", "FRANCE",  "ARGENTINA", "BRAZIL", "SPAIN",
                                           "ENGLAND", "GERMANY", "PORTUGAL",  "NORWAY"};
    const char* hair_colors[] = {"#2a1c14", "#e8c860", "#8a4a22", "#101010", "#c0c0c0"};
    out.fill_rect(0, 0, 560, 100, ArtPalette::GRASS);
    for (std::size_t k = 0; k < kits.size(); ++k) {
        for (int skin = 0; skin < 3; ++skin) {
            // Numbers the figures across all kits. Kit 2 with skin 1 is figure 7: drawn at x = 144
            // with hair colour 7 % 5 = 2. Three figures of 20 pixels match the 60-pixel step of
            // the labels.
            const std::size_t idx = k * 3 + skin;
            const Image f =
                dressed_frame(0, skin, kits[k], styles[idx % styles.size()], hair_colors[idx % 5]);
            out.blit(f, 4 + static_cast<int>(idx) * 20, 2);
        }
        PixelFont::draw(out, 8 + static_cast<int>(k) * 60, 36, kits[k].substr(0, 3),
                        ArtPalette::WHITE);
    }
    // Ten hair styles on one player, then one animation strip per action.
    for (std::size_t h = 0; h < styles.size(); ++h) {
        // Ten styles end with one at x = 4 + 9 * 24 = 220, which keeps them left of the animation
        // frames starting at 250.
        out.blit(dressed_frame(0, static_cast<int>(h % 3), "BRAZIL", styles[h], hair_colors[h % 5]),
                 4 + static_cast<int>(h) * 24, 44);
    }
    int x = 250, y = 44;
    for (const auto& [name, frames] : players_.animations()) {
        for (int f : frames) {
            out.blit(dressed_frame(f, 1, "FRANCE", "short_spike", "#201510"), x, y);
            x += cell;
            // Wraps after 12 frames: the last is drawn at 250 + 11 * 26 = 536, and the next x,
            // 562, is past the limit. The position carries over between animations, so a new one
            // continues on the current row.
            if (x > 540) {
                x = 250;
                y += 32;
            }
        }
    }
    // Flags, ball, markers, icons, cards, fx.
    int fx_x = 4;
    for (const char* c : COUNTRIES) {
        out.blit(UiPainter::flag(c), fx_x, 110 + 0);
        fx_x += 48;
    }
    out.blit(UiPainter::flag(""), fx_x, 110);
    out.blit(FieldPainter::ball().scaled(2), 4, 145);
    out.blit(FieldPainter::control_marker("CPU", P::rgb(200, 200, 210)), 80, 145);
    out.blit(FieldPainter::control_marker("1P", ArtPalette::GOLD), 100, 145);
    out.blit(FieldPainter::control_marker("2P", P::rgb(90, 220, 240)), 116, 145);
    out.blit(FieldPainter::goal(true), 140, 140);
    out.blit(FieldPainter::goal(false), 164, 140);
    out.blit(FieldPainter::spark(), 190, 145);
    out.blit(UiPainter::stage_label("QUARTER-FINALS"), 230, 145);
    int ix = 4, iy = 222;
    for (const auto& c : commands_) {
        out.blit(UiPainter::icon(c.base_action, c.special), ix, iy);
        ix += 18;
        // Thirty icons fit in a row, from x = 4 to 526; the 31 built-in commands need a second row
        // at y = 240, above the cards at 262.
        if (ix > 540) {
            ix = 4;
            iy += 18;
        }
    }
    int cx = 4;
    for (const char* style : {"basic_attack", "basic_defense", "aerial", "aerial_defense", "keeper",
                              "special_attack", "special_defense", "target"}) {
        // Style names that start with "special" show the special version of the icon. The eight
        // cards end with one at x = 298, before the effect sheets at 344.
        out.blit(UiPainter::card(
                     style, UiPainter::icon("shoot", std::string(style).rfind("special", 0) == 0)),
                 cx, 262);
        cx += 42;
    }
    out.blit(FieldPainter::effect_sheet("shoot", 1), 344, 262);
    out.blit(FieldPainter::effect_sheet("dribble", 2), 410, 262);
    out.blit(FieldPainter::effect_sheet("dive", 3), 476, 262);
    out.blit(UiPainter::portrait(dressed_frame(0, 2, "ENGLAND", "afro_curl", "#1a1a1a"),
                                 palette_.kit_for("ENGLAND").colors[0]),
             4, 330);
    out.blit(UiPainter::portrait(dressed_frame(0, 0, "NORWAY", "long_back", "#e8c860"),
                                 palette_.kit_for("NORWAY").colors[0]),
             56, 330);
    out.blit(FieldPainter::field().sub_image(0, 0, 440, 384).sub_image(0, 100, 440, 90).scaled(1),
             112, 330);
    return out;
}
