// The event log of a whole friendly, read as a script would read it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Event {
    long frame = 0;
    std::string name;
    std::map<std::string, std::string> fields;
    std::string line;
};

// The binary's event lines (the lines that start with a frame number), after checking that
// each one keeps the format: "<frame> <event> <key>=<value> ...", no value blank.
std::vector<Event> run_and_read_events(const std::string& args) {
    const std::string path =
        ::testing::TempDir() + "event_log_" + std::to_string(getpid()) + ".txt";
    const std::string command = std::string(SOCCER_BINARY) + " " + args + " --verbose > " + path;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream file(path);
    const std::regex format(R"(^(\d+) ([a-z_]+)((?: [a-z_]+=[^ =]+)*)$)");
    const std::regex field(R"( ([a-z_]+)=([^ =]+))");
    std::vector<Event> events;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        std::smatch parts;
        if (!std::regex_match(line, parts, format)) {
            ADD_FAILURE() << "not an event line: " << line;
            continue;
        }
        Event event{std::stol(parts[1]), parts[2], {}, line};
        const std::string rest = parts[3];
        for (std::sregex_iterator it(rest.begin(), rest.end(), field), end; it != end; ++it)
            event.fields[(*it)[1]] = (*it)[2];
        events.push_back(event);
    }
    std::remove(path.c_str());
    return events;
}

TEST(EventLogScenario, AFriendlyReadsFromKickOffToTheWhistleAndEveryStoryEnds) {
    const std::string script =
        std::string(SOCCER_SOURCE_DIR) + "/tests/scenarios/scripts/friendly_goal.txt";
    const std::vector<Event> events = run_and_read_events("--headless --seed 4 --script " + script);
    ASSERT_FALSE(events.empty());

    EXPECT_EQ(events.front().name, "kickoff") << events.front().line;
    std::map<std::string, int> goals;
    std::set<std::string> open_menus;
    std::map<std::string, std::string> open_restarts;  // kind -> award line
    const Event* whistle = nullptr;
    long last_frame = 0;
    for (const Event& event : events) {
        EXPECT_GE(event.frame, last_frame) << event.line;
        last_frame = event.frame;
        if (event.name == "goal" && whistle == nullptr) ++goals[event.fields.at("scoring")];
        if (event.name == "menu_open") open_menus.insert(event.fields.at("id"));
        if (event.name == "menu_close") {
            EXPECT_EQ(open_menus.erase(event.fields.at("id")), 1u) << event.line;
        }
        // A set piece is taken or dropped before another of its kind is given.
        if (event.name == "restart") {
            const std::string& kind = event.fields.at("kind");
            EXPECT_EQ(open_restarts.count(kind), 0u) << open_restarts[kind] << "\n" << event.line;
            open_restarts[kind] = event.line;
        }
        if (event.name == "restart_taken" || event.name == "restart_dropped") {
            EXPECT_EQ(open_restarts.erase(event.fields.at("kind")), 1u) << event.line;
        }
        if (event.name == "game_over" && whistle == nullptr) whistle = &event;
    }
    ASSERT_NE(whistle, nullptr) << "the match never ended";
    EXPECT_TRUE(open_menus.empty());

    // The goals add up to the final score, and the winner is the side with more.
    const Event& kickoff = events.front();
    const std::string home = kickoff.fields.at("home");
    const std::string away = kickoff.fields.at("away");
    EXPECT_EQ(whistle->fields.at("score"),
              std::to_string(goals[home]) + "-" + std::to_string(goals[away]));
    EXPECT_EQ(whistle->fields.at("winner"), goals[home] > goals[away] ? home : away);
}

}  // namespace
