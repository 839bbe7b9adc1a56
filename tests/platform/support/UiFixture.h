#pragma once

#include <memory>
#include <string>

#include "platform/render/FixedMetricText.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"

namespace testing_support {

// A 1080 x 1920 pixel scene (one pixel per layout unit) measured with FixedMetricText.
struct UiFixture {
    UiFixture() : scene(&text) {
        scene.setScreen({1080.0f, 1920.0f}, 160.0f);
        root = scene.addRoot(std::make_unique<platform::Element>("Root"));
        stretch(*root);
    }

    static void stretch(platform::Element& e) {
        platform::RectTransform& t = e.editTransform();
        t.anchorMin = {0.0f, 0.0f};
        t.anchorMax = {1.0f, 1.0f};
        t.sizeDelta = {0.0f, 0.0f};
        t.anchoredPosition = {0.0f, 0.0f};
    }

    // Across the parent's width, its top at the parent's top, its height its own (the content
    // of a scroll view).
    static void pinToTop(platform::Element& e) {
        platform::RectTransform& t = e.editTransform();
        t.anchorMin = {0.0f, 1.0f};
        t.anchorMax = {1.0f, 1.0f};
        t.pivot = {0.5f, 1.0f};
        t.sizeDelta = {0.0f, 0.0f};
    }

    // A child of `parent` whose lower-left corner is at (x, y) of the parent, w x h units.
    static platform::Element* box(platform::Element& parent, std::string name, float x, float y,
                                  float w, float h) {
        auto e = std::make_unique<platform::Element>(std::move(name));
        platform::RectTransform& t = e->editTransform();
        t.anchorMin = {0.0f, 0.0f};
        t.anchorMax = {0.0f, 0.0f};
        t.pivot = {0.0f, 0.0f};
        t.anchoredPosition = {x, y};
        t.sizeDelta = {w, h};
        return parent.appendChild(std::move(e));
    }

    static platform::Element* hitBox(platform::Element& parent, std::string name, float x, float y,
                                     float w, float h) {
        platform::Element* e = box(parent, std::move(name), x, y, w, h);
        e->add<platform::Image>();
        return e;
    }

    void layOut() { platform::LayoutPass::run(scene); }

    platform::FixedMetricText text;
    platform::Scene scene;
    platform::Element* root = nullptr;
};

}  // namespace testing_support
