#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/render/Geometry.h"
#include "platform/ui/FieldKind.h"
#include "platform/ui/Padding.h"

namespace platform {

class Component;
class Element;
class Signal;

// A value read from a layout file: an enum's is its number, a picture's its resource name.
using FieldValue = std::variant<int, float, bool, std::string, Color, Vec2, Padding>;

// One layout field of a built-in component. The layout loader reads the fields in the order
// declared and hands the values to their setters in that order once all of them are valid.
struct ComponentField {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::vector<std::pair<std::string, int>> enumValues;
    std::optional<FieldValue> fallback;  // set when the file leaves the field out
    std::function<void(Component&, FieldValue&&)> set;
    std::function<void(Component&, std::shared_ptr<Picture>, std::string name)> setPicture;
    // An element the path names, once the whole file is built: a problem with it, or "".
    std::function<std::string(Component&, Element&)> link;
    std::function<Signal&(Component&)> signal;  // the event a list of bindings joins
    bool length = false;  // a distance (or font size): in dp (sp) where the layout is
};

// What a built-in component declares once in its static describe function, so that layout
// files can name it and set its fields.
class ComponentType {
public:
    template <class T>
    static const ComponentType& of();
    // The components every layout knows without a registry, by name; nullptr for any other.
    static const ComponentType* builtIn(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<ComponentField>& fields() const { return fields_; }
    std::unique_ptr<Component> create() const { return create_(); }

private:
    template <class T>
    friend class ComponentDescriber;

    std::string name_;
    std::unique_ptr<Component> (*create_)() = nullptr;
    std::vector<ComponentField> fields_;
};

namespace detail {

template <class M>
struct MemberType;
template <class C, class V>
struct MemberType<V C::*> {
    using type = V;
};
template <class M>
struct SetterArgument;
template <class C, class R, class V>
struct SetterArgument<R (C::*)(V)> {
    using type = std::decay_t<V>;
};
template <class L, class R, class T, class V>
struct SetterArgument<R (L::*)(T, V) const> {
    using type = std::decay_t<V>;
};

// The value a setter takes: a member function's argument, a data member's type or a
// callable's second argument (the first is the component).
template <class F>
auto setterValue() {
    if constexpr (std::is_member_object_pointer_v<F>) {
        return std::type_identity<typename MemberType<F>::type>{};
    } else if constexpr (std::is_member_function_pointer_v<F>) {
        return std::type_identity<typename SetterArgument<F>::type>{};
    } else {
        return std::type_identity<typename SetterArgument<decltype(&F::operator())>::type>{};
    }
}
template <class F>
using SetterValue = typename decltype(setterValue<F>())::type;

template <class V>
constexpr FieldKind valueKind() {
    if constexpr (std::is_same_v<V, int>) {
        return FieldKind::Int;
    } else if constexpr (std::is_same_v<V, float>) {
        return FieldKind::Float;
    } else if constexpr (std::is_same_v<V, bool>) {
        return FieldKind::Bool;
    } else if constexpr (std::is_same_v<V, std::string>) {
        return FieldKind::String;
    } else if constexpr (std::is_same_v<V, Color>) {
        return FieldKind::Color;
    } else if constexpr (std::is_same_v<V, Vec2>) {
        return FieldKind::Vec2;
    } else {
        static_assert(std::is_same_v<V, Padding>, "no layout field kind holds this type");
        return FieldKind::Padding;
    }
}

template <class T, class F, class V>
void callSetter(const F& set, T& component, V&& value) {
    if constexpr (std::is_member_object_pointer_v<F>) {
        component.*set = std::forward<V>(value);
    } else {
        std::invoke(set, component, std::forward<V>(value));
    }
}

}  // namespace detail

// Handed to a built-in component's static describe function:
//   static void describe(ComponentDescriber<Button>& d) {
//       d.field("interactable", &Button::setInteractable).signal("onClick", &Button::onClick);
//   }
// A setter is a member function taking the value, a data member, or a callable (T&, value).
template <class T>
class ComponentDescriber {
public:
    explicit ComponentDescriber(ComponentType& type) : type_(type) {}

    template <class F>
    ComponentDescriber& field(std::string name, F set) {
        value(std::move(name), std::move(set));
        return *this;
    }
    // A field whose setter also runs when the file leaves it out, with the fallback.
    template <class F>
    ComponentDescriber& field(std::string name, F set, detail::SetterValue<F> fallback) {
        using V = detail::SetterValue<F>;
        value(std::move(name), std::move(set))
            .fallback.emplace(std::in_place_type<V>, std::move(fallback));
        return *this;
    }

    // A distance or a font size: a dp layout gives it in dp (sp).
    template <class F>
    ComponentDescriber& length(std::string name, F set) {
        value(std::move(name), std::move(set)).length = true;
        return *this;
    }

    // One of a few names, each standing for a value of the setter's type.
    template <class F, std::size_t N>
    ComponentDescriber& choice(std::string name, F set,
                               const std::pair<const char*, detail::SetterValue<F>> (&values)[N]) {
        using E = detail::SetterValue<F>;
        ComponentField& info = add(std::move(name), FieldKind::Enum);
        for (const auto& [text, v] : values) {
            info.enumValues.emplace_back(text, static_cast<int>(v));
        }
        info.set = [set = std::move(set)](Component& c, FieldValue&& v) {
            detail::callSetter(set, static_cast<T&>(c), static_cast<E>(std::get<int>(v)));
        };
        return *this;
    }

    // A picture resource name; the setter gets the picture and its name.
    template <class F>
    ComponentDescriber& picture(std::string name, F set) {
        add(std::move(name), FieldKind::Picture).setPicture =
            [set = std::move(set)](Component& c, std::shared_ptr<Picture> p, std::string resource) {
                std::invoke(set, static_cast<T&>(c), std::move(p), std::move(resource));
            };
        return *this;
    }

    // An element path (or null); set(T&, Element&) returns a problem with the element, or "".
    template <class F>
    ComponentDescriber& reference(std::string name, F set) {
        add(std::move(name), FieldKind::Element).link =
            [set = std::move(set)](Component& c, Element& target) -> std::string {
            return set(static_cast<T&>(c), target);
        };
        return *this;
    }

    ComponentDescriber& signal(std::string name, Signal& (T::*event)()) {
        add(std::move(name), FieldKind::Signal).signal = [event](Component& c) -> Signal& {
            return (static_cast<T&>(c).*event)();
        };
        return *this;
    }

private:
    template <class F>
    ComponentField& value(std::string name, F set) {
        using V = detail::SetterValue<F>;
        ComponentField& info = add(std::move(name), detail::valueKind<V>());
        info.set = [set = std::move(set)](Component& c, FieldValue&& v) {
            detail::callSetter(set, static_cast<T&>(c), std::get<V>(std::move(v)));
        };
        return info;
    }

    ComponentField& add(std::string name, FieldKind kind) {
        ComponentField& info = type_.fields_.emplace_back();
        info.name = std::move(name);
        info.kind = kind;
        return info;
    }

    ComponentType& type_;
};

template <class T>
const ComponentType& ComponentType::of() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name_ = T::kTypeName;
        t.create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        ComponentDescriber<T> describer(t);
        T::describe(describer);
        return t;
    }();
    return type;
}

// The names layout files give alignments.
inline constexpr std::pair<const char*, HAlign> kHAlignNames[] = {
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
inline constexpr std::pair<const char*, VAlign> kVAlignNames[] = {
    {"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}};

}  // namespace platform
