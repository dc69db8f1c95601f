#pragma once

#include "BaseActorManager.h"

namespace wq {

// The walk's spawner: people on the walk scene's people layer, one every
// Config::PEOPLE_TIME_GAME seconds up to Config::PEOPLE_MAX, and one owed for each
// Config::PEOPLE_DEACTIVE_TIME seconds away. Built once, with the walk scene, for the whole run.
class PeopleManager : public BaseActorManager {
public:
    // `makePeople` builds one person for this manager.
    PeopleManager(rt::Container& layer, ActorClass makePeople);
    ~PeopleManager() override;

    // The people manager last built; null when it is gone.
    static PeopleManager* instance() { return instance_; }

private:
    static inline PeopleManager* instance_ = nullptr;
};

}  // namespace wq
