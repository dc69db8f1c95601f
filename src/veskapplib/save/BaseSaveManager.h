#pragma once

namespace vesk {

// The owner of the save record. The store behind it comes with the persistence layer; the root
// object already needs the quit time and the save.
class BaseSaveManager {
public:
    BaseSaveManager();
    virtual ~BaseSaveManager();

    // Null until a save manager exists.
    static BaseSaveManager* instance();

    double quitDate() const { return quitDate_; }
    void setQuitDate(double msSinceEpoch) { quitDate_ = msSinceEpoch; }
    virtual void save() {}

private:
    double quitDate_ = 0;
};

}  // namespace vesk
