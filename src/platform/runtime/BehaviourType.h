/*
 * Builds and holds the run-time description of a behaviour class: a factory plus tables of fields,
 * operations and messages whose accessors take a plain Behaviour&. The first of<T>() fills it by
 * handing a Describer<T> to T::describe; later calls return the same object. BehaviourOf then
 * clones, remaps and finds message handlers through it. Describer.h is included halfway down
 * because it uses the records above it, while the template bodies after it need both classes
 * complete.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/runtime/Template.h"
#include "platform/ui/FieldKind.h"
#include "platform/ui/Handle.h"

namespace platform {

class Behaviour;
class CloneMap;
class Component;
class Element;

// One layout-set field of a behaviour type, reached through type-erased accessors.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::function<void*(Behaviour&)> address;  // every kind but Enum and Component
    std::vector<std::pair<std::string, int>> enumValues;
    // The int is cast to the enum unchecked, so pass only numbers found in enumValues.
    std::function<void(Behaviour&, int)> setEnum;
    std::string componentType;
    std::function<Component*(Element&)> findComponent;
    std::function<void(Behaviour&, Component*)> setComponent;
    std::function<void(Behaviour& to, const Behaviour& from)> copy;
    std::function<void(Behaviour&, const CloneMap&)> remap;
    bool length = false;  // a float counted in dp where the layout is
};

struct OperationInfo {
    std::string name;
    std::function<void(Behaviour&)> call;
};

struct MessageInfo {
    std::string name;
    // Must match the real type behind the void* given to call, which is cast back unchecked.
    std::type_index argument;
    std::function<void(Behaviour&, void*)> call;
};

// What a behaviour type declares once in its describe function: fields, operations, messages.
class BehaviourType {
public:
    template <class T>
    static const BehaviourType& of();

    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const std::vector<MessageInfo>& messages() const { return messages_; }
    const FieldInfo* field(std::string_view name) const;
    const OperationInfo* operation(std::string_view name) const;
    const MessageInfo* message(std::string_view name, std::type_index argument) const;

    std::unique_ptr<Behaviour> create() const;
    void copyFields(Behaviour& to, const Behaviour& from) const;
    void remapFields(Behaviour& behaviour, const CloneMap& map) const;

private:
    template <class T>
    friend class Describer;

    std::string name_;
    std::function<std::unique_ptr<Behaviour>()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<MessageInfo> messages_;
};

}  // namespace platform

#include "platform/runtime/Describer.h"

namespace platform {

template <class T>
const BehaviourType& BehaviourType::of() {
    // A function-local static: built once, even with several threads, so references to it and its
    // records stay valid. T::describe must not call of<T>() itself, as re-entering the
    // initialisation is undefined.
    static const BehaviourType type = [] {
        BehaviourType t;
        t.name_ = T::kTypeName;
        t.factory_ = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
        Describer<T> describer(t);
        T::describe(describer);
        return t;
    }();
    return type;
}

template <class T>
void Describer<T>::add(FieldInfo info) {
    type_.fields_.push_back(std::move(info));
}

template <class T>
void Describer<T>::markLastLength() {
    // Needs a field added just before, since back() on an empty vector is undefined.
    type_.fields_.back().length = true;
}

template <class T>
void Describer<T>::addOperation(OperationInfo info) {
    type_.operations_.push_back(std::move(info));
}

template <class T>
void Describer<T>::addMessage(MessageInfo info) {
    type_.messages_.push_back(std::move(info));
}

}  // namespace platform
