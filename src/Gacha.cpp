/*
 * Assembles the game and carries it through leaving and returning. The constructor sets up the
 * record, sound, adverts and services, lets start() register the scenes and queue the opening
 * ones, then fills the walk with people. After that, activation events drive it: leaving schedules
 * reminders and saves the record, returning cancels the reminders. The static functions serve the
 * art library: they bind symbols to C++ classes and list the art to be checked against it. The
 * order of construction matters, since start() uses the advert manager and the walk exists only
 * once start() has run.
 */
#include "Gacha.h"

#include <memory>
#include <string>

#include "Config.h"
#include "runtime/Runtime.h"
#include "runtime/assets/Library.h"
#include "runtime/services/Services.h"
#include "runtime/services/desktop/HouseAdService.h"
#include "runtime/tween/TweenEngine.h"
#include "veskapplib/ad/BaseAdManager.h"
#include "veskapplib/app/AppInfo.h"
#include "veskapplib/app/MyScreen.h"
#include "veskapplib/events/EventStrings.h"
#include "veskapplib/scene/SceneManager.h"
#include "veskapplib/sound/SoundSystem.h"
#include "vesktoolbox/events/EventManager.h"
#include "ImageText.h"
#include "IntroTextData.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"
#include "wq/gacha/GachaBall.h"
#include "wq/gacha/GachaDirection.h"
#include "wq/gacha/GachaMachine.h"
#include "wq/gacha/Title.h"
#include "wq/gacha/UILayer.h"
#include "wq/game/BabaMessage.h"
#include "wq/game/MouthAnimation.h"
#include "wq/number/GraphicalNumber.h"
#include "wq/scroll/GachaPage.h"
#include "wq/scroll/ItemPage.h"
#include "wq/story/ChoicesWindow.h"
#include "wq/game/Baba.h"
#include "wq/game/DataManager.h"
#include "wq/game/Item.h"
#include "wq/game/PersonImage.h"
#include "wq/item/ItemDetailScene.h"
#include "wq/item/ItemIcon.h"
#include "wq/item/ItemListWindow.h"
#include "wq/item/ItemPurchaseScene.h"
#include "wq/library/HelpLibrary.h"
#include "wq/library/HelpLibraryIcon.h"
#include "wq/library/LibItem.h"
#include "wq/library/LibraryDetailScene.h"
#include "wq/library/LibraryListScene.h"
#include "wq/library/PeopleDetailLibrary.h"
#include "wq/menu/CreditScene.h"
#include "wq/menu/MenuScene.h"
#include "wq/menu/ResumeScene.h"
#include "wq/menu/SoundSettings.h"
#include "wq/number/GraphicalNumbers.h"
#include "wq/reward/GetCoinScene.h"
#include "wq/reward/RewardScene.h"
#include "wq/sampo/People.h"
#include "wq/sampo/PeopleManager.h"
#include "wq/sampo/SampoScene.h"
#include "wq/save/SaveDataManager.h"
#include "wq/scroll/LibraryScrollContainer.h"
#include "wq/scroll/ScrollTable.h"
#include "wq/sound/SoundManager.h"
#include "wq/story/ImageScene.h"
#include "wq/story/IntroScene.h"

namespace {

// A string_view does not convert to std::string implicitly, so the Config constants pass through
// here on their way to calls that take strings.
std::string text(std::string_view s) { return std::string(s); }

}  // namespace

Gacha::Gacha(const std::string& soundDirectory) : vesk::Document(SYMBOL) {
    // Set before start() builds the scenes, so their constructors run with the root already in
    // place.
    instance_ = this;
    rt::Runtime& runtime = rt::Runtime::current();
    runtime.tweens().registerColorProperties();
    runtime.tweens().registerTextProperties();
    vesk::AppInfo::setAppleID(text(Config::IOS_APP_ID));
    vesk::MyScreen::init();
    saveData_ = std::make_unique<wq::SaveDataManager>(Config::SAVE_FILE_VERSION);
    wq::SoundManager::init(soundDirectory);
    vesk::SoundSystem::setCorrection(Config::MAIN_VOLUME, Config::BGM_VOLUME, Config::SE_VOLUME,
                                     Config::VOICE_VOLUME);

    // Must exist before start(), which dereferences it to fetch the first adverts.
    adManager_ = std::make_unique<vesk::BaseAdManager>(text(Config::BANNER_UNIT_ID), text(Config::INTERSTITIAL_UNIT_ID),
                                                       text(Config::REWARD_PUBLISHER_ID));
    adManager_->startBanner(vesk::AppInfo::isIPad() ? rt::AdService::IAB_LEADERBOARD : rt::AdService::SMART_BANNER);

    // The one analytics report of the game.
    rt::AnalyticsService& analytics = runtime.services().analytics();
    if (analytics.isSupported()) {
        analytics.create(text(Config::ANALYTICS_ID));
        analytics.screenView("default");
    }
    rt::NotificationService& notifications = runtime.services().notifications();
    if (notifications.isSupported()) notifications.registerForNotifications();

    // Has to come before the people are added: the people manager dereferenced below arrives with
    // the SampoScene registered in here.
    start();

    // The people owed for the time away, then those who were on the walk when the game was left;
    // both stop at a full walk.
    wq::PeopleManager& people = *wq::PeopleManager::instance();
    // Counts whole periods only: with one person per 30 seconds, 100 seconds away bring 100 / 30 =
    // 3 people.
    people.recovery();
    // With room for 20, 3 people owed and 12 stored give 15; 10 owed and 12 stored stop at 20,
    // after ten of the stored ones. Testing for exactly full is enough, because setActor() does
    // not go past the maximum.
    for (int i = 0; i < saveData_->peopleNum() && !people.checkMax(); ++i) people.setActor();

    // Subscribed last, so it runs after the sound system and everything else that saves state.
    vesk::EventManager& bus = vesk::EventManager::instance();
    bus.addEventListener(vesk::EventStrings::ACTIVATE, activationListener_);
    bus.addEventListener(vesk::EventStrings::DEACTIVATE, activationListener_);
}

Gacha::~Gacha() {
    vesk::EventManager& bus = vesk::EventManager::instance();
    // Unsubscribed before the scenes are shut down, so an event sent meanwhile cannot reach
    // onActivation, which uses the people manager and the record.
    bus.removeEventListener(vesk::EventStrings::ACTIVATE, activationListener_);
    bus.removeEventListener(vesk::EventStrings::DEACTIVATE, activationListener_);
    // The scenes go first: they may still reach the record and the advert manager.
    vesk::SceneManager::shutdown();
    // A root built later has already put itself here and must keep its place.
    if (instance_ == this) instance_ = nullptr;
}

// Registers one object for each scene type, then requests the opening scenes by type. A scene type
// has to be registered before it is started, so new ones belong above the requests.
void Gacha::start() {
    vesk::SceneManager::registerScene(std::make_shared<wq::IntroScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::Title>());
    vesk::SceneManager::registerScene(std::make_shared<wq::LibraryDetailScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::LibraryListScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::GetCoinScene>());
    // Its people manager spawns from here on, whatever scene shows.
    vesk::SceneManager::registerScene(std::make_shared<wq::SampoScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::RewardScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::ItemPurchaseScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::ItemListWindow>());
    vesk::SceneManager::registerScene(std::make_shared<wq::ItemDetailScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::ImageScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::HelpLibrary>());
    vesk::SceneManager::registerScene(std::make_shared<wq::SoundSettings>());
    vesk::SceneManager::registerScene(std::make_shared<wq::PeopleDetailLibrary>());
    vesk::SceneManager::registerScene(std::make_shared<wq::MenuScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::CreditScene>());
    vesk::SceneManager::registerScene(std::make_shared<wq::ResumeScene>());

    // Both requests are queued: the base scene is in place before the story is pushed over it.
    const int story = wq::DataManager::getScenarioPartNum();
    if (story == 0)
        vesk::SceneManager::start<wq::ImageScene>();
    else
        vesk::SceneManager::start<wq::Title>();
    vesk::SceneManager::start<wq::IntroScene>(story);

    // Both adverts are requested ahead of need. Without a reward adapter the pointer is null and
    // that request is skipped.
    if (vesk::RewardAdAdapter* reward = adManager_->rewardAds()) reward->fetchReward();
    adManager_->cacheInterstitial();
}

// Serves both events with one listener: whatever is not ACTIVATE counts as leaving, so subscribing
// it to a third event type would also schedule reminders and save.
void Gacha::onActivation(rt::Event& e) {
    rt::NotificationService& notifications = rt::Runtime::current().services().notifications();
    if (e.type() == vesk::EventStrings::ACTIVATE) {
        // A reminder is only ever shown while the game is away.
        if (notifications.isSupported()) notifications.cancelAll();
        return;
    }
    const wq::PeopleManager& people = *wq::PeopleManager::instance();
    // A full walk has nothing to announce. Otherwise the delay is the free places times the
    // seconds per person: 15 of 20 present at 30 seconds each gives 5 * 30 = 150 seconds.
    if (!people.checkMax() && saveData_->notificationFlag() && notifications.isSupported())
        notifications.schedule(NOTIFICATION_PEOPLE_ID, people.timeToMax(), text(Config::NOTIFICATION_TITLE),
                               text(Config::NOTIFICATION_MESSAGE));
    // Independent of the first reminder: it has a fixed delay and is scheduled only while some
    // item is still missing.
    if (!wq::DataManager::isHelpItemComplete() && saveData_->notificationFlag() && notifications.isSupported())
        notifications.schedule(NOTIFICATION_ITEM_ID, NOTIFICATION_ITEM_SECONDS, text(Config::NOTIFICATION_TITLE),
                               text(Config::NOTIFICATION_ITEM_MESSAGE));
    // Stored before save() so that it is part of the written record; the next launch puts this
    // many people back. People already helped and on their way out are not counted. This runs even
    // when notifications are off or unsupported.
    saveData_->setPeopleNum(people.remainingActor());
    saveData_->save();
}

// Connects library symbols to the classes that implement them. Item and PersonImage get their
// factories here, the others bind their own symbols, so a class that adds such a function needs a
// call in this list.
void Gacha::bindSymbols(rt::Library& library) {
    wq::bindBabaSymbols(library);
    wq::GraphicalNumbers::bindSymbols(library);
    library.bindClass(wq::Item::SYMBOL, [] { return std::make_shared<wq::Item>(); });
    library.bindClass(wq::PersonImage::SYMBOL, [] { return std::make_shared<wq::PersonImage>(); });
    wq::IntroScene::bindSymbols(library);
    wq::Title::bindSymbols(library);
    wq::ScrollTable::bindSymbols(library);
    wq::LibraryListScene::bindSymbols(library);
    wq::HelpLibrary::bindSymbols(library);
    wq::SoundSettings::bindSymbols(library);
}

// Asks four content sources for an entry and drops the results, so a failure raised by one of
// these lookups comes out of this call and not first in play.
void Gacha::checkContent() {
    ImageText::getTextData(1);
    IntroTextData::getData(0, 1);
    wq::ItemData::getItemData(1);
    wq::PersonData(1);
}

rt::ArtDeclaration Gacha::art() { return vesk::Document::art(SYMBOL); }

std::vector<rt::ArtDeclaration> Gacha::artDeclarations() {
    // missingArt() checks just what is listed, so a new class with art needs an entry. A class
    // drawn under several symbols has one entry for each, as with the two of MouthAnimation and
    // the arrows of ScrollTable.
    std::vector<rt::ArtDeclaration> art = {
        Gacha::art(),
        wq::IntroScene::art(),
        wq::ChoicesWindow::art(),
        wq::ImageScene::art(),
        wq::Title::art(),
        wq::UILayer::art(),
        wq::GachaDirection::art(),
        wq::ScrollTable::art(),
        {wq::ScrollTable::LEFT_ARROW_SYMBOL},
        {wq::ScrollTable::RIGHT_ARROW_SYMBOL},
        wq::GachaPage::art(),
        wq::ItemPage::art(),
        wq::GachaMachine::art(),
        wq::GachaBall::art(),
        wq::Baba::art(),
        wq::BabaMessage::art(),
        wq::MouthAnimation::art(),
        wq::MouthAnimation::art(wq::MouthAnimation::GRIN_SYMBOL),
        wq::GraphicalNumber::art(),
        wq::GraphicalNumbers::art(),
        wq::GraphicalNumbers::art(wq::GraphicalNumbers::PAYOUT_SYMBOL),
        wq::LibraryDetailScene::art(),
        wq::LibraryListScene::art(),
        wq::LibraryScrollContainer::art(),
        wq::LibItem::art(),
        wq::ItemDetailScene::art(),
        wq::ItemPurchaseScene::art(),
        wq::ItemListWindow::art(),
        wq::ItemIcon::art(),
        wq::HelpLibrary::art(),
        wq::HelpLibrary::containerArt(),
        wq::HelpLibraryIcon::art(),
        wq::PeopleDetailLibrary::art(),
        wq::MenuScene::art(),
        wq::SoundSettings::art(),
        wq::CreditScene::art(),
        wq::GetCoinScene::art(),
        wq::RewardScene::art(),
        wq::SampoScene::art(),
        wq::People::art(),
        wq::Item::art(),
        wq::PersonImage::art(),
    };
    // The house adverts declare their own art; the temporary list lives until the loop ends, so
    // its elements can be moved out.
    for (auto& advert : rt::HouseAdService::art()) art.push_back(std::move(advert));
    return art;
}

// Collects the problems of all declarations instead of stopping at the first; an empty result
// means that the checks found none.
std::vector<std::string> Gacha::missingArt(const rt::Library& library) {
    std::vector<std::string> missing;
    for (const auto& art : artDeclarations())
        for (auto& problem : library.check(art)) missing.push_back(std::move(problem));
    return missing;
}

void Gacha::bindRoot(rt::Library& library, const std::string& soundDirectory) {
    // The directory is captured by value because the factory runs later, when the caller's string
    // may no longer exist.
    library.bindClass(SYMBOL, [soundDirectory] { return std::make_shared<Gacha>(soundDirectory); });
}
