#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace exam {

// Two panes on a wide screen: while the question page shows on a screen at least wideFrom dp
// wide, the page keeps a reading column of at most column dp on the left and the review list
// takes the rest beside it; on a narrower screen, or while the review list is open on its own,
// both panels fill the width as one pane. It looks at the screen's width on every frame, so a
// resize or a turn of the screen changes the shape at once, both ways. Only the panels'
// horizontal edges are set here: their lower and upper edges belong to PageChrome and
// DomainResultView.
class PaneLayout : public platform::BehaviourOf<PaneLayout> {
public:
    static constexpr const char* kTypeName = "PaneLayout";
    static void describe(platform::Describer<PaneLayout>& d);

    platform::Handle<platform::Element> PanelQuestion;
    platform::Handle<platform::Element> PanelReview;
    // The holder of the question page (hidden while the review list is open on its own) and of
    // the page's arrows, which stay centred on the question pane.
    platform::Handle<platform::Element> canvasQuestion;
    platform::Handle<platform::Element> canvasNavButton;
    // Lengths in pixels of the reference phone (2.625 to a dp), as a dp layout's are loaded.
    float wideFrom = 840.0f * 2.625f;
    float column = 600.0f * 2.625f;   // the question pane's widest
    float minList = 240.0f * 2.625f;  // the review pane's narrowest

    void update(float) override;
    bool twoPanes() const { return twoPanes_; }

private:
    // The question pane's width in the panels' own units, or 0 for one pane.
    float questionWidth() const;
    void place(float questionWidth);

    bool placed_ = false;
    bool twoPanes_ = false;
    float placedWidth_ = 0.0f;
};

}  // namespace exam
