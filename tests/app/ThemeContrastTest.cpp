// Plays the screenshot tour in the light and in the dark theme and, where the tour takes a
// picture, measures what the frame draws: every text against what lies under it (4.5:1, or 3:1
// for large text) and every control against what lies under it (3:1): a button's or toggle's
// fill, or the tint of its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/io/FileTransfer.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Toggle.h"
#include "support/ColourContrast.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::Rect;
using platform::Vec2;
using testing_support::bundled;
using testing_support::contrast;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::over;
using testing_support::readFile;

// The tour runs through a script host whose screenshot step measures instead of saving:
// ContrastHost lays out the scene, then renders it and the adverts into a FrameRecorder. The order
// of the recorded operations stands for depth, so backdrop composites the fills before an
// operation and hidden looks for opaque ones after it. collect gathers the live labels and
// controls, which lets checkTexts name a recorded text and checkControls find a control's own
// drawing. Both pass a rectangle to measure, which samples points in it and files failures in a
// set that the test prints once the tour has ended.
const fs::path kSource{EXAM_SOURCE_DIR};

// What one frame draws, in order, with named colours resolved as the screen shows them.
class FrameRecorder : public platform::Painter {
public:
    enum class Kind { Fill, Picture, Text };
    struct Op {
        Kind kind = Kind::Fill;
        Rect rect = {};  // the drawn rectangle, inside the clip
        Color color = {};
        const platform::TextLayout* layout = nullptr;  // who drew it (a label's own layout)
        platform::TextLayout lines = {};  // a copy: an advert's layout goes once it is drawn
        platform::TextDraw text = {};
        Rect box = {};  // a text's box
    };

    // The palette is held by reference and must outlive the recorder.
    explicit FrameRecorder(const platform::Palette& palette) : palette_(palette) {}

    // Starts the recording afresh, so the recorder holds one frame. The first clip spans -1e9 to
    // 1e9 both ways: it cuts nothing off and lets the drawing calls use clips_.back() without an
    // empty check.
    void beginFrame(Color clear) override {
        ops.clear();
        clips_.assign(1, Rect{-1e9f, -1e9f, 2e9f, 2e9f});
        // The clear colour is recorded as a fill over the whole area, so backdrop treats it like
        // any other layer.
        ops.push_back({Kind::Fill, clips_[0], palette_.resolve(clear)});
    }
    void fillRect(const Rect& rect, Color color) override {
        ops.push_back({Kind::Fill, intersection(rect, clips_.back()), palette_.resolve(color)});
    }
    // Only the tint is kept, since the picture's own pixels are not recorded; that is why backdrop
    // has no answer over a picture.
    void drawPicture(const platform::Picture&, const Rect& rect, Color tint, float) override {
        ops.push_back({Kind::Picture, intersection(rect, clips_.back()), palette_.resolve(tint)});
    }
    void drawText(const platform::TextDraw& text, const Rect& box) override {
        Op op{Kind::Text, intersection(box, clips_.back()), palette_.resolve(text.color)};
        // Serves later only as a key into the label map and is not followed, because the layout
        // may be gone by then; text.layout, copied below, is the same pointer. The content is read
        // from `lines`.
        op.layout = text.layout;
        // Without a layout `lines` stays empty, and checkTexts passes over the operation.
        if (text.layout != nullptr) {
            op.lines = *text.layout;
        }
        op.text = text;
        // The box is kept unclipped as well, because alignment depends on its full size while
        // `rect` holds just the visible part.
        op.box = box;
        ops.push_back(op);
    }
    void pushClip(const Rect& rect) override {
        // Each clip is narrowed by the one beneath it, so the top of the stack is the whole
        // effective clip and a pop brings back the outer one.
        clips_.push_back(intersection(rect, clips_.back()));
    }
    void popClip() override { clips_.pop_back(); }
    void endFrame() override {}
    bool saveScreenshot(const fs::path&) override { return true; }

    std::vector<Op> ops;

private:
    const platform::Palette& palette_;
    std::vector<Rect> clips_;
};

// Expects channels from 0 to 1, for which eight bytes hold the sign, six digits and the
// terminator. A channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)),
                  static_cast<int>(std::lround(c.b * 255)));
    return text;
}

// Clipping can leave a rectangle without area, which must not count as covering a point.
bool inside(const Rect& r, Vec2 p) {
    return r.w > 0 && r.h > 0 && r.contains(p);
}

// What the frame shows at p under op `before`: the fills drawn earlier, composited; none when a
// picture lies under p (its colours are its own).
std::optional<Color> backdrop(const std::vector<FrameRecorder::Op>& ops, std::size_t before,
                              Vec2 p) {
    Color shown{0, 0, 0, 1};
    for (std::size_t i = 0; i < before; ++i) {
        const auto& op = ops[i];
        // A text's box is not a filled area, so earlier texts leave the backdrop unchanged.
        if (op.kind == FrameRecorder::Kind::Text || !inside(op.rect, p)) {
            continue;
        }
        if (op.kind == FrameRecorder::Kind::Picture) {
            return std::nullopt;
        }
        shown = over(op.color, shown);
    }
    return shown;
}

// Whether something opaque drawn after op `index` hides p.
bool hidden(const std::vector<FrameRecorder::Op>& ops, std::size_t index, Vec2 p) {
    for (std::size_t i = index + 1; i < ops.size(); ++i) {
        const auto& op = ops[i];
        // The limit of 0.999 leaves room for float rounding. Translucent fills do not hide: a text
        // beneath a half-transparent scrim is still measured. A picture hides when its tint is
        // opaque.
        if (op.kind != FrameRecorder::Kind::Text && op.color.a >= 0.999f && inside(op.rect, p)) {
            return true;
        }
    }
    return false;
}

// The rectangle the lines of a text take in its box.
Rect inkBox(const FrameRecorder::Op& op) {
    // Lines wider or taller than the box are held to the box's size.
    const float w = std::min(op.lines.width, op.box.w);
    const float h = std::min(op.lines.height(), op.box.h);
    float x = op.box.x;
    if (op.text.hAlign == platform::HAlign::Center) {
        x += (op.box.w - w) / 2;
    } else if (op.text.hAlign == platform::HAlign::Right) {
        x += op.box.w - w;
    }
    float y = op.box.y + op.box.h - h;  // top
    if (op.text.vAlign == platform::VAlign::Middle) {
        y = op.box.y + (op.box.h - h) / 2;
    } else if (op.text.vAlign == platform::VAlign::Bottom) {
        y = op.box.y;
    }
    // Parts outside the clip are cut away so that they are not sampled. Nothing may remain, which
    // checkTexts tests for.
    return intersection({x, y, w, h}, op.rect);
}

// Nine points, all kept off the edges. A rectangle at 0,0 of 100 by 40 is sampled at x 10, 50 and
// 90 and at y 10, 20 and 30.
std::vector<Vec2> samples(const Rect& r) {
    std::vector<Vec2> points;
    for (const float fx : {0.1f, 0.5f, 0.9f}) {
        for (const float fy : {0.25f, 0.5f, 0.75f}) {
            points.push_back({r.x + r.w * fx, r.y + r.h * fy});
        }
    }
    return points;
}

// Walks up the parents and puts each name in front, as in Root/Panel/Close, so that elements
// sharing a name can be told apart in a report.
std::string pathOf(const platform::Element& e) {
    std::string path = e.name();
    for (const platform::Element* p = e.parent(); p != nullptr; p = p->parent()) {
        path = p->name() + "/" + path;
    }
    return path;
}

// The remaining script steps come from RuntimeScriptHost. The app is held by reference and must
// outlive the host. The public results add up over the whole tour, whereas labels_ and controls_
// point into the scene and belong to one picture.
class ContrastHost : public platform::RuntimeScriptHost {
public:
    ContrastHost(Harness& app, double frameSeconds)
        : RuntimeScriptHost(app.runtime(), frameSeconds), app_(app) {}

    bool saveScreenshot(const fs::path& pngFile) override {
        // Begins each report, so the same problem in two pictures or two themes stays two entries.
        shot_ =
            pngFile.filename().string() +
            (app_.runtime().palette().theme() == platform::Theme::Dark ? " (dark)" : " (light)");
        platform::Runtime& runtime = app_.runtime();
        // Layout must be up to date before rendering, and checkControls later compares screenRect
        // with the recorded rectangles for exact equality.
        platform::LayoutPass::run(runtime.scene());
        FrameRecorder frame(runtime.palette());
        platform::SceneRenderer renderer;
        renderer.render(runtime.scene(), frame, Color{0, 0, 0, 1}, &runtime.palette());
        // Adverts follow the scene into the same recorder, so they count as lying on top and can
        // hide what is under them.
        app_.ads().render(frame, app_.backend().text(), runtime.screenSize(), runtime.density());
        // Gathered anew for each picture, because the scene may have changed since the last one
        // and old pointers would be stale.
        labels_.clear();
        controls_.clear();
        for (const auto& root : runtime.scene().roots()) {
            collect(*root);
        }
        checkTexts(frame.ops);
        checkControls(frame.ops);
        ++states;
        // Succeeds even when problems were found, so the tour plays on and one run collects the
        // problems of all its pictures.
        return true;
    }

    std::set<std::string> problems;
    int states = 0;
    // Counts measurements, not distinct elements: a title seen in five pictures can add five.
    int textsMeasured = 0;
    int controlsMeasured = 0;

private:
    void collect(const platform::Element& e) {
        // An inactive element ends the descent, so its children are left out with it.
        if (!e.activeInHierarchy()) {
            return;
        }
        if (const auto* label = e.get<platform::Label>()) {
            // The address of the layout joins a recorded text to its label, which works only while
            // the renderer draws with that very object.
            labels_[&label->textLayout()] = &e;
        }
        const auto* button = e.get<platform::Button>();
        const auto* toggle = e.get<platform::Toggle>();
        // A control that cannot be used is not held to the 3:1 limit, but its children are still
        // visited, so its label is checked as text.
        if ((button && button->interactable()) || (toggle && toggle->interactable())) {
            controls_.push_back(&e);
        }
        for (const auto& child : e.children()) {
            collect(*child);
        }
    }

    // The colours printed are the composited ones at the worst point, not palette entries, so a
    // translucent tint appears as the mix on screen.
    void report(const std::string& what, double ratio, double wanted, Color fore, Color back) {
        char line[96];
        std::snprintf(line, sizeof line, " %.2f:1 < %.1f (%s on %s)", ratio, wanted,
                      hex(fore).c_str(), hex(back).c_str());
        problems.insert(shot_ + ": " + what + line);
    }

    // The worst contrast of colour `fore` over the points of r, drawn as op `index`.
    void measure(const std::vector<FrameRecorder::Op>& ops, std::size_t index, const Rect& r,
                 Color fore, double wanted, const std::string& what, int& counter) {
        // A starting value far above any real contrast ratio, which ends at 21:1.
        double worst = 1e9;
        Color worstBack;
        Color worstFore;
        for (const Vec2 p : samples(r)) {
            if (hidden(ops, index, p)) {
                continue;
            }
            const auto back = backdrop(ops, index, p);
            if (!back) {
                continue;
            }
            // A translucent colour is first mixed with what lies under it, because that mix is
            // what has to stand out; a fully transparent one equals its backdrop and scores 1:1.
            const Color shown = over(fore, *back);
            if (const double ratio = contrast(shown, *back); ratio < worst) {
                worst = ratio;
                worstBack = *back;
                worstFore = shown;
            }
        }
        // Still at the starting value, so no point could be used: each was hidden or lay over a
        // picture. Returning before the counter keeps such cases out of the totals.
        if (worst > 1e8) {
            return;
        }
        ++counter;
        if (worst < wanted) {
            report(what, worst, wanted, worstFore, worstBack);
        }
    }

    void checkTexts(const std::vector<FrameRecorder::Op>& ops) {
        const float dp = app_.runtime().density() / 160.0f;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            const auto& op = ops[i];
            if (op.kind != FrameRecorder::Kind::Text || op.lines.lines.empty()) {
                continue;
            }
            const Rect ink = inkBox(op);
            if (ink.w <= 0 || ink.h <= 0) {
                continue;
            }
            // At a density of 400, dp is 2.5 pixels: a 60 px font is 24 dp and needs 3:1, while
            // one of 59 px is 23.6 dp and needs 4.5:1.
            const bool large = static_cast<float>(op.text.fontSizePx) / dp >= 24.0f;
            const auto found = labels_.find(op.layout);
            // A layout that belongs to no collected label is reported as an advert's and named by
            // its first line, which exists because empty layouts were skipped above.
            const std::string name = found != labels_.end()
                                         ? "text " + pathOf(*found->second)
                                         : "advert text \"" + op.lines.lines.front() + "\"";
            measure(ops, i, ink, op.color, large ? 3.0 : 4.5, name, textsMeasured);
        }
    }

    // A control stands out by its border where it has one, else by its fill, else (drawn as
    // an icon alone) by the icon's tint.
    void checkControls(const std::vector<FrameRecorder::Op>& ops) {
        for (const platform::Element* e : controls_) {
            const platform::Element* drawnBy = e;
            const platform::Image* image = e->get<platform::Image>();
            if (image == nullptr || image->color().a <= 0.0f) {
                // drawnBy and image must change together, since the rectangle comes from one and
                // the colour from the other.
                drawnBy = iconOf(*e);
                image = drawnBy ? drawnBy->get<platform::Image>() : nullptr;
            }
            // Pictures named with the icon- prefix are measured by their tint. A control with
            // neither image nor icon is skipped here, though its label still goes through
            // checkTexts.
            if (image == nullptr ||
                (image->picture() && !image->resourceName().starts_with("icon-"))) {
                continue;  // a picture of its own colours, such as an exhibit
            }
            const bool icon = image->picture() != nullptr;
            const bool bordered = !icon && image->border().a > 0.0f;
            // Resolved to the colour as drawn, because the search below compares it with the
            // recorded, already resolved colours for exact equality.
            const Color fill = app_.drawn(image->color());
            // A bordered control is still found by its fill; the border only replaces the colour
            // that is measured.
            const Color fore = bordered ? app_.drawn(image->border()) : fill;
            const auto kind = icon ? FrameRecorder::Kind::Picture : FrameRecorder::Kind::Fill;
            const Rect r = drawnBy->screenRect();
            for (std::size_t i = 0; i < ops.size(); ++i) {
                const auto& op = ops[i];
                // The control's own fill or icon: drawn at its rectangle. A control hidden
                // under a later opaque fill is not drawn at all, and another element's fill of
                // the same colour inside its rectangle must not stand in for it.
                if (op.kind != kind || op.color != fill || op.rect.w <= 0 || op.rect != r) {
                    continue;
                }
                // The icon's shape is not recorded, so its tint is compared with the backdrop
                // behind its middle fifth: from 40 to 60 in an icon 100 wide.
                const Rect core =
                    icon
                        ? intersection({r.x + r.w * 0.4f, r.y + r.h * 0.4f, r.w * 0.2f, r.h * 0.2f},
                                       op.rect)
                        : op.rect;
                measure(ops, i, core, fore, 3.0,
                        (icon       ? "icon of "
                         : bordered ? "border of "
                                    : "control ") +
                            pathOf(*e),
                        controlsMeasured);
                // One match is enough; going on could count the same control twice.
                break;
            }
        }
    }

    // Looks at direct children only and takes the first active one that has a picture. With none
    // it returns null, and the caller skips the control.
    static const platform::Element* iconOf(const platform::Element& e) {
        for (const auto& child : e.children()) {
            const auto* picture = child->get<platform::Image>();
            if (child->activeSelf() && picture && picture->picture()) {
                return child.get();
            }
        }
        return nullptr;
    }

    Harness& app_;
    std::string shot_;
    std::map<const platform::TextLayout*, const platform::Element*> labels_;
    std::vector<const platform::Element*> controls_;
};

// A browser's file transfer, so that the settings panel shows its backup row too.
class ShownTransfer : public platform::FileTransfer {
public:
    // Reports success at once and drops the files, so the panel is not left waiting; ask, by
    // contrast, never answers.
    void offer(std::string, platform::TransferFiles, Offered done) override {
        done(platform::Status::success());
    }
    void ask(Received) override {}
};

// Adds nothing to the base; it only carries the theme that each run takes from GetParam.
class ThemeContrast : public testing::TestWithParam<platform::Runtime::ThemeChoice> {};

TEST_P(ThemeContrast, EveryTextAndControlOfTheTourStandsOutFromWhatLiesUnderIt) {
    HarnessOptions options = bundled();
    options.density = 400.0f;
    options.realFont = true;
    Harness app(options);
    ASSERT_TRUE(app.opened()) << app.opened().message();
    // Set directly and before the tour starts, so that its first picture already has the wanted
    // theme.
    app.runtime().setThemeChoice(GetParam());
    ShownTransfer transfer;
    app.runtime().provide<platform::FileTransfer>(&transfer);
    const auto script =
        platform::ScriptParser::parse(readFile(kSource / "scripts/screenshots/tour.script"));
    ASSERT_TRUE(script) << script.error().message;
    ContrastHost host(app, app.backend().frameSeconds());
    // The folder only completes the path handed to saveScreenshot, which uses the file name and
    // writes nothing.
    platform::ScriptRunner runner(host, app.dataDir() / "shots");
    const platform::Status played = runner.run(*script);
    EXPECT_TRUE(played) << played.message();
    // An empty problem set would also result if no text or control had been matched, so these
    // lower bounds make sure that measuring took place.
    EXPECT_GE(host.states, 15);
    EXPECT_GE(host.textsMeasured, 300) << "the texts were not found in the frames";
    EXPECT_GE(host.controlsMeasured, 50);
    // Joined into one message so that a single failure lists every problem, in the set's sorted
    // order.
    std::string all;
    for (const std::string& p : host.problems) {
        all += p + "\n";
    }
    EXPECT_TRUE(host.problems.empty()) << host.problems.size() << " problems:\n" << all;
}

// Becomes the last part of the test's name, where GoogleTest takes letters, digits and underscores
// and refuses duplicates. Whatever is not Dark is called Light, so a third value in the suite
// needs a name of its own here.
std::string themeName(const testing::TestParamInfo<platform::Runtime::ThemeChoice>& theme) {
    return theme.param == platform::Runtime::ThemeChoice::Dark ? "Dark" : "Light";
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast,
                         testing::Values(platform::Runtime::ThemeChoice::Light,
                                         platform::Runtime::ThemeChoice::Dark),
                         themeName);

}  // namespace
