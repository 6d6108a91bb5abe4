#pragma once
// DataLoader: the game's data store, one global singleton node for the whole run. It reads the
// six data files once, when it is constructed (commands, texts, card layouts, teams, squads,
// intent profiles, in that order: squads keep only default specials whose command exists), and
// then only answers look-ups. A missing or broken file is reported and that step stays empty;
// every look-up answers a miss with null, an empty value or the caller's fallback.
//
// instance() is the node in the tree, or null (see GameSettings for the pattern).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dictionary.h"
#include "engine/core/node.h"
#include "engine/core/variant.h"
#include "game/resources/command_resource.h"
#include "game/resources/player_resource.h"
#include "game/resources/team_resource.h"

namespace game {

class RangeReport;

class DataLoader : public engine::Node {
  public:
    static constexpr const char* DEFAULT_COUNTRY = "DEFAULT";
    static constexpr const char* COMMANDS_FILE = "commands.json";
    static constexpr const char* LOCALIZATION_FILE = "localization.json";
    static constexpr const char* COMMAND_CARD_UI_FILE = "command_card_ui.json";
    static constexpr const char* TEAMS_FILE = "teams.json";
    static constexpr const char* SQUADS_FILE = "squads.json";
    static constexpr const char* PLAYER_INTENT_PROFILES_FILE = "player_intent_profiles.json";
    static constexpr int SQUAD_SIZE = 6;
    // A match needs two countries with a valid squad.
    static constexpr size_t MIN_MATCH_COUNTRIES = 2;
    // The shipped files nest four levels deep; a file nested deeper than this is refused
    // before anything walks it (thousands of levels would overflow the stack).
    static constexpr int MAX_NESTING_DEPTH = 32;
    // A squad entry without a regeneration value gets the player body's default (Player's
    // DEFAULT_GUTS_REGEN_PER_SEC), not the record's own 5.0.
    static constexpr double DEFAULT_GUTS_REGEN_PER_SEC = 7.0;

    // Reads the shipped files under the data directory's assets/json.
    DataLoader();
    // Reads and parses one data file, given its path: parse_json_file, or a test's own.
    using FileReader = std::function<engine::Variant(const std::string& path)>;

    // Reads the six files from `json_dir` (tests point it at fixture folders).
    explicit DataLoader(const std::string& json_dir);
    // The same through `read` (the loader's fuzzer parses only the file it fuzzes).
    DataLoader(const std::string& json_dir, FileReader read);
    ~DataLoader() override;

    static DataLoader* instance();

    // Look-ups ---------------------------------------------------------------------------
    std::vector<std::shared_ptr<PlayerResource>> get_squad(const std::string& country) const;
    // "DEFAULT" first (never a team), then each squads-file team in file order.
    const std::vector<std::string>& get_countries() const { return countries; }
    std::shared_ptr<TeamResource> get_team_profile(const std::string& country) const;
    std::string get_team_display_name(const std::string& country,
                                      const std::string& language_code = "") const;
    std::shared_ptr<CommandResource> get_command(const std::string& command_id) const;
    // True when some role's default list names a command that exists: without one no player
    // has anything to choose in command mode.
    bool has_usable_commands() const;
    std::vector<std::shared_ptr<CommandResource>> get_player_commands(
        const std::vector<std::string>& command_ids) const;
    std::vector<std::shared_ptr<CommandResource>> get_player_special_moves(
        const std::vector<std::string>& special_move_ids) const;
    // The key's text in the language (empty: the settings language, else "zh_cn"), else its
    // "zh_cn" text, else its "en" text, else the fallback.
    std::string get_localized_text(const std::string& key, const std::string& fallback = "",
                                   const std::string& language_code = "") const;
    // The same through the global store; the fallback while there is none.
    static std::string localized(const std::string& key, const std::string& fallback);
    // Deep copies: callers may change them.
    engine::Dictionary get_command_card_config(const std::string& command_id) const;
    engine::Dictionary get_target_card_config(const std::string& target_kind) const;
    // The command's card layout as the store holds it, for reading only (the card hand reads it
    // for every card it draws); empty when there is none.
    engine::Dictionary view_command_card_config(const std::string& command_id) const;
    std::string get_command_title(const CommandResource* command) const;
    std::string get_command_title(const std::shared_ptr<CommandResource>& command) const {
        return get_command_title(command.get());
    }
    std::string get_command_description(const CommandResource* command) const;
    std::string get_command_description(const std::shared_ptr<CommandResource>& command) const {
        return get_command_description(command.get());
    }
    engine::Dictionary get_player_intent_profile(const std::string& country,
                                                 const std::string& player_name) const;
    // The player's profile as the store holds it, for reading only (the off-ball brain reads it
    // at every evaluation); empty when there is none.
    engine::Dictionary view_player_intent_profile(const std::string& country,
                                                  const std::string& player_name) const;
    static std::string get_player_intent_profile_key(const std::string& country,
                                                     const std::string& player_name);

    // Loading helpers ----------------------------------------------------------------------
    // Nil (after reporting why) when the file cannot be read or parsed, or holds only null.
    static engine::Variant parse_json_file(const std::string& path);
    // The same for a file's text already read; `path` names the file in the reports.
    static engine::Variant parse_json_text(const std::string& file_text, const std::string& path);
    // Drops every comma followed only by blanks and a closing brace or bracket, quoted texts too.
    static std::string strip_trailing_commas(const std::string& json_text);
    // How deep the brackets and braces outside quoted texts nest (0 for a bare value).
    static int nesting_depth(const std::string& json_text);
    // Numbers too large for a real (1e999) written as the largest real of their sign, so that
    // they are held to their field's limits like 1e308 instead of failing the whole file.
    static std::string cap_overflowing_numbers(const std::string& json_text);
    static double derive_shot_rating(int role, double power, double technique);
    // `body_scale` as read, before the record clamps it.
    static double derive_head_rating(int role, double power, double technique, double defense,
                                     double body_scale);
    static std::string default_portrait_path(const std::string& country, const std::string& name);

    std::vector<std::string> get_player_command_ids(const std::string& country,
                                                    const std::string& player_name, int role) const;
    std::vector<std::string> get_player_special_move_ids(const std::string& country,
                                                         const std::string& player_name, int role,
                                                         int star_rating) const;
    void append_country_default_special_ids(std::vector<std::string>& result,
                                            const engine::Variant& ids, int role,
                                            int star_rating) const;
    static bool is_country_default_special_eligible(const CommandResource& command, int role,
                                                    int star_rating);
    static void append_unique_ids(std::vector<std::string>& result, const engine::Variant& ids);

  protected:
    void enter_tree() override;
    void exit_tree() override;

  private:
    void load_all();
    void load_commands();
    void load_localization();
    void load_command_card_ui();
    void load_teams();
    void load_squads();
    void load_player_intent_profiles();
    // Values held to their limits are noted in `held`, reported once for the file.
    void load_squad_team(const engine::Variant& team, size_t index, RangeReport& held);
    void report_repeated_names(const std::string& country,
                               const std::vector<std::shared_ptr<PlayerResource>>& players) const;
    std::shared_ptr<PlayerResource> build_player(const std::string& country,
                                                 const engine::Dictionary& entry,
                                                 RangeReport& held) const;
    std::string path_of(const char* file) const;
    // The card layout of a command as stored (not copied); nil when there is none.
    engine::Variant card_entry(const std::string& command_id) const;

    std::string json_dir_;
    FileReader read_file_;

    std::vector<std::string> countries;
    std::map<std::string, std::vector<std::shared_ptr<PlayerResource>>> squads;
    std::map<std::string, std::shared_ptr<TeamResource>> teams;
    std::map<std::string, std::shared_ptr<CommandResource>> commands;
    engine::Dictionary localization;
    engine::Dictionary command_card_ui;
    engine::Dictionary role_default_commands;
    engine::Dictionary country_default_special_moves;
    engine::Dictionary player_special_moves;
    std::map<std::string, engine::Dictionary> player_intent_profiles;
};

}  // namespace game
