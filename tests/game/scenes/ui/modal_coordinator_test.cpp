/*
 * Drives the coordinator that decides which popup has the screen, using ids alone and no widgets.
 * A popup opens over one of equal or lower priority; the one it displaces waits in a queue sorted
 * by priority and returns when the screen is free. The command menu and the special cut-in are
 * exceptions: the menu clears what was there, and the cut-in is never queued.
 */
#include "game/scenes/ui/modal_coordinator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Ids = std::vector<std::string>;
constexpr const char* MENU = ModalCoordinator::POPUP_COMMAND_MENU;
constexpr const char* CUTIN = ModalCoordinator::POPUP_SPECIAL_CUTIN;
constexpr const char* DUEL = ModalCoordinator::POPUP_DUEL_RESULT;
constexpr const char* EVENT = ModalCoordinator::POPUP_EVENT;
constexpr const char* LOG = ModalCoordinator::POPUP_EVENT_LOG;

TEST(ModalCoordinator, OnlyAnEqualOrHigherPriorityMayTakeTheScreen) {
    ModalCoordinator coordinator;
    // An empty id is refused even while the screen is free, whereas an id the coordinator doesn't
    // know may open.
    EXPECT_FALSE(coordinator.can_open_popup(""));
    EXPECT_TRUE(coordinator.can_open_popup(LOG));
    EXPECT_TRUE(coordinator.can_open_popup("unknown"));

    ASSERT_TRUE(coordinator.open_popup(DUEL));
    EXPECT_TRUE(coordinator.can_open_popup(DUEL));
    EXPECT_TRUE(coordinator.can_open_popup(CUTIN));
    EXPECT_FALSE(coordinator.can_open_popup(EVENT));
    EXPECT_FALSE(coordinator.can_open_popup("unknown"));
}

TEST(ModalCoordinator, AHigherPopupSendsTheActiveOneToWaitAndClosingBringsItBack) {
    ModalCoordinator coordinator;
    coordinator.open_popup(LOG);
    coordinator.open_popup(EVENT);
    EXPECT_EQ(coordinator.get_active_popup_id(), EVENT);
    EXPECT_FALSE(coordinator.open_popup(LOG)) << "lower: waits";
    coordinator.open_popup(DUEL);
    // LOG began waiting before EVENT and was asked for twice, yet EVENT comes first and LOG
    // appears once.
    EXPECT_EQ(coordinator.get_queued_popup_ids(), (Ids{EVENT, LOG}));

    coordinator.close_popup(DUEL);
    EXPECT_EQ(coordinator.get_active_popup_id(), EVENT);
    coordinator.close_popup(EVENT);
    EXPECT_EQ(coordinator.get_active_popup_id(), LOG);
    coordinator.close_popup(LOG);
    EXPECT_EQ(coordinator.get_active_popup_id(), "");
    EXPECT_TRUE(coordinator.get_queued_popup_ids().empty());
}

TEST(ModalCoordinator, TheCommandMenuDropsEverythingAndTheCutinNeverWaits) {
    ModalCoordinator coordinator;
    coordinator.open_popup(EVENT);
    coordinator.open_popup(DUEL);
    // EVENT is waiting and DUEL is showing at this point; opening the menu drops both.
    ASSERT_TRUE(coordinator.open_popup(MENU));
    EXPECT_TRUE(coordinator.get_queued_popup_ids().empty());

    EXPECT_FALSE(coordinator.open_popup(CUTIN));
    EXPECT_FALSE(coordinator.open_popup(EVENT));
    EXPECT_EQ(coordinator.get_queued_popup_ids(), Ids{EVENT}) << "the cut-in is not kept";

    coordinator.close_popup(MENU);
    EXPECT_EQ(coordinator.get_active_popup_id(), EVENT);
    // The cut-in sends EVENT to the queue, and the menu then drops the pair of them, so closing
    // the menu leaves the screen empty.
    coordinator.open_popup(CUTIN);
    coordinator.open_popup(MENU);
    coordinator.close_popup(MENU);
    EXPECT_EQ(coordinator.get_active_popup_id(), "") << "nothing came back after the menu";
}

TEST(ModalCoordinator, TheQueueHoldsEachIdOnceByPriority) {
    ModalCoordinator coordinator;
    coordinator.open_popup(EVENT);
    // EVENT is skipped because it is already showing, the empty id, MENU and CUTIN because they
    // can't wait, and the second LOG and DUEL because they are queued already. That leaves DUEL,
    // LOG and "unknown".
    for (const char* id : {"", MENU, CUTIN, EVENT, LOG, "unknown", DUEL, LOG, DUEL}) {
        coordinator.queue_popup(id);
    }
    EXPECT_EQ(coordinator.get_queued_popup_ids(), (Ids{DUEL, LOG, "unknown"}));
    EXPECT_EQ(coordinator.pop_next_queued_popup(), DUEL);
    coordinator.remove_queued_popup(LOG);
    EXPECT_EQ(coordinator.get_queued_popup_ids(), Ids{"unknown"});
    coordinator.close_all();
    EXPECT_EQ(coordinator.get_active_popup_id(), "");
    // Popping an empty queue gives an empty id.
    EXPECT_EQ(coordinator.pop_next_queued_popup(), "");
}

}  // namespace
}  // namespace game
