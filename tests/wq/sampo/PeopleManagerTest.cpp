/*
 * Runs the people manager on simulated time to check when people arrive, how many are owed after
 * time away, and that the shared instance follows the manager's lifetime.
 */
#include <memory>

#include <gtest/gtest.h>

#include "../../support/ActorFixture.h"
#include "Config.h"
#include "wq/sampo/PeopleManager.h"

using testsupport::ActorFixture;

// The walk's own numbers: a person every 5 s, 20 at most, one owed per 30 s away.
TEST(PeopleManager, SpawnsByTheWalksSettingsAndIsTheOneManager) {
    ActorFixture app;
    auto layer = std::make_shared<rt::Container>();
    app.runtime.stage().addChild(layer);
    auto people = std::make_unique<wq::PeopleManager>(*layer, ActorFixture::actorsOf(ActorFixture::WALKER));
    EXPECT_EQ(wq::PeopleManager::instance(), people.get());
    EXPECT_EQ(BaseActorManager::instance(), people.get());
    EXPECT_EQ(people->max(), Config::PEOPLE_MAX);
    // In seconds: 20 people at 30 s each is 600.
    EXPECT_DOUBLE_EQ(people->timeToMax(), 20 * 30);

    app.runSeconds(5);
    EXPECT_EQ(people->remainingActor(), 1);
    EXPECT_TRUE(layer->isChild(people->actors()[0].get())) << "shown on the given layer";

    app.away(60);
    // 60 s away owes 60 / 30 = 2 people, added to the one already there.
    EXPECT_EQ(people->remainingActor(), 3);

    people.reset();
    EXPECT_EQ(wq::PeopleManager::instance(), nullptr);
}
