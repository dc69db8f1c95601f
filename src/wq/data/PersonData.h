#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wq {

// A field of a person's entry: one value that applies to every variant of the entry, or a
// list with one value per variant, indexed by the person's `type`.
template <class T>
class OneOrList {
public:
    OneOrList() = default;
    explicit OneOrList(T value) : v_(std::move(value)) {}
    explicit OneOrList(std::vector<T> list) : v_(std::move(list)) {}

    bool isList() const { return std::holds_alternative<std::vector<T>>(v_); }
    // Throws std::bad_variant_access when the field is a list.
    const T& value() const { return std::get<T>(v_); }
    // Throws std::bad_variant_access when the field is one value.
    const std::vector<T>& list() const { return std::get<std::vector<T>>(v_); }
    // The list's element at `index`, or the one value. Throws std::out_of_range beyond the list.
    const T& at(int index) const {
        if (!isList()) return value();
        if (index < 0 || index >= static_cast<int>(list().size()))
            throw std::out_of_range("OneOrList: no element " + std::to_string(index));
        return list()[index];
    }

private:
    std::variant<T, std::vector<T>> v_;
};

// A person of the walk (assets/data/people.json). Ids that share one entry form a variant
// group (6-7, 8-10, 14-15, 16-17, 18-20, 21-22, 23-25, 26-27) and differ by `type`.
class PersonData {
public:
    static constexpr int MAX = 30;

    static constexpr int HOTOKE = 1;
    static constexpr int HAGE = 2;
    static constexpr int NIMOTU = 3;
    static constexpr int INU = 4;
    static constexpr int SUMAHO = 5;
    static constexpr int IENASI = 6;
    static constexpr int IENASI_2 = 7;
    static constexpr int KURUMAISU = 8;
    static constexpr int KURUMAISU_2 = 9;
    static constexpr int KURUMAISU_3 = 10;
    static constexpr int MANHORU = 11;
    static constexpr int MANHORU_ATAMA = 12;
    static constexpr int BETYO = 13;
    static constexpr int AKUMA = 14;
    static constexpr int AKUMA_2 = 15;
    static constexpr int EGUZO = 16;
    static constexpr int EGUZO_2 = 17;
    static constexpr int GAGOIL = 18;
    static constexpr int GAGOIL_2 = 19;
    static constexpr int GAGOIL_3 = 20;
    static constexpr int SELFI = 21;
    static constexpr int SELFI_2 = 22;
    static constexpr int NINJA = 23;
    static constexpr int NINJA_2 = 24;
    static constexpr int NINJA_3 = 25;
    static constexpr int SATOSI = 26;
    static constexpr int SATOSI_2 = 27;
    static constexpr int HIGURASI = 28;
    static constexpr int AGO = 29;
    static constexpr int SABER = 30;

    // A new record for the id. Throws std::invalid_argument for an id outside 1 to MAX, and
    // ContentError when the people file is unreadable or malformed.
    explicit PersonData(int id);

    int id = 0;
    int type = 0;
    // Coins paid when helped (person 28 is paid the balance instead, by the walk).
    OneOrList<int> coin;
    // Weight in the appearance draw.
    OneOrList<int> rate;
    // The help item this person needs; -1 = none.
    int itemID = -1;
    // Frames of the person picture clip, troubled and helped, by type.
    std::vector<int> frame;
    std::vector<int> frame2;
    // By type: one voice number, or a list of which one plays at random. Absent for person 1.
    std::optional<std::vector<OneOrList<int>>> voice;
    OneOrList<std::string> name;
    OneOrList<std::string> description;
    OneOrList<std::string> cv;

    // The person's voice through the sound system; a list entry plays one of its numbers drawn
    // with random. A person without voices stays silent.
    void playVoice() const;

private:
    PersonData() = default;
    static const std::vector<PersonData>& table();
    static std::vector<PersonData> readPeople();
};

}  // namespace wq
