#pragma once

#include <optional>

#include "runtime/display/Clip.h"
#include "wq/data/PersonData.h"

namespace wq {

// The picture clip of every person: the troubled and the helped form of each, on the frames the
// person's record names. Its `iconMask` child (hidden) is the mask of the library icons.
class PersonImage : public rt::Clip {
public:
    static constexpr const char* SYMBOL = "PersonImage";
    static rt::ArtDeclaration art();
    explicit PersonImage(std::optional<PersonData> data = std::nullopt);

    const std::optional<PersonData>& data() const { return data_; }
    void setData(PersonData data);
    // False: the troubled form; true: the helped form.
    void setImage(bool helped);
    void setIconMask();
    const std::shared_ptr<rt::DisplayObject>& iconMask() const { return iconMask_; }

private:
    std::optional<PersonData> data_;
    std::shared_ptr<rt::DisplayObject> iconMask_;
};

}  // namespace wq
