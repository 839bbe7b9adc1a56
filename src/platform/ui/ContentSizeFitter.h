#pragma once

#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/ComponentType.h"

namespace platform {

// Makes its element as high as its preferred height (its vertical layout group's stack or its
// label's lines), so that, for example, a scroll view's content grows with its children.
class ContentSizeFitter : public Component {
public:
    static constexpr const char* kTypeName = "ContentSizeFitter";
    static constexpr unsigned kKind = kSizeFitterKind;
    static void describe(ComponentDescriber<ContentSizeFitter>& d) {
        d.choice("vertical", &ContentSizeFitter::setFitsHeight,
                 {{"preferred", true}, {"unconstrained", false}});
    }

    bool fitsHeight() const { return fitHeight_; }
    void setFitsHeight(bool fit) {
        fitHeight_ = fit;
        markLayoutDirty();
    }

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ContentSizeFitter>(*this);
    }

    unsigned kind() const override { return kKind; }

private:
    bool fitHeight_ = true;
};

}  // namespace platform
