// A broken content file stops the catalogue that reads it with one error naming the file and
// the entry; the folder can be moved, and the catalogues follow it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ImageText.h"
#include "IntroTextData.h"
#include "wq/data/ContentFile.h"
#include "wq/data/ItemData.h"
#include "wq/data/PersonData.h"

using nlohmann::json;
using wq::ContentError;
using wq::ContentFile;

namespace {

// The macro is a string literal, joined with "/data" at compile time. This is also the folder the
// catalogues read when no other is set.
const std::string kShipped = MUNYARI_ASSET_DIR "/data";

// Parses the file anew on each call, so a case can change its copy freely.
json shipped(const std::string& name) {
    std::ifstream in(kShipped + "/" + name);
    return json::parse(in);
}

// A copy of the shipped content in a folder of its own, which a test may break.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep apart tests that run at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("munyari-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same name may have left, because copy_file fails
        // when the target exists.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* name : {"cards.json", "items.json", "people.json", "stories.json"})
            std::filesystem::copy_file(kShipped + "/" + name, dir / name);
        ContentFile::setDataDirectory(dir.string());
    }
    void TearDown() override {
        // The setting outlives the fixture, so it is put back before the folder goes; a later test
        // would otherwise read from a folder that no longer exists.
        ContentFile::setDataDirectory("");
        std::filesystem::remove_all(dir);
    }
    // Opening the file empties it, and the temporary stream is closed at the end of the statement,
    // so the next read finds the whole new text.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

// These readers ask for a single entry, yet the whole file is checked on the way: a fault in card
// 12 stops the request for card 1.
void readCards() { ImageText::getTextData(1); }
void readItems() { wq::ItemData::getItemData(1); }
void readPeople() { wq::PersonData person(1); }
void readStories() { IntroTextData::getData(1, 1); }

}  // namespace

TEST_F(ContentFolder, AMalformedFileIsOneErrorNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        void (*read)();
        const char* message;
    };
    // Messages count cards, items, people and script entries from 1, so index 11 in the JSON is
    // card 12. Scripts and the elements of a list count from 0: index 20 is script 20, and its
    // entry at index 5 is entry 6.
    const Case cases[] = {
        {"cards.json", [](json& j) { j["cards"].erase(102); }, readCards, "\"cards\" holds 102 entries, not 103"},
        {"cards.json", [](json& j) { j["cards"][11]["rare"] = 5; }, readCards, "card 12: \"rare\" is 5, not 1 to 4"},
        {"cards.json", [](json& j) { j["cards"][11]["number"] = 13; }, readCards,
         "card 12: \"number\" is 13 at the place of 12"},
        {"cards.json", [](json& j) { j["cards"][2]["title"] = 7; }, readCards, "card 3: \"title\" is not a text"},
        {"cards.json", [](json& j) { j = json::object({{"card", j["cards"]}}); }, readCards, "no list \"cards\""},
        {"items.json", [](json& j) { j["items"][3].erase("price"); }, readItems, "item 4: \"price\" is missing"},
        {"items.json", [](json& j) { j["items"][0]["personID"] = {31}; }, readItems, "item 1: \"personID\" holds 31"},
        {"items.json", [](json& j) { j["items"][4]["consume"] = "no"; }, readItems,
         "item 5: \"consume\" is not true or false"},
        {"items.json", [](json& j) { j["items"][5]["rate"] = 1e12; }, readItems, "item 6: \"rate\" is not an integer"},
        {"people.json", [](json& j) { j["people"][6]["coin"] = {70}; }, readPeople,
         "person 7: \"coin\" has no element for type 1"},
        {"people.json", [](json& j) { j["people"][1]["voice"] = {json::array()}; }, readPeople,
         "person 2: \"voice\" element 0 is an empty list"},
        {"people.json", [](json& j) { j["people"][2]["itemID"] = 19; }, readPeople,
         "person 3: \"itemID\" is 19, not -1 to 18"},
        {"people.json", [](json& j) { j["people"][0]["rate"] = -5; }, readPeople, "person 1: \"rate\" is -5, below 0"},
        {"people.json", [](json& j) { j["people"][9]["cv"][2] = false; }, readPeople,
         "person 10: \"cv\" element 2 is not a text"},
        {"stories.json", [](json& j) { j["scripts"][20]["entries"][0]["mess"] = "x"; }, readStories,
         "script 20 entry 1: unknown key \"mess\""},
        {"stories.json", [](json& j) { j["scripts"][1]["entries"][1]["line"] = 1; }, readStories,
         "script 1 entry 2: line 1 is given twice"},
        {"stories.json", [](json& j) { j["scripts"][3]["entries"][0]["eye"] = "3"; }, readStories,
         "script 3 entry 1: \"eye\" is not an integer"},
        {"stories.json", [](json& j) { j["scripts"][5]["script"] = 6; }, readStories,
         "script 5: \"script\" is 6 at the place of 5"},
        {"stories.json", [](json& j) { j["scripts"][20]["entries"][5]["choice"] = 3; }, readStories,
         "script 20 entry 6: \"choice\" is 3, not 1 to 2"},
    };
    for (const auto& c : cases) {
        // Starts from the shipped content, so the file has the one fault made by this case and the
        // message can be tied to it.
        json content = shipped(c.file);
        c.breakIt(content);
        write(c.file, content.dump());
        try {
            // The same reader serves several cases in a row, which works because a failed read
            // keeps nothing and the file is opened again.
            c.read();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means that the message begins with the path.
            EXPECT_EQ(what.rfind(path(c.file) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
        // Mends the file before the next case, which may break a different one and must meet its
        // own fault only.
        write(c.file, shipped(c.file).dump());
    }
}

TEST_F(ContentFolder, AMissingOrUnparsableFileSaysSo) {
    std::filesystem::remove(dir / "items.json");
    // The inner handler compares the exact text and throws the error on, so the outer check still
    // sees its type and also fails when nothing is thrown.
    EXPECT_THROW(
        {
            try {
                readItems();
            } catch (const ContentError& e) {
                EXPECT_EQ(std::string(e.what()), path("items.json") + ": cannot be opened");
                throw;
            }
        },
        ContentError);
    write("people.json", "{\"people\": [");
    try {
        readPeople();
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // Only the beginning is compared, which leaves the detail after it free.
        EXPECT_EQ(std::string(e.what()).rfind(path("people.json") + ": not valid JSON", 0), 0u) << e.what();
    }
}

// A failed read keeps nothing, so mending the file is enough; a new folder is read afresh and
// "" goes back to the shipped content.
TEST_F(ContentFolder, CataloguesFollowTheFolderAndReadAgainAfterAFailure) {
    json cards = shipped("cards.json");
    // Read before the title is changed below, to compare with once the shipped folder is back in
    // use.
    const std::string shippedTitle = cards["cards"][0]["title"];
    write("cards.json", "[");
    // The folder is not set again after this failure; the next request has to find the mended file
    // by itself.
    EXPECT_THROW(readCards(), ContentError);
    cards["cards"][0]["title"] = "ためしの題";
    write("cards.json", cards.dump());
    EXPECT_EQ(ImageText::getTextData(1).title, "ためしの題");

    // Card 1 has just been read from the copy, so a catalogue that held on to its entries when the
    // folder changes would still give the edited title.
    ContentFile::setDataDirectory("");
    EXPECT_EQ(ContentFile::dataDirectory(), kShipped);
    EXPECT_EQ(ImageText::getTextData(1).title, shippedTitle);
}
