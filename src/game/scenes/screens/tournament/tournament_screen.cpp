/*
 * Shows the cup as a bracket of flags while it runs and as a champion panel with hopping figures
 * once it is over. The constructor builds the fixed bracket cells; ready() takes the cup from
 * screen_data, prepares its stage, builds the hidden champion parts and then fills everything
 * through refresh_brackets(). A key or pointer press ends in submit_selection(), which starts the
 * human's pending match or returns to the main menu. The bracket cells depend on the order in
 * which Tournament lists its matches, so the two must change together.
 */
#include "game/scenes/screens/tournament/tournament_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node_2d.h"
#include "engine/input/input_event.h"
#include "engine/render/color_rect.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "engine/render/panel.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_rect.h"
#include "engine/render/viewport.h"
#include "game/scenes/audio/sound_player.h"
#include "game/scenes/characters/player.h"
#include "game/scenes/game_manager/game_manager.h"
#include "game/scenes/screens/tournament/bracket_flag.h"
#include "game/scenes/screens/tournament/match.h"
#include "game/utils/data_loader.h"
#include "game/utils/flag_helper.h"
#include "game/utils/key_utils.h"

namespace game {

namespace {
const engine::Color GOLD{1.0f, 0.84f, 0.2f, 1};
const engine::Color PANEL_BODY_COLOR{0.05f, 0.06f, 0.14f, 0.94f};
const engine::Color PANEL_SHADOW_COLOR{0, 0, 0, 0.45f};
const engine::Color HEADER_COLOR{0.16f, 0.12f, 0.03f, 0.95f};
const engine::Color ROUTE_COLOR{0.62f, 0.84f, 1.0f, 1};
const engine::Color FLAG_FRAME_COLOR{0.92f, 0.92f, 0.96f, 1};
const engine::Color CONNECTOR_COLOR{0.95f, 0.95f, 1.0f, 0.55f};
const engine::Color SHADOW_TINT{0, 0, 0, 0.38f};

// Bracket layout: quarter-finals at the outer edges, the final in the middle.
const engine::Vector2 BRACKET_FLAG_SIZE{30, 19};
constexpr double STAGE_TITLE_Y = 5;
constexpr double STAGE_TITLE_HEIGHT = 16;
// Each later stage sits halfway between the two cells that feed it: 40 is the middle of 26 and 54,
// 110 of 96 and 124, and FINAL_Y 75 of 40 and 110. Move them together or the connectors become
// lopsided.
const std::array<double, 4> QF_Y{26, 54, 96, 124};
const std::array<double, 2> SF_Y{40, 110};
constexpr double FINAL_Y = 75;
// These are the left edges of the left half; build_bracket() mirrors them for the right half.
constexpr double QF_X = 8;
constexpr double SF_X = 50;
constexpr double FINAL_X = 94;

// Champion panel layout.
const engine::Rect2 PANEL_RECT{46, 20, 188, 126};
constexpr double HEADER_HEIGHT = 16;
// A screen position, not an offset into PANEL_RECT: it must stay between the panel's edges at 46
// and 234.
constexpr double DIVIDER_X = 150;
const engine::Vector2 CHAMPION_FLAG_SIZE{44, 28};
constexpr double CORNER_MARK = 5;
// Three places on either side, indexed by figure number, so the array size is tied to the figure
// count.
const std::array<engine::Vector2, TournamentScreen::CELEBRATION_FIGURE_COUNT> FIGURE_PLACES{
    {{18, 172}, {44, 174}, {70, 172}, {210, 172}, {236, 174}, {262, 172}}};
constexpr double FIGURE_PHASE_STEP = 0.62;
constexpr double HOP_HEIGHT = 7;
constexpr double HOP_SPEED = 7.2;
constexpr double FRAMES_PER_SEC = 8;

void replace_all(std::string& text, const std::string& what, const std::string& with) {
    // An empty search text is found at every position, so the loop below would not end.
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

engine::Label* make_label(engine::Node& parent, const char* name, const engine::Rect2& rect,
                          int font_size, const engine::Color& color,
                          engine::Label::HorizontalAlignment align) {
    auto* label = parent.make_child<engine::Label>(name);
    label->set_position(rect.position);
    label->set_size(rect.size);
    label->set_font_size(font_size);
    label->set_font_color(color);
    label->set_outline_size(1);
    label->set_horizontal_alignment(align);
    label->set_vertical_alignment(engine::Label::VerticalAlignment::CENTER);
    label->set_clip_text(true);
    label->set_text_overrun_behavior(engine::Label::OverrunBehavior::TRIM_ELLIPSIS);
    return label;
}

engine::ColorRect* make_rect(engine::Node& parent, const char* name, const engine::Rect2& rect,
                             const engine::Color& color) {
    auto* shape = parent.make_child<engine::ColorRect>(name);
    shape->set_position(rect.position);
    shape->set_size(rect.size);
    shape->set_color(color);
    return shape;
}

// The cells of one container, top to bottom.
std::vector<BracketFlag*> make_cells(engine::Node2D& container, double x,
                                     const std::vector<double>& ys) {
    std::vector<BracketFlag*> cells;
    for (size_t i = 0; i < ys.size(); ++i) {
        auto* cell =
            container.make_child<BracketFlag>("BracketFlag" + std::to_string(i), BRACKET_FLAG_SIZE);
        cell->set_position({x, ys[i]});
        // The placeholder stays on cells whose match is not drawn yet; refresh_brackets() sets
        // flags just for existing matches.
        cell->set_texture(engine::TextureCache::singleton().get(FlagHelper::PLACEHOLDER_PATH));
        cells.push_back(cell);
    }
    return cells;
}

// An elbow from the middle of two cells' inner edges to the next stage's cell.
void connect(engine::Node& parent, double from_x, double y_a, double y_b, double to_x,
             double to_y) {
    auto* line = parent.make_child<engine::Line>("Connector");
    const double half = BRACKET_FLAG_SIZE.y / 2;
    const double mid_x = (from_x + to_x) / 2;
    // One stroke draws both arms by going out to the second cell and back. For the upper left
    // quarter-finals it runs from (38, 35.5) to x 44, down to y 63.5, left to x 38, back to 44, up
    // to 49.5 and right to the semi-final cell at x 50.
    line->set_points({{from_x, y_a + half},
                      {mid_x, y_a + half},
                      {mid_x, y_b + half},
                      {from_x, y_b + half},
                      {mid_x, y_b + half},
                      {mid_x, to_y + half},
                      {to_x, to_y + half}});
    line->set_width(1);
    line->set_default_color(CONNECTOR_COLOR);
}
}  // namespace

// There is no entry for COMPLETE. refresh_brackets() uses the lookup result unchecked, so it must
// ask for these three stages alone.
const std::map<Tournament::Stage, std::string> TournamentScreen::STAGE_TEXTURES = {
    {Stage::QUARTER_FINALS, "assets/art/ui/teamselection/quarters-label.png"},
    {Stage::SEMI_FINALS, "assets/art/ui/teamselection/semis-label.png"},
    {Stage::FINAL, "assets/art/ui/teamselection/finals-label.png"},
};

TournamentScreen::TournamentScreen() : Screen("TournamentScreen", MusicPlayer::Music::TOURNAMENT) {
    // The country read here serves the fallback cup in ready(); the bracket itself marks the
    // country stored in the tournament.
    if (GameManager* manager = GameManager::instance()) player_country = manager->player_setup[0];
    background = make_child<engine::TextureRect>("Background");
    brackets_container = background->make_child<engine::Node2D>("BracketsContainer");
    press_key_label = make_label(*background, "PressKeyLabel", {0, 163, 280, 12}, 7, {1, 1, 1, 1},
                                 engine::Label::HorizontalAlignment::CENTER);
    stage_texture = make_child<engine::TextureRect>("StageTexture");
    stage_texture->set_position({0, STAGE_TITLE_Y});
    stage_texture->set_size({double(engine::Viewport::LOGICAL_WIDTH), STAGE_TITLE_HEIGHT});
    stage_texture->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_CENTERED);
    build_bracket();
}

void TournamentScreen::build_bracket() {
    const double width = engine::Viewport::LOGICAL_WIDTH;
    // The x at which a cell touches the right screen edge. Taking a left column's x from it gives
    // the mirrored column: at a width of 280, QF_X 8 becomes 280 - 30 - 8 = 242.
    const double right_of = width - BRACKET_FLAG_SIZE.x;
    const double w = BRACKET_FLAG_SIZE.x;
    // Lines first, so the flags lie over them.
    connect(*brackets_container, QF_X + w, QF_Y[0], QF_Y[1], SF_X, SF_Y[0]);
    connect(*brackets_container, QF_X + w, QF_Y[2], QF_Y[3], SF_X, SF_Y[1]);
    // On the right half a line starts at the left edge of the outer cells and ends at the right
    // edge of the inner one, so the from and to values are mirrored edges, not cell positions.
    connect(*brackets_container, width - QF_X - w, QF_Y[0], QF_Y[1], width - SF_X, SF_Y[0]);
    connect(*brackets_container, width - QF_X - w, QF_Y[2], QF_Y[3], width - SF_X, SF_Y[1]);
    connect(*brackets_container, SF_X + w, SF_Y[0], SF_Y[1], FINAL_X, FINAL_Y);
    connect(*brackets_container, width - SF_X - w, SF_Y[0], SF_Y[1], width - FINAL_X, FINAL_Y);

    struct Side {
        const char* name;
        Stage stage;
        double x;
        std::vector<double> ys;
    };
    const std::vector<double> qf(QF_Y.begin(), QF_Y.end());
    const std::vector<double> sf(SF_Y.begin(), SF_Y.end());
    // The order matters: left comes before right, so a stage's cells are numbered down the left
    // column and then down the right. Quarter-final cells 0 to 3 are on the left and 4 to 7 on the
    // right. Match i takes cells 2i and 2i + 1, which puts the winners of matches 0 and 1 in the
    // left semi-final, next to their own flags.
    const std::vector<Side> sides = {
        {"QFLeftContainer", Stage::QUARTER_FINALS, QF_X, qf},
        {"QFRightContainer", Stage::QUARTER_FINALS, right_of - QF_X, qf},
        {"SFLeftContainer", Stage::SEMI_FINALS, SF_X, sf},
        {"SFRightContainer", Stage::SEMI_FINALS, right_of - SF_X, sf},
        {"FinalLeftContainer", Stage::FINAL, FINAL_X, {FINAL_Y}},
        {"FinalRightContainer", Stage::FINAL, right_of - FINAL_X, {FINAL_Y}},
    };
    for (const Side& side : sides) {
        auto* container = brackets_container->make_child<engine::Node2D>(side.name);
        for (BracketFlag* cell : make_cells(*container, side.x, side.ys)) {
            flag_containers[side.stage].push_back(cell);
        }
    }
}

void TournamentScreen::ready() {
    tournament = screen_data.tournament;
    // The cup is prepared before the champion panel and the bracket are filled, because both show
    // the state that prepare_current_stage() leaves behind.
    background->set_size(engine::Viewport::singleton().get_visible_size());
    background->set_stretch_mode(engine::TextureRect::StretchMode::KEEP_ASPECT_COVERED);
    background->set_texture(engine::TextureCache::singleton().get(BACKGROUND_PATH));
    if (!tournament) {
        // Every way here carries the cup; without one there is nothing to show but the way out.
        engine::log::error("tournament screen opened without a tournament");
        tournament = std::make_shared<Tournament>(player_country);
        tournament->simulate_to_complete();
    }
    // Returns at once for a finished cup. After a match the human has won, this settles the other
    // matches and moves on to the next stage.
    tournament->prepare_current_stage();
    if (is_complete()) {
        // A finished cup gets this music whoever won it, the human's country or another.
        if (MusicPlayer* music_player = MusicPlayer::instance())
            music_player->play_music(MusicPlayer::Music::WIN);
    }
    build_champion_panel();
    build_celebration_figures();
    refresh_brackets();
}

bool TournamentScreen::is_complete() const {
    return tournament && tournament->is_complete();
}

void TournamentScreen::process(double delta) {
    // The claim is tried after the key test, so frames without a press do not touch
    // last_submit_frame. input() passes the same variable, which ties the key and the pointer to
    // one record of the last submission.
    if (KeyUtils::is_action_just_pressed(ControlScheme::P1, KeyUtils::Action::SHOOT) &&
        claim_submission_frame(last_submit_frame)) {
        submit_selection();
    }
    animate_champion_celebration(delta);
}

void TournamentScreen::input(engine::InputEvent& event) {
    if (!is_accept_press_event(event)) return;
    const engine::Vector2 position = to_logical_viewport_position(event.position);
    // The right and bottom limits are excluded. A press outside the logical screen returns before
    // the event is marked as handled.
    if (position.x < 0 || position.x >= engine::Viewport::LOGICAL_WIDTH || position.y < 0 ||
        position.y >= engine::Viewport::LOGICAL_HEIGHT) {
        return;
    }
    // Marked even if the claim below fails, as the press was still meant for this screen.
    event.handled = true;
    if (claim_submission_frame(last_submit_frame)) submit_selection();
}

void TournamentScreen::submit_selection() {
    if (!tournament) return;
    if (!is_complete()) {
        // Repeats the preparation from ready(). With the human's match still open, the cup stays
        // in its stage and the settled matches keep their results, so the call changes nothing
        // then.
        tournament->prepare_current_stage();
        std::shared_ptr<Match> next_match = tournament->get_current_player_match();
        if (next_match) {
            // The manager receives the bracket's own record, not a copy, and screen_data travels
            // along so that the cup is still known after the match.
            if (GameManager* manager = GameManager::instance()) manager->current_match = next_match;
            transition_screen(SoccerGame::ScreenType::IN_GAME, screen_data);
            if (SoundPlayer* sounds = SoundPlayer::instance())
                sounds->play(SoundPlayer::Sound::UI_SELECT);
            return;
        }
        // The cup is played out as soon as the human is out, so this means a cup the human
        // has no match in; leave rather than start a match without teams.
        engine::log::error("tournament: the human has no match to play");
    }
    // Reached with a finished cup or without a match for the human. Fresh screen data leaves the
    // cup behind.
    transition_screen(SoccerGame::ScreenType::MAIN_MENU, ScreenData::build());
    if (SoundPlayer* sounds = SoundPlayer::instance()) sounds->play(SoundPlayer::Sound::UI_SELECT);
}

void TournamentScreen::refresh_brackets() {
    for (auto& [stage, cells] : flag_containers) {
        // Cells are reset first because the winner, loser and current looks do not clear one
        // another; a repeated refresh would otherwise show leftovers.
        for (BracketFlag* cell : cells) cell->reset_presentation();
    }
    update_champion_panel();
    if (!tournament) return;
    // COMPLETE has neither matches nor a title texture, so a finished cup is drawn up to the
    // final.
    const Stage last = is_complete() ? Stage::FINAL : tournament->current_stage;
    for (Stage stage : {Stage::QUARTER_FINALS, Stage::SEMI_FINALS, Stage::FINAL}) {
        // Relies on the Stage values being declared in playing order.
        if (stage > last) break;
        auto texture = STAGE_TEXTURES.find(stage);
        // Set again in each pass, so the title that remains is that of the last stage reached.
        stage_texture->set_texture(engine::TextureCache::singleton().get(texture->second));
        const std::vector<BracketFlag*>& cells = flag_containers[stage];
        const auto& stage_matches = tournament->matches[stage];
        for (size_t i = 0; i < stage_matches.size(); ++i) {
            const std::shared_ptr<Match>& match = stage_matches[i];
            // Eight quarter-final cells hold matches 0 to 3. A further match would need cells 8
            // and 9 and is skipped.
            if (!match || 2 * i + 1 >= cells.size()) continue;
            BracketFlag* home = cells[2 * i];
            BracketFlag* away = cells[2 * i + 1];
            home->set_texture(FlagHelper::get_texture(match->country_home));
            away->set_texture(FlagHelper::get_texture(match->country_away));
            // An empty winner means an open match. Of those, just the human's match in the current
            // stage gets the border.
            if (!match->winner.empty()) {
                const bool home_won = match->winner == match->country_home;
                (home_won ? home : away)->set_as_winner(match->final_score);
                (home_won ? away : home)->set_as_loser();
            } else if (stage == tournament->current_stage &&
                       match->has_country(tournament->player_country)) {
                (match->country_home == tournament->player_country ? home : away)
                    ->set_as_current_team();
                // The manager already gets the pending match when the bracket is drawn;
                // submit_selection() sets it again just before the match starts.
                if (GameManager* manager = GameManager::instance()) manager->current_match = match;
            }
        }
    }
}

void TournamentScreen::build_champion_panel() {
    using Align = engine::Label::HorizontalAlignment;
    // Later children lie over earlier ones, so the parts are made from back to front: shadow,
    // body, header, then texts and flag.
    champion_panel = make_child<engine::Node2D>("ChampionPanel");
    const engine::Rect2& r = PANEL_RECT;
    champion_shadow = make_rect(*champion_panel, "Shadow",
                                {r.position + engine::Vector2(3, 3), r.size}, PANEL_SHADOW_COLOR);
    champion_body = champion_panel->make_child<engine::Panel>("Body");
    champion_body->set_position(r.position);
    champion_body->set_size(r.size);
    champion_body->set_bg_color(PANEL_BODY_COLOR);
    champion_body->set_border_color(GOLD);
    champion_body->set_border_width(1);
    champion_header = make_rect(*champion_panel, "Header",
                                {r.position + engine::Vector2(1, 1), {r.size.x - 2, HEADER_HEIGHT}},
                                HEADER_COLOR);
    make_rect(*champion_panel, "HeaderLine",
              {r.position + engine::Vector2(1, HEADER_HEIGHT + 1), {r.size.x - 2, 1}}, GOLD);
    // Gold corner marks just outside the frame.
    const engine::Vector2 corners[] = {r.position,
                                       {r.end().x - CORNER_MARK, r.position.y},
                                       {r.position.x, r.end().y - CORNER_MARK},
                                       r.end() - engine::Vector2(CORNER_MARK, CORNER_MARK)};
    for (const engine::Vector2& corner : corners) {
        // The side of the centre a corner lies on decides which way its mark is pushed. The top
        // left mark moves from (46, 20) to (44, 18), the bottom right one from (229, 141) to (231,
        // 143), so both stick out by 2.
        const engine::Vector2 out{corner.x < r.get_center().x ? -2.0 : 2.0,
                                  corner.y < r.get_center().y ? -2.0 : 2.0};
        make_rect(*champion_panel, "Accent", {corner + out, {CORNER_MARK, CORNER_MARK}}, GOLD);
    }
    champion_title_label = make_label(
        *champion_panel, "TitleLabel",
        {r.position + engine::Vector2(0, 1), {r.size.x, HEADER_HEIGHT}}, 10, GOLD, Align::CENTER);
    // Takes back the outline that make_label() gives its labels.
    champion_title_label->set_outline_size(0);
    champion_name_label =
        make_label(*champion_panel, "NameLabel",
                   {r.position + engine::Vector2(4, HEADER_HEIGHT + 4), {r.size.x - 8, 16}}, 11,
                   {1, 1, 1, 1}, Align::CENTER);
    // The route and flag columns share this band. With the panel from y 20 to 146 it starts at 60
    // and is 146 - 60 - 6 = 80 high.
    const double columns_top = r.position.y + HEADER_HEIGHT + 24;
    const double columns_height = r.end().y - columns_top - 6;
    make_rect(*champion_panel, "Divider", {{DIVIDER_X, columns_top}, {1, columns_height}}, GOLD);
    champion_route_label = make_label(
        *champion_panel, "RouteLabel",
        {{r.position.x + 6, columns_top}, {DIVIDER_X - r.position.x - 10, columns_height}}, 7,
        ROUTE_COLOR, Align::LEFT);
    // The route has several lines, so the clipping that make_label() turns on for one-line texts
    // is switched off again.
    champion_route_label->set_clip_text(false);
    // Centres the flag between the divider and the right panel edge: (150 + 234 - 44) / 2 = 170.
    // Downwards it is 60 + (80 - 28) / 2 = 86. The frame made before it shows 2 units on all
    // sides.
    const double flag_x = (DIVIDER_X + r.end().x - CHAMPION_FLAG_SIZE.x) / 2;
    const double flag_y = columns_top + (columns_height - CHAMPION_FLAG_SIZE.y) / 2;
    champion_flag_frame = champion_panel->make_child<engine::Panel>("FlagFrame");
    champion_flag_frame->set_position({flag_x - 2, flag_y - 2});
    champion_flag_frame->set_size(CHAMPION_FLAG_SIZE + engine::Vector2(4, 4));
    champion_flag_frame->set_bg_color(FLAG_FRAME_COLOR);
    champion_flag_frame->set_border_width(0);
    champion_flag = champion_panel->make_child<engine::TextureRect>("Flag");
    champion_flag->set_position({flag_x, flag_y});
    champion_flag->set_size(CHAMPION_FLAG_SIZE);
    // Stays hidden until update_champion_panel() finds the cup complete;
    // animate_champion_celebration() takes this visibility as its switch.
    champion_panel->set_visible(false);
}

void TournamentScreen::build_celebration_figures() {
    auto* figures = make_child<engine::Node2D>("ChampionCelebration");
    // A neutral look to start with; update_champion_celebration_team() swaps in the champion's
    // skins and kit.
    const auto sheet = engine::TextureCache::singleton().get_recolored(
        Player::SPRITE_SHEET_PATH, Player::SKIN_PALETTE_PATH, Player::TEAM_PALETTE_PATH,
        static_cast<int>(PlayerSkinColor::MEDIUM), 0);
    const auto shadow_texture = engine::TextureCache::singleton().get(Player::SHADOW_PATH);
    for (int i = 0; i < CELEBRATION_FIGURE_COUNT; ++i) {
        CelebrationFigure figure;
        figure.base_position = FIGURE_PLACES[static_cast<size_t>(i)];
        figure.phase = i * FIGURE_PHASE_STEP;
        figure.root = figures->make_child<engine::Node2D>("Figure" + std::to_string(i));
        figure.root->set_position(figure.base_position);
        // Shadow, body and hair are created in this order so that the hair lies over the body and
        // the body over the shadow. All three hang on the root, so a hop can lift body and hair
        // while the shadow stays down.
        figure.shadow = figure.root->make_child<engine::Sprite>("Shadow");
        figure.shadow->set_texture(shadow_texture);
        figure.shadow->set_centered(true);
        figure.shadow->set_position({0, 1});
        figure.shadow->set_modulate(SHADOW_TINT);
        figure.sprite = figure.root->make_child<engine::Sprite>("Sprite");
        figure.sprite->set_texture(sheet);
        figure.sprite->set_centered(false);
        figure.sprite->set_hframes(Player::SPRITE_HFRAMES);
        figure.sprite->set_vframes(Player::SPRITE_VFRAMES);
        figure.sprite->set_offset(Player::HAIR_SPRITE_OFFSET);
        figure.sprite->set_scale({CELEBRATION_FIGURE_SCALE, CELEBRATION_FIGURE_SCALE});
        // Neighbours start on different frames of the cycle, and odd ones are mirrored, so that
        // the row does not look uniform.
        figure.sprite->set_frame(
            CELEBRATION_FRAMES[static_cast<size_t>(i) % CELEBRATION_FRAMES.size()]);
        figure.sprite->set_flip_h(i % 2 == 1);
        figure.hair = figure.root->make_child<engine::Sprite>("Hair");
        figure.hair->set_centered(false);
        figure.hair->set_visible(false);
        champion_celebration_players.push_back(figure);
        // Works on the stored copy, which shares its nodes with the local one. Later changes to
        // the scale and hair fields must go to the stored figure too.
        apply_champion_player_visuals(champion_celebration_players.back());
    }
    figures->set_visible(false);
}

void TournamentScreen::update_champion_panel() {
    const bool complete = is_complete();
    // Bracket and champion panel exclude each other, so both are switched from the same flag.
    brackets_container->set_visible(!complete);
    stage_texture->set_visible(!complete);
    press_key_label->set_text(
        complete ? DataLoader::localized("ui.tournament.press_return", "PRESS ANY KEY TO RETURN...")
                 : DataLoader::localized("ui.tournament.press_continue",
                                         "PRESS ANY KEY TO CONTINUE..."));
    if (champion_panel == nullptr) return;
    champion_title_label->set_text(DataLoader::localized("ui.tournament.champion", "CHAMPION"));
    champion_panel->set_visible(complete);
    if (!champion_celebration_players.empty()) {
        // The container of the figures is not kept in a field, so it is reached through the parent
        // of the first figure.
        champion_celebration_players.front().root->get_parent_2d()->set_visible(complete);
    }
    // Past this point the tournament exists, since is_complete() is false without one.
    if (!complete) return;
    const std::string& champion = tournament->winner;
    DataLoader* data = DataLoader::instance();
    champion_name_label->set_text(data != nullptr ? data->get_team_display_name(champion)
                                                  : champion);
    std::string route;
    for (const std::string& line : get_champion_route_display_lines()) {
        // The line break goes in front of every line but the first, so the text has no empty last
        // line.
        route += (route.empty() ? "" : "\n") + line;
    }
    champion_route_label->set_text(route);
    champion_flag->set_texture(FlagHelper::get_texture(champion));
    update_champion_celebration_team(champion);
}

std::vector<std::string> TournamentScreen::get_champion_route_display_lines() const {
    std::vector<std::string> lines;
    if (!tournament) return lines;
    for (std::string line : tournament->get_champion_route_lines()) {
        // The champion is named above the list, so the lines drop the name: "QF  FRANCE 2-1 SPAIN"
        // becomes "QF  2-1 SPAIN". Then "FINAL" shrinks to "F" to fit the narrow column.
        replace_all(line, tournament->winner + " ", "");
        replace_all(line, "FINAL", "F");
        lines.push_back(line);
    }
    return lines;
}

void TournamentScreen::update_champion_celebration_team(const std::string& country) {
    // Without a champion the figures keep the look they were built with.
    if (country.empty()) return;
    DataLoader* data = DataLoader::instance();
    const auto squad =
        data != nullptr ? data->get_squad(country) : std::vector<std::shared_ptr<PlayerResource>>{};
    const int kit = Player::get_team_kit_palette_index(country);
    for (size_t i = 0; i < champion_celebration_players.size(); ++i) {
        CelebrationFigure& figure = champion_celebration_players[i];
        // A small squad is used again from the start: four players fill six figures as 0, 1, 2, 3,
        // 0, 1. The empty test also keeps the modulo from dividing by zero. The local squad holds
        // the shared pointers, so the raw pointer stays valid in the loop.
        const PlayerResource* player = squad.empty() ? nullptr : squad[i % squad.size()].get();
        const PlayerSkinColor skin =
            player != nullptr ? player->skin_color : PlayerSkinColor::MEDIUM;
        figure.body_scale = player != nullptr ? player->body_scale : 1.0;
        figure.hair_style = player != nullptr ? player->hair_style : "";
        figure.hair_color = player != nullptr ? player->hair_color : "";
        figure.sprite->set_texture(engine::TextureCache::singleton().get_recolored(
            Player::SPRITE_SHEET_PATH, Player::SKIN_PALETTE_PATH, Player::TEAM_PALETTE_PATH,
            static_cast<int>(skin), kit));
        // Must follow the field changes above, because it reads the body scale, hair style and
        // hair colour from the figure.
        apply_champion_player_visuals(figure);
    }
}

void TournamentScreen::apply_champion_player_visuals(CelebrationFigure& figure) {
    // Body scale stretches the height alone; the width is the same for all figures. This comes
    // before the hair is set up, which copies the sprite's scale below.
    figure.sprite->set_scale(
        {CELEBRATION_FIGURE_SCALE,
         CELEBRATION_FIGURE_SCALE * Player::get_body_visual_scale_for(figure.body_scale)});
    std::shared_ptr<const engine::Texture> hair_texture;
    auto path = Player::HAIR_STYLE_TEXTURE_PATHS.find(figure.hair_style);
    // An empty or unknown style leaves the texture null, and the hair is then hidden instead of
    // drawn wrongly.
    if (!figure.hair_style.empty() && path != Player::HAIR_STYLE_TEXTURE_PATHS.end()) {
        hair_texture = engine::TextureCache::singleton().get(path->second);
    }
    figure.hair->set_texture(hair_texture);
    figure.hair->set_visible(hair_texture != nullptr);
    // Hair follows the same frame grid as the body, so grid, frame, flip, position and scale are
    // all copied to keep it on the head.
    figure.hair->set_hframes(figure.sprite->get_hframes());
    figure.hair->set_vframes(figure.sprite->get_vframes());
    figure.hair->set_frame(figure.sprite->get_frame());
    figure.hair->set_flip_h(figure.sprite->is_flipped_h());
    figure.hair->set_position(figure.sprite->get_position());
    figure.hair->set_scale(figure.sprite->get_scale());
    figure.hair->set_offset(Player::HAIR_SPRITE_OFFSET);
    figure.hair->set_self_modulate(Player::parse_hair_color(figure.hair_color));
}

void TournamentScreen::animate_champion_celebration(double delta) {
    // Time stands still while the panel is hidden, so the celebration starts from its beginning
    // when it appears.
    if (champion_celebration_players.empty() || !champion_panel->is_visible()) return;
    champion_celebration_time += delta;
    const double t = champion_celebration_time;
    for (size_t i = 0; i < champion_celebration_players.size(); ++i) {
        CelebrationFigure& figure = champion_celebration_players[i];
        // The negative half of the sine is cut to 0, so a figure stands on the ground for half of
        // each cycle. The phases, 0.62 apart, make the hops run through the row as a wave.
        const double hop = std::max(0.0, std::sin(HOP_SPEED * t + figure.phase));
        // The figure number shifts the cycle: at t = 0.5 figure 2 is at step floor(4 + 2) = 6. The
        // modulo below wraps it into the frame list.
        const auto step = static_cast<size_t>(std::floor(FRAMES_PER_SEC * t + double(i)));
        figure.sprite->set_position({0, -HOP_HEIGHT * hop});
        figure.sprite->set_frame(CELEBRATION_FRAMES[step % CELEBRATION_FRAMES.size()]);
        // The hair is a separate sprite, so it has to repeat the body's move and frame after both
        // are set.
        figure.hair->set_position(figure.sprite->get_position());
        figure.hair->set_frame(figure.sprite->get_frame());
        figure.hair->set_flip_h(figure.sprite->is_flipped_h());
        const double rest = 1.0 - hop;
        // The shadow shrinks and fades as the figure rises. On the ground rest is 1, giving a
        // scale of 0.96 by 0.52 and an opacity of 0.42; at the top of the hop rest is 0, giving
        // 0.78 by 0.42 and 0.24.
        figure.shadow->set_scale({0.78 + 0.18 * rest, 0.42 + 0.1 * rest});
        figure.shadow->set_opacity(0.24 + 0.18 * rest);
    }
}

}  // namespace game
