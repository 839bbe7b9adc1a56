#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"

namespace platform {

class Toggle;

// Turning one member on turns the others off. Without allowSwitchOff the last toggle that is
// on cannot be turned off.
class ToggleGroup : public Component {
public:
    static constexpr const char* kTypeName = "ToggleGroup";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<ToggleGroup>& d);

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    bool anyOn() const;
    std::vector<Toggle*> members() const;

    std::unique_ptr<Component> clone() const override;

private:
    friend class Toggle;
    void join(Toggle& toggle);
    void leave(const Toggle& toggle);
    void turnedOn(const Toggle& toggle);

    std::vector<Handle<Toggle>> members_;
    bool allowSwitchOff_ = false;
};

}  // namespace platform
