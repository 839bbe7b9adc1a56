/*
 * Turns a JSON layout into a tree of elements in steps: the shape is checked and counted, nodes
 * are then built from a stack in as many portions as the caller likes, and finish connects them
 * once the whole tree stands. Objects are read through Props, which keeps the first error with its
 * place in the document and can refuse keys nobody read. Links between elements become resolvers,
 * because their targets may not be built yet. Pending nodes point into the document, so the build
 * shares its ownership. finish refuses to run while nodes are pending.
 */
#include "platform/runtime/LayoutBuild.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/io/JsonText.h"
#include "platform/io/Log.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/OperationCall.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/ElementTree.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Signal.h"

namespace platform {

using nlohmann::json;

namespace {

// Escapes a key for a JSON pointer, so a slash in it is not read as a step down: "a/b" becomes
// "a~1b". Going character by character keeps the tilde of an escape from being escaped again.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// A json value set from code can hold infinity or NaN, which must not get into the layout's
// arithmetic.
bool isFiniteNumber(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// The value counts, not the spelling: 3.0 is whole, 3.5 is not. The range test is what makes the
// later cast to int well defined.
bool isWholeNumber(const json& v) {
    if (!isFiniteNumber(v)) {
        return false;
    }
    const double d = v.get<double>();
    return std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
           d <= std::numeric_limits<int>::max();
}

std::optional<Vec2> vec2Of(const json& v) {
    // The size is tested before the items, as indexing a const array past its end is undefined.
    if (!v.is_array() || v.size() != 2 || !isFiniteNumber(v[0]) || !isFiniteNumber(v[1])) {
        return std::nullopt;
    }
    return Vec2{v[0].get<float>(), v[1].get<float>()};
}

// A colour: a name of the content's palette, "#RRGGBB[AA]" or [r, g, b(, a)].
std::optional<Color> colorOf(const json& v, const LayoutContext& context, std::string& problem) {
    // Set before any test, so each plain failure below returns with this text; only an unknown
    // name replaces it. It is filled on success too, so callers may read it only when no colour
    // comes back.
    problem = "must be a colour: a colour name, [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        // A leading # decides for the hex form, so such a text is never looked up as a name.
        if (!text.empty() && text[0] == '#') {
            return Palette::parseHex(text);
        }
        if (text.empty()) {
            return std::nullopt;
        }
        if (context.palette != nullptr) {
            if (auto named = context.palette->find(text)) {
                return named;
            }
        }
        // Strict contexts fail the layout here; others go on with a warning. Without a palette
        // every name ends up at this choice.
        if (context.strictColours) {
            problem = "unknown colour name \"" + text + "\"";
            return std::nullopt;
        }
        Log::warn("layout: unknown colour name \"" + text + "\", drawn black");
        return Palette::named(text, Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        return std::nullopt;
    }
    // The fourth part starts at 1, so [0.2, 0.4, 0.6] comes out opaque.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!isFiniteNumber(v[i])) {
            return std::nullopt;
        }
        parts[i] = v[i].get<float>();
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

// Reads the properties of one JSON object, remembering which were used and the first error.
class LayoutBuild::Props {
public:
    Props(const json& object, std::string pointer, const std::string& file)
        : object_(object), pointer_(std::move(pointer)), file_(file) {}

    const std::string& pointer() const { return pointer_; }
    std::string at(std::string_view key) const { return pointer_ + "/" + escapeKey(key); }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Only the first error is kept. Readers can therefore go on through several keys without a
    // test after each, and the message still names the earliest fault. The root's empty pointer is
    // shown as "/".
    void failAt(const std::string& pointer, const std::string& message) {
        if (error_.empty()) {
            error_ = file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
        }
    }
    void fail(std::string_view key, const std::string& message) { failAt(at(key), message); }
    // The inner message already carries the file and the full pointer, so it is taken over whole.
    void adopt(const Props& inner) {
        if (error_.empty()) {
            error_ = inner.error_;
        }
    }
    // The key is marked even when it is absent, which does no harm: refuseUnknown looks only at
    // keys the object has.
    const json* get(std::string_view key) {
        markUsed(key);
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // For a key that is handled without get, so that refuseUnknown lets it pass.
    void skip(std::string_view key) { markUsed(key); }

    // A missing or wrong value leaves out as it was, so the caller's default stands. The other
    // typed readers below keep the same rule, and callers that reuse a variable must reset it.
    void number(std::string_view key, float& out) {
        if (const json* v = get(key)) {
            if (!isFiniteNumber(*v)) {
                return fail(key, "must be a number");
            }
            out = v->get<float>();
        }
    }
    void boolean(std::string_view key, bool& out) {
        if (const json* v = get(key)) {
            if (!v->is_boolean()) {
                return fail(key, "must be true or false");
            }
            out = v->get<bool>();
        }
    }
    void text(std::string_view key, std::string& out) {
        if (const json* v = get(key)) {
            if (!v->is_string()) {
                return fail(key, "must be a string");
            }
            out = v->get<std::string>();
        }
    }
    void vec2(std::string_view key, Vec2& out) {
        if (const json* v = get(key)) {
            const std::optional<Vec2> xy = vec2Of(*v);
            if (!xy) {
                return fail(key, "must be [x, y]");
            }
            out = *xy;
        }
    }

    // The first key of the object that nothing read.
    void refuseUnknown(std::string_view what) {
        // Must come after all reads, since a key read later would count as unknown. An earlier
        // error stops it from looking at all.
        for (auto it = object_.begin(); it != object_.end() && ok(); ++it) {
            if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) {
                fail(it.key(), "unknown " + std::string(what) + " \"" + it.key() + "\"");
            }
        }
    }

private:
    // An object has a few keys: a short list (short keys stay in the strings) beats a tree of
    // nodes, built for every object of every layout.
    void markUsed(std::string_view key) {
        if (std::find(used_.begin(), used_.end(), key) == used_.end()) {
            used_.emplace_back(key);
        }
    }

    // The object and the file name are held by reference and must outlive this reader; the pointer
    // is its own copy.
    const json& object_;
    std::string pointer_;
    const std::string& file_;
    std::vector<std::string> used_;
    std::string error_;
};

namespace {

// Paths start at the root, so leading slashes change nothing: "/Panel/Row" and "Panel/Row" are the
// same.
Element* resolvePath(Element& root, std::string_view path) {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    return root.findPath(path);
}

}  // namespace

LayoutBuild::LayoutBuild(std::string file, std::shared_ptr<const json> document,
                         LayoutContext context)
    : file_(std::move(file)), document_(std::move(document)), context_(std::move(context)) {}

LayoutBuild::~LayoutBuild() = default;

Result<std::unique_ptr<LayoutBuild>> LayoutBuild::parse(std::string file, std::string_view text,
                                                        LayoutContext context) {
    JsonText::Failure bad;
    std::optional<json> parsed = JsonText::parse(text, bad);
    if (!parsed) {
        return Error{file + ": malformed JSON: " + bad.what};
    }
    auto document = std::make_shared<json>(std::move(*parsed));
    return fromDocument(std::move(file), std::move(document), std::move(context));
}

Result<std::unique_ptr<LayoutBuild>> LayoutBuild::fromDocument(std::string file,
                                                               std::shared_ptr<const json> document,
                                                               LayoutContext context) {
    std::unique_ptr<LayoutBuild> build(
        new LayoutBuild(std::move(file), std::move(document), std::move(context)));
    // The whole shape is checked before any element is made. buildNode relies on this: it walks
    // the children without testing that they form a list.
    if (Status s = build->count(); !s) {
        return Error{s.message()};
    }
    // The root is the node without a parent, which is how buildNode knows where to put it.
    build->pending_.push_back({build->document_.get(), nullptr, ""});
    return build;
}

Result<std::unique_ptr<Element>> LayoutBuild::buildAll(std::string file, std::string_view text,
                                                       LayoutContext context) {
    auto build = parse(std::move(file), text, std::move(context));
    if (!build) {
        return build.error();
    }
    // The largest count means until nothing is pending, so finish can follow at once.
    if (Status s = (*build)->buildSome(std::numeric_limits<std::size_t>::max()); !s) {
        return Error{s.message()};
    }
    return (*build)->finish();
}

// Checks the shape of the tree (objects, children arrays, depth) and counts its elements.
Status LayoutBuild::count() {
    // An explicit stack stands in for recursion, so deep nesting in a file cannot use up the call
    // stack before the depth test refuses it.
    struct Item {
        const json* object;
        std::string pointer;
        int depth;
    };
    std::vector<Item> stack{{document_.get(), "", 1}};
    while (!stack.empty()) {
        Item item = std::move(stack.back());
        stack.pop_back();
        if (!item.object->is_object()) {
            return Error{file_ + ": " + (item.pointer.empty() ? "/" : item.pointer) +
                         ": an element must be an object"};
        }
        // The root has depth 1, so kMaxDepth levels are accepted and one more is refused.
        if (item.depth > kMaxDepth) {
            return Error{file_ + ": " + item.pointer + ": elements are nested too deeply"};
        }
        ++total_;
        const auto children = item.object->find("children");
        if (children == item.object->end()) {
            continue;
        }
        if (!children->is_array()) {
            return Error{file_ + ": " + item.pointer + "/children: must be a list of elements"};
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            // The address of a child stays good because the document is not changed after it is
            // parsed.
            stack.push_back(
                {&(*children)[i], item.pointer + "/children/" + std::to_string(i), item.depth + 1});
        }
    }
    return {};
}

// Builds at most count nodes and returns success even when more are pending, so the caller can
// spread a large layout over several calls. A failure drops the pending nodes, and later calls
// then build nothing.
Status LayoutBuild::buildSome(std::size_t count) {
    for (std::size_t i = 0; i < count && !pending_.empty(); ++i) {
        Node node = std::move(pending_.back());
        pending_.pop_back();
        if (Status s = buildNode(node); !s) {
            pending_.clear();
            return s;
        }
        ++built_;
    }
    return {};
}

Status LayoutBuild::buildNode(const Node& node) {
    const json& object = *node.object;
    Props p(object, node.pointer, file_);
    // The element stays owned here until everything about it has been read, so an error drops it
    // before it joins the tree.
    auto owned = std::make_unique<Element>();
    Element& e = *owned;
    std::string text;
    p.text("name", text);
    e.setName(text);
    // Cleared between reads because a missing key leaves the variable alone; without this, an
    // element with no tag would get its name as the tag.
    text.clear();
    p.text("tag", text);
    e.setTag(text);
    text.clear();
    p.text("role", text);
    // A missing or empty role is allowed and skips the test.
    if (!text.empty() && !isElementRole(text)) {
        p.fail("role",
               "must be a role a screen reader knows (button, checkbox, radio, slider, "
               "text, heading, image, list, listitem, dialog, alert)");
    }
    e.setRole(text);
    // Elements are active unless the file says otherwise; the two flags after it start as false.
    // The variable is reset each time for the same reason as the text above.
    bool flag = true;
    p.boolean("active", flag);
    e.setActive(flag);
    flag = false;
    p.boolean("survivesScreenLoads", flag);
    e.setSurvivesScreenLoads(flag);
    flag = false;
    p.boolean("clipsChildren", flag);
    if (flag) {
        e.setClipsChildren(true);
    }
    // The units come before the rectangle and the components: the root's choice sets dp_, which
    // decides whether lengths read after it are scaled, here and in all nodes below.
    applyUnits(e, p, node.parent == nullptr);
    applyRect(e, p);
    // The children are built as nodes of their own further down, so the key only has to be known.
    p.skip("children");
    // get runs before the error test, so the key is marked as used either way.
    if (const json* components = p.get("components"); components && p.ok()) {
        if (!components->is_array()) {
            p.fail("components", "must be a list of components");
        }
        for (std::size_t i = 0; p.ok() && components->is_array() && i < components->size(); ++i) {
            applyComponent(e, (*components)[i], p.at("components") + "/" + std::to_string(i), p);
        }
    }
    p.refuseUnknown("element field");
    if (!p.ok()) {
        return Error{p.error()};
    }
    // The address stays good after ownership moves to the parent, as only the owning pointer
    // changes hands. The children need it to attach themselves.
    Element* raw = &e;
    if (node.parent) {
        node.parent->appendChild(std::move(owned));
    } else {
        root_ = std::move(owned);
    }
    if (const auto children = object.find("children"); children != object.end()) {
        // Pushed from last to first, so the first child is popped next. For children A and B, the
        // stack gives A, all that lies below A, then B, and appendChild keeps the order of the
        // file.
        for (std::size_t i = children->size(); i-- > 0;) {
            pending_.push_back(
                {&(*children)[i], raw, node.pointer + "/children/" + std::to_string(i)});
        }
    }
    return {};
}

// Only the root may name units. Its choice is kept in dp_ for the whole build, and an element
// below it without the key is left as created.
void LayoutBuild::applyUnits(Element& e, Props& p, bool isRoot) {
    const json* units = p.get("units");
    if (!units || !p.ok()) {
        if (isRoot) {
            e.setUnits(LengthUnits::Layout);  // so the file keeps its unit inside a dp screen
        }
        return;
    }
    if (!isRoot) {
        return p.fail("units", "only the root element names the units");
    }
    // The comparison is false for a value that is not a string, so a number or a list ends in the
    // same error as an unknown word.
    if (*units == "dp") {
        dp_ = true;
        e.setUnits(LengthUnits::Dp);
    } else if (*units == "layout") {
        e.setUnits(LengthUnits::Layout);
    } else {
        p.fail("units", "must be \"dp\" or \"layout\"");
    }
}

void LayoutBuild::applyRect(Element& e, Props& outer) {
    const json* rect = outer.get("rect");
    if (!rect || !outer.ok()) {
        return;
    }
    if (!rect->is_object()) {
        return outer.fail("rect", "must be an object");
    }
    Props p(*rect, outer.at("rect"), file_);
    // The values are read straight into the transform, so a key the file leaves out keeps the
    // default of a new element.
    RectTransform& t = e.editTransform();
    p.vec2("anchorMin", t.anchorMin);
    p.vec2("anchorMax", t.anchorMax);
    p.vec2("pivot", t.pivot);
    p.vec2("position", t.anchoredPosition);
    p.vec2("size", t.sizeDelta);
    Vec2 offset;
    // The setter runs only when the key is there, because setting a zero offset is not the same as
    // giving none.
    if (p.get("offsetMin")) {
        p.vec2("offsetMin", offset);
        t.setOffsetMin(offset);
    }
    if (p.get("offsetMax")) {
        p.vec2("offsetMax", offset);
        t.setOffsetMax(offset);
    }
    p.number("z", t.z);
    // The file gives x and y only. Starting from the present scale keeps it when the key is
    // missing, and z becomes 1 either way.
    Vec2 scale{t.localScale.x, t.localScale.y};
    p.vec2("scale", scale);
    t.localScale = {scale.x, scale.y, 1.0f};
    p.number("rotation", t.rotationZ);
    p.number("maxWidth", t.maxWidth);
    p.number("minHeight", t.minHeight);
    // Done once, after all keys are read. Anchors, pivot and scale are proportions and the
    // rotation is an angle, so they stay as they are.
    if (dp_) {
        constexpr float k = Scene::kReferenceUnitsPerDp;
        t.anchoredPosition = {t.anchoredPosition.x * k, t.anchoredPosition.y * k};
        t.sizeDelta = {t.sizeDelta.x * k, t.sizeDelta.y * k};
        t.maxWidth *= k;
        t.minHeight *= k;
    }
    p.refuseUnknown("rect field");
    // The inner reader has its own error, which would be lost with it if it were not handed to the
    // outer one.
    if (!p.ok()) {
        outer.adopt(p);
    }
}

// Only the form is checked now; the path is looked up in finish. A missing key or null leaves the
// link unset.
void LayoutBuild::reference(Props& p, std::string_view key, Setter set) {
    const json* v = p.get(key);
    if (!v || v->is_null()) {
        return;
    }
    if (!v->is_string()) {
        return p.fail(key, "must be an element path");
    }
    const std::string path = v->get<std::string>();
    const std::string pointer = p.at(key);
    addResolver(path, pointer, std::move(set));
}

// The path and its place in the document are copied into the resolver, since it runs after the
// reader that supplied them is gone. The setter answers with an empty string when the link is made
// and with the problem otherwise.
void LayoutBuild::addResolver(std::string path, std::string pointer, Setter set) {
    resolvers_.push_back([path, pointer, set = std::move(set)](Element& root, Props& errors) {
        Element* target = resolvePath(root, path);
        if (!target) {
            return errors.failAt(pointer, "no element at \"" + path + "\"");
        }
        if (const std::string problem = set(target); !problem.empty()) {
            errors.failAt(pointer, problem);
        }
    });
}

// The call is checked at once, as the registry already knows types and operations. The target is
// left to finish, because it may stand later in the file.
void LayoutBuild::bindSignal(Signal& signal, Props& p, std::string_view key) {
    const json* list = p.get(key);
    if (!list) {
        return;
    }
    if (!list->is_array()) {
        return p.fail(key, "must be a list of {\"target\", \"call\"} bindings");
    }
    for (std::size_t i = 0; i < list->size() && p.ok(); ++i) {
        const json& item = (*list)[i];
        const std::string pointer = p.at(key) + "/" + std::to_string(i);
        if (!item.is_object()) {
            return p.failAt(pointer, "must be a {\"target\", \"call\"} binding");
        }
        Props b(item, pointer, file_);
        std::string target;
        std::string call;
        b.text("target", target);
        b.text("call", call);
        b.refuseUnknown("binding field");
        if (!b.ok()) {
            return p.adopt(b);
        }
        // "Shop.open" splits into the type Shop and the operation open. Without a dot, substr
        // returns the whole text, which might still name a type, so the missing dot is tested as
        // well.
        const std::size_t dot = call.find('.');
        const std::string typeName = call.substr(0, dot);
        const BehaviourType* type = context_.registry ? context_.registry->find(typeName) : nullptr;
        if (dot == std::string::npos || !type) {
            return p.failAt(pointer + "/call", "unknown behaviour type in \"" + call + "\"");
        }
        const OperationInfo* op = type->operation(call.substr(dot + 1));
        if (!op) {
            return p.failAt(pointer + "/call", "unknown operation \"" + call + "\"");
        }
        // The signal is captured by reference and the type and operation by pointer, so the
        // component and the registry's entries must stay in place until finish has run.
        resolvers_.push_back([&signal, target, pointer, type, op](Element& root, Props& errors) {
            Element* e = resolvePath(root, target);
            if (!e) {
                return errors.failAt(pointer + "/target", "no element at \"" + target + "\"");
            }
            // The type is compared by address, so the behaviour must be of exactly the type named
            // in the call.
            const bool hasBehaviour =
                std::any_of(e->components().begin(), e->components().end(), [type](const auto& c) {
                    const auto* behaviour = dynamic_cast<const Behaviour*>(c.get());
                    return behaviour && &behaviour->type() == type;
                });
            if (!hasBehaviour) {
                return errors.failAt(pointer + "/target",
                                     "\"" + target + "\" has no " + type->name());
            }
            signal.bind({Handle<Element>(e), std::make_shared<OperationCall>(*type, *op)});
        });
    }
}

// Reads the type first, as it decides how the other keys are understood. A problem goes to the
// element's reader, which stops the build of that node.
void LayoutBuild::applyComponent(Element& e, const json& object, const std::string& pointer,
                                 Props& errors) {
    if (!object.is_object()) {
        return errors.failAt(pointer, "a component must be an object");
    }
    Props p(object, pointer, file_);
    std::string type;
    p.text("type", type);
    if (p.ok() && type.empty()) {
        p.fail("type", "a component needs a type");
    }
    if (!p.ok()) {
        return errors.adopt(p);
    }
    // Built-in names are tried first, so a registered behaviour of the same name is not reached.
    if (const ComponentType* builtIn = ComponentType::builtIn(type)) {
        applyBuiltIn(e, *builtIn, p);
        // Only built-in components need this: applyBehaviour goes through the object's own keys
        // and meets an unknown one by itself.
        p.refuseUnknown(type + " field");
    } else {
        applyBehaviour(e, object, p, type);
    }
    if (!p.ok()) {
        errors.adopt(p);
    }
}

// Every value is read before any is set, so that a component the file gets wrong loads no
// picture.
void LayoutBuild::applyBuiltIn(Element& e, const ComponentType& type, Props& p) {
    // Added before its fields are read, because signals and links need the component's final
    // address.
    Component& component = e.addComponent(type.create());
    std::vector<std::pair<const ComponentField*, FieldValue>> values;
    values.reserve(type.fields().size());
    for (const ComponentField& field : type.fields()) {
        if (field.kind == FieldKind::Signal) {
            bindSignal(field.signal(component), p, field.name);
        } else if (field.kind == FieldKind::Element) {
            // Both references are kept until finish, so the component and its type's field list
            // must still be there. What link returns is the problem text the resolver reports.
            reference(p, field.name, [&component, &field](Element* target) {
                return field.link(component, *target);
            });
        } else if (const json* v = p.get(field.name)) {
            FieldValue value;
            // In a dp layout, fields marked as lengths are scaled while being read; all others
            // take the plain path. A failed read stores nothing, and its error ends the loop
            // below.
            if (dp_ && field.length
                    ? readLength(p, field.name, *v, field.kind, value)
                    : readValue(p, field.name, *v, field.kind, field.enumValues, value)) {
                values.emplace_back(&field, std::move(value));
            }
        } else if (field.fallback) {
            // The fallback stands in only for an absent key and is set as it is, without dp
            // scaling.
            values.emplace_back(&field, *field.fallback);
        }
        if (!p.ok()) {
            return;
        }
    }
    for (auto& [field, value] : values) {
        if (field->kind != FieldKind::Picture) {
            field->set(component, std::move(value));
        } else if (auto& name = std::get<std::string>(value); !name.empty() && context_.picture) {
            // The picture is fetched in a statement of its own, before the name is moved away;
            // inside one call the order of the arguments would not be fixed. With an empty name or
            // no loader, the field is left untouched.
            std::shared_ptr<Picture> picture = context_.picture(name);
            field->setPicture(component, std::move(picture), std::move(name));
        }
    }
}

void LayoutBuild::applyBehaviour(Element& e, const json& object, Props& p,
                                 std::string_view typeName) {
    const BehaviourType* type = context_.registry ? context_.registry->find(typeName) : nullptr;
    if (!type) {
        return p.fail("type", "unknown component type \"" + std::string(typeName) + "\"");
    }
    Component& behaviour = e.addComponent(type->create());
    // Goes by the keys of the object, not by the fields of the type, so fields the file leaves out
    // keep what create gave them.
    for (auto it = object.begin(); it != object.end() && p.ok(); ++it) {
        if (it.key() == "type") {
            continue;
        }
        const FieldInfo* field = type->field(it.key());
        if (!field) {
            p.fail(it.key(), "unknown " + type->name() + " field \"" + it.key() + "\"");
            break;
        }
        p.skip(it.key());
        applyField(behaviour, *field, it.value(), it.key(), p);
    }
}

void LayoutBuild::applyField(Component& component, const FieldInfo& field, const json& value,
                             std::string_view key, Props& p) {
    // Holds because applyBehaviour passes a component made by a BehaviourType.
    auto& behaviour = static_cast<Behaviour&>(component);
    switch (field.kind) {
        // These kinds name something elsewhere in the tree, or a layout, and are not plain values.
        // Null leaves the field as it was.
        case FieldKind::Element:
        case FieldKind::Component:
        case FieldKind::Template:
        case FieldKind::ElementList:
            if (!value.is_null()) {
                referenceField(behaviour, field, value, p.at(key), p);
            }
            return;
        default:
            break;
    }
    FieldValue read;
    if (dp_ && field.length ? !readLength(p, key, value, field.kind, read)
                            : !readValue(p, key, value, field.kind, field.enumValues, read)) {
        return;
    }
    // The member has its own enum type, so the number goes through a typed setter and not through
    // the raw write below.
    if (field.kind == FieldKind::Enum) {
        return field.setEnum(behaviour, std::get<int>(read));
    }
    // Writes the value through an untyped address as the type the reader stored, such as a float
    // for FieldKind::Float. The kind of a field must therefore match its member's real type, or
    // this writes the wrong kind of object.
    std::visit(
        [&](auto& v) {
            *static_cast<std::decay_t<decltype(v)>*>(field.address(behaviour)) = std::move(v);
        },
        read);
}

// Turns one JSON value into the alternative of FieldValue that belongs to the kind. out is set
// only on success; on failure the error is already recorded under the key, so callers just stop.
bool LayoutBuild::readValue(Props& p, std::string_view key, const json& v, FieldKind kind,
                            const EnumNames& names, FieldValue& out) {
    const auto refuse = [&](const std::string& problem) {
        p.fail(key, problem);
        return false;
    };
    switch (kind) {
        case FieldKind::Int:
            if (!isWholeNumber(v)) {
                return refuse("must be a whole number");
            }
            // Read as a double so that 3.0 is taken like 3; isWholeNumber has already made sure
            // that the cast fits.
            out.emplace<int>(static_cast<int>(v.get<double>()));
            return true;
        case FieldKind::Float:
            if (!isFiniteNumber(v)) {
                return refuse("must be a number");
            }
            out.emplace<float>(v.get<float>());
            return true;
        case FieldKind::Bool:
            if (!v.is_boolean()) {
                return refuse("must be true or false");
            }
            out.emplace<bool>(v.get<bool>());
            return true;
        case FieldKind::String:
        case FieldKind::Picture:
            if (!v.is_string()) {
                return refuse("must be a string");
            }
            out.emplace<std::string>(v.get<std::string>());
            return true;
        case FieldKind::Color: {
            std::string problem;
            const std::optional<Color> c = colorOf(v, context_, problem);
            if (!c) {
                return refuse(problem);
            }
            out.emplace<Color>(*c);
            return true;
        }
        case FieldKind::Vec2: {
            const std::optional<Vec2> xy = vec2Of(v);
            if (!xy) {
                return refuse("must be [x, y]");
            }
            out.emplace<Vec2>(*xy);
            return true;
        }
        case FieldKind::Enum:
            return readChoice(p, key, v, names, out);
        case FieldKind::Padding:
            return readPadding(p, key, v, out);
        // Kinds such as signals and links hold no plain value and are handled before this point by
        // the callers.
        default:
            return refuse("cannot be set from a layout file");
    }
}

// Reads a length written in dp and stores it in the layout's reference units.
bool LayoutBuild::readLength(Props& p, std::string_view key, const json& v, FieldKind kind,
                             FieldValue& out) {
    constexpr float k = Scene::kReferenceUnitsPerDp;
    if (kind == FieldKind::Int) {
        // A font size in sp may have a fraction; the element counts it in whole units.
        if (!isFiniteNumber(v) || std::abs(v.get<double>()) > 1e6) {
            p.fail(key, "must be a number");
            return false;
        }
        // Rounding follows the scaling, so the fraction still counts: with a factor of 2, 14.3
        // would give 29, whereas rounding first would give 28.
        out.emplace<int>(static_cast<int>(std::lround(v.get<double>() * k)));
        return true;
    }
    // The empty list stands for the enum names, which a length has no use for.
    if (!readValue(p, key, v, kind, {}, out)) {
        return false;
    }
    if (auto* f = std::get_if<float>(&out)) {
        *f *= k;
    } else if (auto* pad = std::get_if<Padding>(&out)) {
        *pad = {pad->left * k, pad->right * k, pad->top * k, pad->bottom * k};
    }
    return true;
}

// Compares the exact spelling, case included, and collects the names on the way, so a miss can
// list them all. A value that is not a string matches none and gets the same message.
bool LayoutBuild::readChoice(Props& p, std::string_view key, const json& v, const EnumNames& names,
                             FieldValue& out) {
    std::string list;
    for (const auto& [name, number] : names) {
        if (v.is_string() && v.get_ref<const std::string&>() == name) {
            out.emplace<int>(number);
            return true;
        }
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    }
    p.fail(key, "must be one of " + list);
    return false;
}

bool LayoutBuild::readPadding(Props& p, std::string_view key, const json& v, FieldValue& out) {
    Padding pad;
    // One number serves all four sides. In the object form a side that is left out keeps the
    // default of Padding.
    if (isFiniteNumber(v)) {
        const float all = v.get<float>();
        pad = {all, all, all, all};
    } else if (v.is_object()) {
        // The nested reader makes errors point at the side itself, for example at
        // ".../padding/left" for a key named padding.
        Props q(v, p.at(key), file_);
        q.number("left", pad.left);
        q.number("right", pad.right);
        q.number("top", pad.top);
        q.number("bottom", pad.bottom);
        q.refuseUnknown("padding field");
        if (!q.ok()) {
            p.adopt(q);
            return false;
        }
    } else {
        p.fail(key, "must be a number or {left, right, top, bottom}");
        return false;
    }
    out.emplace<Padding>(pad);
    return true;
}

// Checks the form of a reference now and leaves the lookup to finish. The setters write into the
// behaviour through plain pointers, so it has to stay alive and in place until then.
void LayoutBuild::referenceField(Behaviour& behaviour, const FieldInfo& field, const json& value,
                                 const std::string& pointer, Props& p) {
    const auto path = [&](const json& v, const std::string& at, Setter set) {
        if (!v.is_string()) {
            p.failAt(at, "must be an element path");
            return false;
        }
        addResolver(v.get<std::string>(), at, std::move(set));
        return true;
    };
    if (field.kind == FieldKind::Element) {
        auto* slot = static_cast<Handle<Element>*>(field.address(behaviour));
        path(value, pointer, [slot](Element* t) {
            *slot = Handle<Element>(t);
            return std::string();
        });
    } else if (field.kind == FieldKind::Component) {
        const FieldInfo* info = &field;
        Behaviour* b = &behaviour;
        path(value, pointer, [info, b](Element* t) {
            // The component is set even when none was found, so the field becomes null; the text
            // returned then fails the layout.
            Component* c = info->findComponent(*t);
            info->setComponent(*b, c);
            return c ? std::string() : "\"" + t->name() + "\" has no " + info->componentType;
        });
    } else if (field.kind == FieldKind::Template) {
        auto* slot = static_cast<Template*>(field.address(behaviour));
        // A string is a layout's name and is stored at once, without a check that such a layout
        // exists. An object must have "element" as its only key, so a misspelt or extra key is
        // refused.
        if (value.is_string()) {
            slot->layout = value.get<std::string>();
        } else if (value.is_object() && value.size() == 1 && value.contains("element")) {
            path(value["element"], pointer + "/element", [slot](Element* t) {
                slot->element = Handle<Element>(t);
                return std::string();
            });
        } else {
            p.failAt(pointer, "must be a layout name or {\"element\": PATH}");
        }
    } else if (field.kind == FieldKind::ElementList) {
        auto* slot = static_cast<std::vector<Handle<Element>>*>(field.address(behaviour));
        if (!value.is_array()) {
            return p.failAt(pointer, "must be a list of element paths");
        }
        // Sized before any resolver is added, so each one can write to its own place and the list
        // keeps the file's order. Growing it step by step would tie the order to when the targets
        // are found.
        slot->assign(value.size(), Handle<Element>());
        for (std::size_t i = 0; i < value.size() && p.ok(); ++i) {
            path(value[i], pointer + "/" + std::to_string(i), [slot, i](Element* t) {
                (*slot)[i] = Handle<Element>(t);
                return std::string();
            });
        }
    }
}

// Ends the build and hands the tree to the caller. It needs a built root and no pending nodes,
// since a path may lead to any element of the file.
Result<std::unique_ptr<Element>> LayoutBuild::finish() {
    if (!root_ || !pending_.empty()) {
        return Error{file_ + ": the layout is not built yet"};
    }
    // Serves only to carry the first error; resolvers report with the full pointers they have
    // stored.
    Props errors(*document_, "", file_);
    for (const Resolver& resolve : resolvers_) {
        // Resolvers run in the order in which the file's references were read, and the first
        // failure ends the loop with links before it already made.
        resolve(*root_, errors);
        if (!errors.ok()) {
            return Error{errors.error()};
        }
    }
    // They hold pointers into the tree, which now leaves this object, so they must not be kept or
    // run again.
    resolvers_.clear();
    // The move leaves root_ null, so a second call is answered with the error above and not with
    // an empty tree.
    return std::move(root_);
}

}  // namespace platform
