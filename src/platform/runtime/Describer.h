/*
 * Turns typed member pointers of T into the type-erased records of a BehaviourType. T::describe
 * chains calls on a Describer, and each builds lambdas that cast a Behaviour& back to T before
 * touching the member. The kind of a field is chosen at compile time from its C++ type, which also
 * decides which accessors are filled. The lambdas capture only the member pointer, so they outlive
 * the Describer.
 */
#pragma once

// Included by BehaviourType.h, which defines the field and operation records used here.

#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/CloneMap.h"
#include "platform/ui/Element.h"

namespace platform {

class BehaviourType;

namespace detail {

// Left undefined, so a field of a type without a specialisation below fails to compile.
template <class V>
struct FieldKindOf;
template <>
struct FieldKindOf<int> : std::integral_constant<FieldKind, FieldKind::Int> {};
template <>
struct FieldKindOf<float> : std::integral_constant<FieldKind, FieldKind::Float> {};
template <>
struct FieldKindOf<bool> : std::integral_constant<FieldKind, FieldKind::Bool> {};
template <>
struct FieldKindOf<std::string> : std::integral_constant<FieldKind, FieldKind::String> {};
template <>
struct FieldKindOf<Color> : std::integral_constant<FieldKind, FieldKind::Color> {};
template <>
struct FieldKindOf<Vec2> : std::integral_constant<FieldKind, FieldKind::Vec2> {};
template <>
struct FieldKindOf<Handle<Element>> : std::integral_constant<FieldKind, FieldKind::Element> {};
template <>
struct FieldKindOf<Template> : std::integral_constant<FieldKind, FieldKind::Template> {};
template <>
struct FieldKindOf<std::vector<Handle<Element>>>
    : std::integral_constant<FieldKind, FieldKind::ElementList> {};
// Takes every other Handle; Handle<Element> has its own full specialisation, which wins over this
// partial one.
template <class C>
struct FieldKindOf<Handle<C>> : std::integral_constant<FieldKind, FieldKind::Component> {};

template <class V>
struct HandleTarget;
template <class C>
struct HandleTarget<Handle<C>> {
    using type = C;
};

template <class C>
std::string componentName() {
    // Tests whether C declares kTypeName, so components without it still compile and get the
    // implementation-defined typeid name.
    if constexpr (requires { C::kTypeName; }) {
        return C::kTypeName;
    } else {
        return typeid(C).name();
    }
}

}  // namespace detail

// Handed to a behaviour type's static describe function:
//   static void describe(Describer<TapDetect>& d) {
//       d.field("dragDistance", &TapDetect::dragDistance).operation("showMenu",
//       &TapDetect::showMenu);
//   }
template <class T>
class Describer {
public:
    explicit Describer(BehaviourType& type) : type_(type) {}

    template <class V>
    Describer& field(std::string name, V T::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.kind = detail::FieldKindOf<V>::value;
        // The casts are unchecked: both behaviours must really be of type T.
        info.copy = [member](Behaviour& to, const Behaviour& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (detail::FieldKindOf<V>::value == FieldKind::Component) {
            using C = typename detail::HandleTarget<V>::type;
            info.componentType = detail::componentName<C>();
            info.findComponent = [](Element& e) -> Component* { return e.get<C>(); };
            info.setComponent = [member](Behaviour& b, Component* c) {
                // A component of another type becomes a null pointer here, not a wrongly typed
                // handle.
                static_cast<T&>(b).*member = Handle<C>(dynamic_cast<C*>(c));
            };
            // A copied handle still refers to the original's component; this runs after copy and
            // replaces it with what the map gives.
            info.remap = [member](Behaviour& b, const CloneMap& map) {
                V& handle = static_cast<T&>(b).*member;
                handle = map.remap(handle);
            };
        } else {
            info.address = [member](Behaviour& b) -> void* {
                return &(static_cast<T&>(b).*member);
            };
            info.remap = [member](Behaviour& b, const CloneMap& map) {
                remapValue(static_cast<T&>(b).*member, map);
            };
        }
        add(std::move(info));
        return *this;
    }

    // A distance on the screen: in a dp layout the file gives it in dp.
    Describer& length(std::string name, float T::*member) {
        field(std::move(name), member);
        // Must follow field(), because it marks whichever field was added last.
        markLastLength();
        return *this;
    }

    template <class E>
    Describer& enumField(std::string name, E T::*member,
                         std::initializer_list<std::pair<const char*, E>> values) {
        // Fills neither address nor remap. Calling an empty std::function throws, so code walking
        // the fields must test for them first.
        FieldInfo info;
        info.name = std::move(name);
        info.kind = FieldKind::Enum;
        for (const auto& [text, value] : values) {
            // With {"Right", HAlign::Right} this stores ("Right", 2), and setEnum(b, 2) casts the
            // 2 back to HAlign::Right.
            info.enumValues.emplace_back(text, static_cast<int>(value));
        }
        info.setEnum = [member](Behaviour& b, int v) {
            static_cast<T&>(b).*member = static_cast<E>(v);
        };
        info.copy = [member](Behaviour& to, const Behaviour& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        add(std::move(info));
        return *this;
    }

    Describer& operation(std::string name, void (T::*fn)()) {
        addOperation({std::move(name), [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }

    template <class A>
    Describer& message(std::string name, void (T::*fn)(A&)) {
        // The handler is keyed by name and argument type together, so one name can serve several
        // types. sendMessageUpwards looks up the same typeid(A), which makes the cast from void*
        // valid.
        addMessage({std::move(name), std::type_index(typeid(A)), [fn](Behaviour& b, void* arg) {
                        (static_cast<T&>(b).*fn)(*static_cast<A*>(arg));
                    }});
        return *this;
    }

private:
    // Only element handles, lists of them and templates refer to elements; for other types no
    // branch is compiled in and the copied value stands.
    template <class V>
    static void remapValue(V& value, const CloneMap& map) {
        if constexpr (std::is_same_v<V, Handle<Element>>) {
            value = map.remap(value);
        } else if constexpr (std::is_same_v<V, std::vector<Handle<Element>>>) {
            for (Handle<Element>& h : value) {
                h = map.remap(h);
            }
        } else if constexpr (std::is_same_v<V, Template>) {
            value.element = map.remap(value.element);
        }
    }

    // Declared only: BehaviourType is still incomplete here, so the bodies that reach its vectors
    // are in BehaviourType.h.
    void add(FieldInfo info);
    void markLastLength();
    void addOperation(OperationInfo info);
    void addMessage(MessageInfo info);

    // Refers to the object being built inside of<T>(), so a Describer must not be kept after
    // describe returns.
    BehaviourType& type_;
};

}  // namespace platform
