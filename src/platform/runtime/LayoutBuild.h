#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Result.h"
#include "platform/render/Backend.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/Element.h"
#include "platform/ui/FieldKind.h"

namespace platform {

class Behaviour;
class BehaviourRegistry;
class Signal;
struct FieldInfo;

class Palette;

struct LayoutContext {
    // Borrowed, like palette below: copying the context copies only the pointer, so the registry
    // must outlive any build that uses it.
    const BehaviourRegistry* registry = nullptr;
    std::function<std::shared_ptr<Picture>(std::string_view name)> picture;
    const Palette* palette = nullptr;  // the colour names; none: only literal colours are known
    bool strictColours = false;        // an unknown colour name refuses the file (else black)
};

// Builds an element tree from a layout file (docs/layout-format.md), all at once or a few
// elements at a time. Every refusal names the file and the JSON path:
//   "screens/start.json: /children/2/components/0/fontSize: must be a number".
class LayoutBuild {
public:
    static constexpr int kMaxDepth = 64;

    static Result<std::unique_ptr<LayoutBuild>> parse(std::string file, std::string_view json,
                                                      LayoutContext context);
    // Takes shared ownership of an already parsed document, so the caller may drop its own pointer
    // while the build is still running.
    static Result<std::unique_ptr<LayoutBuild>> fromDocument(
        std::string file, std::shared_ptr<const nlohmann::json> document, LayoutContext context);
    static Result<std::unique_ptr<Element>> buildAll(std::string file, std::string_view text,
                                                     LayoutContext context);

    std::size_t total() const { return total_; }
    std::size_t built() const { return built_; }
    // Reads the queue itself and not the two counters, so it is true exactly when no node is
    // waiting.
    bool allBuilt() const { return pending_.empty(); }
    Status buildSome(std::size_t count);
    // Resolves element references and bindings and hands over the root.
    Result<std::unique_ptr<Element>> finish();

    ~LayoutBuild();
    // Deleting the copies also suppresses the implicit moves, so a builder stays at one address
    // and is handed around by unique_ptr.
    LayoutBuild(const LayoutBuild&) = delete;
    LayoutBuild& operator=(const LayoutBuild&) = delete;

private:
    class Props;
    struct Node {
        const nlohmann::json* object;
        Element* parent;
        std::string pointer;
    };
    using Resolver = std::function<void(Element& root, Props& errors)>;
    using Setter = std::function<std::string(Element* target)>;  // a problem, or ""
    using EnumNames = std::vector<std::pair<std::string, int>>;

    LayoutBuild(std::string file, std::shared_ptr<const nlohmann::json> document,
                LayoutContext context);
    Status count();
    Status buildNode(const Node& node);
    void applyUnits(Element& e, Props& p, bool isRoot);
    void applyRect(Element& e, Props& p);
    // A length field of a dp file, in the element's units; false (and p failed) when bad.
    bool readLength(Props& p, std::string_view key, const nlohmann::json& v, FieldKind kind,
                    FieldValue& out);
    void applyComponent(Element& e, const nlohmann::json& object, const std::string& pointer,
                        Props& errors);
    void applyBuiltIn(Element& e, const ComponentType& type, Props& p);
    void applyBehaviour(Element& e, const nlohmann::json& object, Props& p,
                        std::string_view typeName);
    void applyField(Component& behaviour, const FieldInfo& field, const nlohmann::json& value,
                    std::string_view key, Props& p);
    // Reads the value of one field of a value kind into out; false, with the problem in p, when
    // the JSON holds none.
    bool readValue(Props& p, std::string_view key, const nlohmann::json& v, FieldKind kind,
                   const EnumNames& names, FieldValue& out);
    bool readChoice(Props& p, std::string_view key, const nlohmann::json& v, const EnumNames& names,
                    FieldValue& out);
    bool readPadding(Props& p, std::string_view key, const nlohmann::json& v, FieldValue& out);
    void referenceField(Behaviour& behaviour, const FieldInfo& field, const nlohmann::json& value,
                        const std::string& pointer, Props& p);
    void bindSignal(Signal& signal, Props& p, std::string_view key);
    void reference(Props& p, std::string_view key, Setter set);
    void addResolver(std::string path, std::string pointer, Setter set);

    std::string file_;
    std::shared_ptr<const nlohmann::json> document_;
    LayoutContext context_;
    std::unique_ptr<Element> root_;
    // The file counts in dp: its lengths are scaled to the element's units as they are read.
    bool dp_ = false;
    std::vector<Node> pending_;
    std::vector<Resolver> resolvers_;
    std::size_t total_ = 0;
    std::size_t built_ = 0;
};

}  // namespace platform
