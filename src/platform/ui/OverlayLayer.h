#pragma once

#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentType.h"

namespace platform {

// Draws its element's subtree above everything else and takes pointer hits first; among
// overlays the highest order is on top.
class OverlayLayer : public Component {
public:
    static constexpr const char* kTypeName = "OverlayLayer";
    static constexpr unsigned kKind = kOverlayKind;
    static void describe(ComponentDescriber<OverlayLayer>& d) {
        d.field("order", &OverlayLayer::setOrder);
    }

    explicit OverlayLayer(int order = 0) : order_(order) {}

    int order() const { return order_; }
    void setOrder(int order) {
        order_ = order;
        markChanged();
    }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<OverlayLayer>(*this);
    }

    unsigned kind() const override { return kKind; }

private:
    int order_ = 0;
};

}  // namespace platform
