/*
 * Hands the base spawner its limits from Config and keeps a static pointer to the newest manager.
 */
#include "wq/sampo/PeopleManager.h"

#include <utility>

#include "Config.h"

namespace wq {

PeopleManager::PeopleManager(rt::Container& layer, ActorClass makePeople)
    : BaseActorManager(layer, std::move(makePeople), Config::PEOPLE_MAX, Config::PEOPLE_TIME_GAME,
                       Config::PEOPLE_DEACTIVE_TIME) {
    instance_ = this;
}

PeopleManager::~PeopleManager() {
    // An older manager destroyed after a newer one was built leaves the newer pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace wq
