/*
 * Rewrites the lengths of a layout's JSON text from reference units to dp and marks the result
 * with a "units" key. The text is parsed into an ordered tree, the element tree is walked from the
 * root through "children", and the lengths in each element's rect and components are replaced in
 * place. Which component fields are lengths comes from the field descriptions of the built-in
 * types and the behaviour registry, so the registry must know the behaviours a layout uses: fields
 * of an unknown type keep their old numbers.
 */
#include "tools/LayoutUnits.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/BehaviourType.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/Scene.h"

namespace exam {
namespace {

using Json = nlohmann::ordered_json;

// A whole number stays one, so that a file's "size": [0, 120] does not become [0.0, 45.5].
Json dpValue(double units) {
    const double dp = unitsToDp(units);
    // The bound keeps the cast within long long; a larger whole number stays floating point.
    if (dp == std::floor(dp) && std::abs(dp) < 1e9) {
        return static_cast<long long>(dp);
    }
    return dp;
}

// Converts a number, a list of numbers or a padding object in place; anything else stays.
void convertLength(Json& value) {
    if (value.is_number()) {
        value = dpValue(value.get<double>());
    } else if (value.is_array() || value.is_object()) {
        // Goes one level deep: a list or object nested inside this one keeps its numbers.
        for (Json& part : value) {
            if (part.is_number()) {
                part = dpValue(part.get<double>());
            }
        }
    }
}

bool isLengthField(const platform::BehaviourRegistry& registry, const std::string& type,
                   const std::string& key) {
    if (const platform::ComponentType* builtIn = platform::ComponentType::builtIn(type)) {
        for (const platform::ComponentField& field : builtIn->fields()) {
            if (field.name == key) {
                return field.length;
            }
        }
        // A built-in type settles the answer, so the registry is not asked about a key it lacks.
        return false;
    }
    if (const platform::BehaviourType* behaviour = registry.find(type)) {
        const platform::FieldInfo* field = behaviour->field(key);
        return field != nullptr && field->length;
    }
    return false;
}

void convertElement(Json& element, const platform::BehaviourRegistry& registry, int depth) {
    if (!element.is_object() || depth > 64) {
        return;  // the layout loader refuses such a file and says why
    }
    if (auto rect = element.find("rect"); rect != element.end() && rect->is_object()) {
        // Other rect keys keep their values.
        for (const char* key :
             {"position", "size", "offsetMin", "offsetMax", "maxWidth", "minHeight"}) {
            if (auto v = rect->find(key); v != rect->end()) {
                convertLength(*v);
            }
        }
    }
    if (auto components = element.find("components");
        components != element.end() && components->is_array()) {
        for (Json& component : *components) {
            // On a value that is no object, find returns the end iterator and does not throw, so
            // the check can follow.
            const auto type = component.find("type");
            if (!component.is_object() || type == component.end() || !type->is_string()) {
                continue;
            }
            const std::string typeName = type->get<std::string>();
            for (auto it = component.begin(); it != component.end(); ++it) {
                if (isLengthField(registry, typeName, it.key())) {
                    convertLength(it.value());
                }
            }
        }
    }
    if (auto children = element.find("children");
        children != element.end() && children->is_array()) {
        for (Json& child : *children) {
            convertElement(child, registry, depth + 1);
        }
    }
}

}  // namespace

// Rounds to the nearest half dp: a quotient of 45.3 doubles to 90.6, rounds to 91 and gives 45.5.
// Adding 0.0 turns a negative zero, as from -0.1, into plain zero.
double unitsToDp(double units) {
    return std::round(units / platform::Scene::kReferenceUnitsPerDp * 2.0) / 2.0 + 0.0;
}

platform::Result<LayoutUnitsResult> layoutToDp(std::string_view file, std::string_view text,
                                               const platform::BehaviourRegistry& registry) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return platform::Error{std::string(file) + ": not a layout file (a JSON object)"};
    }
    // The key alone, whatever its value, stops the conversion, so a second run does not scale the
    // lengths again; the text comes back byte for byte.
    if (root.contains("units")) {
        return LayoutUnitsResult{std::string(text), false};
    }
    convertElement(root, registry, 0);
    // An ordered object keeps insertion order, so "units" comes first and the file's own keys
    // follow in their old order.
    Json converted = Json::object();
    converted["units"] = "dp";
    for (auto it = root.begin(); it != root.end(); ++it) {
        converted[it.key()] = std::move(it.value());
    }
    return LayoutUnitsResult{converted.dump(1) + "\n", true};
}

}  // namespace exam
