#include "engine/core/scene_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine {
namespace {

// Records its lifecycle calls into a shared log.
class LoggingNode : public Node {
public:
    LoggingNode(std::string name, std::vector<std::string>& log) : Node(std::move(name)), log_(log) {}
    double last_delta = 0.0;

protected:
    void enter_tree() override { log_.push_back("enter " + get_name()); }
    void ready() override { log_.push_back("ready " + get_name()); }
    void exit_tree() override { log_.push_back("exit " + get_name()); }
    void process(double delta) override {
        last_delta = delta;
        log_.push_back("process " + get_name());
    }

private:
    std::vector<std::string>& log_;
};

TEST(SceneTree, EnterRunsParentFirstAndReadyChildrenFirst) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    auto parent = std::make_unique<LoggingNode>("parent", log);
    parent->make_child<LoggingNode>("child", log);
    tree.get_root()->add_child(std::move(parent));
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "ready child", "ready parent"}));
}

TEST(SceneTree, ReparentingDoesNotReadyAgain) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    auto* a = tree.get_root()->make_child<Node>("a");
    auto* b = tree.get_root()->make_child<Node>("b");
    auto* n = a->make_child<LoggingNode>("n", log);
    log.clear();
    n->reparent(b);
    EXPECT_EQ(n->get_parent(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"exit n", "enter n"}));
}

TEST(SceneTree, ProcessesSingletonsBeforeRootAndParentsBeforeChildren) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    tree.get_root()->make_child<LoggingNode>("singleton", log);
    auto* game = tree.get_root()->make_child<LoggingNode>("game", log);
    game->make_child<LoggingNode>("screen", log)->make_child<LoggingNode>("player", log);
    game->make_child<LoggingNode>("hud", log);
    log.clear();
    tree.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"process singleton", "process game", "process screen",
                                             "process player", "process hud"}));
}

TEST(SceneTree, QueuedNodeIsFreedAtEndOfFrameAndItsDeferredCallsAreDropped) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    auto* n = tree.get_root()->make_child<LoggingNode>("n", log);
    ObjectRef<Node> ref(n);
    bool deferred_ran = false;
    n->call_deferred([&] { deferred_ran = true; });
    n->queue_free();
    EXPECT_TRUE(ref.is_valid());  // still alive until the end of the frame
    log.clear();
    tree.step(1.0 / 60.0);
    EXPECT_FALSE(ref.is_valid());
    EXPECT_FALSE(deferred_ran);
    EXPECT_EQ(log, (std::vector<std::string>{"exit n"}));
    tree.step(1.0 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"exit n"}));
}

TEST(SceneTree, DeferredCallsRunInOrderAtEndOfFrameAlsoWhilePaused) {
    SceneTree tree;
    tree.set_paused(true);
    std::vector<int> order;
    tree.call_deferred([&] { order.push_back(1); });
    tree.call_deferred([&] {
        order.push_back(2);
        tree.call_deferred([&] { order.push_back(3); });  // queued during the flush: same frame
    });
    EXPECT_TRUE(order.empty());
    tree.step(1.0 / 60.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(SceneTree, PauseStopsPausableNodesAndLetsAlwaysNodesAndTheirChildrenRun) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    auto* always = tree.get_root()->make_child<LoggingNode>("always", log);
    always->set_process_mode(Node::ProcessMode::ALWAYS);
    auto* inherits = always->make_child<LoggingNode>("inherit", log);
    auto* pausable = always->make_child<LoggingNode>("pausable", log);
    pausable->set_process_mode(Node::ProcessMode::PAUSABLE);
    auto* plain = tree.get_root()->make_child<LoggingNode>("plain", log);
    auto* disabled = tree.get_root()->make_child<LoggingNode>("disabled", log);
    disabled->set_process_mode(Node::ProcessMode::DISABLED);
    (void)plain;
    tree.set_paused(true);
    log.clear();
    tree.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"process always", "process inherit"}));
    EXPECT_DOUBLE_EQ(always->last_delta, 0.25);
    EXPECT_DOUBLE_EQ(inherits->last_delta, 0.25);
    tree.set_paused(false);
    log.clear();
    tree.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"process always", "process inherit", "process pausable",
                                             "process plain"}));
}

// The walk passes by nodes that have nothing to do in a frame (plain nodes); that must neither
// hide what lies below them nor whatever takes their place later.
TEST(SceneTree, NodesWithNothingToDoHideNeitherTheirChildrenNorTheirSuccessors) {
    std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
    SceneTree tree;
    auto* idle = tree.get_root()->make_child<Node>("idle");
    idle->make_child<LoggingNode>("below", log);
    Node* other = tree.get_root()->make_child<Node>("other");
    log.clear();
    for (int frame = 0; frame < 3; ++frame) tree.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"process below", "process below", "process below"}));

    idle->set_process_mode(Node::ProcessMode::ALWAYS);
    tree.set_paused(true);
    log.clear();
    tree.step(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"process below"}) << "paused, under an always node";
    tree.set_paused(false);

    tree.get_root()->remove_child(other);
    tree.get_root()->make_child<LoggingNode>("successor", log);
    log.clear();
    tree.step(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"process below", "process successor"}));
}

// Runs a callback from its process, after logging it.
class ActingNode : public LoggingNode {
public:
    ActingNode(std::string name, std::vector<std::string>& log, std::function<void()> act)
        : LoggingNode(std::move(name), log), act_(std::move(act)) {}

protected:
    void process(double delta) override {
        LoggingNode::process(delta);
        if (act_) act_();
    }

private:
    std::function<void()> act_;
};

// While the tree is held the walk goes from one always node to the next; a node that lets the
// tree go or changes a later node's mode in its call is heard by the rest of the same frame.
TEST(SceneTree, ANodeThatChangesCourseWhileTheTreeIsHeldIsHeardInTheSameFrame) {
    struct Case {
        const char* what;
        std::function<void(SceneTree&, Node& later)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing changes", [](SceneTree&, Node&) {}, {"process first"}},
        {"the tree is let go", [](SceneTree& tree, Node&) { tree.set_paused(false); },
         {"process first", "process idle-child", "process later", "process last"}},
        {"a later node runs always",
         [](SceneTree&, Node& later) { later.set_process_mode(Node::ProcessMode::ALWAYS); },
         {"process first", "process later"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the tree, whose nodes log on exit
        SceneTree tree;
        Node* later = nullptr;
        bool armed = false;
        auto* first = tree.get_root()->make_child<ActingNode>("first", log, [&] {
            if (armed) c.act(tree, *later);
        });
        first->set_process_mode(Node::ProcessMode::ALWAYS);
        tree.get_root()->make_child<Node>("idle")->make_child<LoggingNode>("idle-child", log);
        later = tree.get_root()->make_child<LoggingNode>("later", log);
        tree.get_root()->make_child<LoggingNode>("last", log);
        tree.set_paused(true);
        tree.step(0.25);  // the walk's picture of the tree is taken
        armed = true;
        log.clear();
        tree.step(0.25);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST(SceneTree, ClockAdvancesByTheFrameDeltaWhilePaused) {
    Clock::reset(1000);
    SceneTree tree;
    tree.set_paused(true);
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(Clock::ticks_msec(), 2000);
}

TEST(SceneTree, PathsGroupsAndFirstOfGroup) {
    SceneTree tree;
    auto* screen = tree.get_root()->make_child<Node>("Screen");
    auto* field = screen->make_child<Node>("Field");
    auto* ball = field->make_child<Node>("Ball");
    EXPECT_EQ(tree.get_root()->get_node_or_null("Screen/Field/Ball"), ball);
    EXPECT_EQ(ball->get_node_or_null("../.."), screen);
    EXPECT_EQ(screen->get_node_or_null("Field/Missing"), nullptr);
    EXPECT_EQ(screen->find_child("Ball"), ball);
    EXPECT_EQ(screen->find_child("Ball", false), nullptr);
    auto* second = screen->make_child<Node>("Other");
    second->add_to_group("actors_container");
    field->add_to_group("actors_container");
    EXPECT_EQ(tree.get_first_node_in_group("actors_container"), field);
    EXPECT_EQ(tree.get_nodes_in_group("actors_container").size(), 2u);
}

// Group look-ups are kept between changes: every change of membership or of the tree's shape
// must show in the next look-up, in tree order.
TEST(SceneTree, AGroupLookUpSeesEveryJoinLeaveAndMove) {
    SceneTree tree;
    auto* first = tree.get_root()->make_child<Node>("First");
    auto* second = tree.get_root()->make_child<Node>("Second");
    second->add_to_group("field");
    EXPECT_EQ(tree.get_nodes_in_group("field"), std::vector<Node*>{second});
    first->add_to_group("field");
    EXPECT_EQ(tree.get_nodes_in_group("field"), (std::vector<Node*>{first, second}));
    tree.get_root()->move_child(second, 0);
    EXPECT_EQ(tree.get_nodes_in_group("field"), (std::vector<Node*>{second, first}));
    second->remove_from_group("field");
    EXPECT_EQ(tree.get_first_node_in_group("field"), first);
    auto* below = first->make_child<Node>("Below");
    below->add_to_group("field");
    std::unique_ptr<Node> gone = tree.get_root()->remove_child(first);
    EXPECT_TRUE(tree.get_nodes_in_group("field").empty()) << "a removed subtree left its groups";
    tree.get_root()->add_child(std::move(gone));
    EXPECT_EQ(tree.get_nodes_in_group("field"), (std::vector<Node*>{first, below}));
}

TEST(ObjectRef, ReadsNullOnceItsNodeIsFreed) {
    ObjectRef<Node> ref;
    {
        auto node = std::make_unique<Node>("n");
        ref = node.get();
        EXPECT_EQ(ref.get(), node.get());
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
