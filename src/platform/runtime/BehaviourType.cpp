/*
 * Looks up and applies the entries of a described behaviour type. The lookups are linear, return
 * the first match in declaration order and give null when there is none. Copying and remapping run
 * the type-erased accessors of the fields one after another.
 */
#include "platform/runtime/BehaviourType.h"

#include "platform/runtime/Behaviour.h"

namespace platform {

std::unique_ptr<Behaviour> BehaviourType::create() const {
    return factory_();
}

const FieldInfo* BehaviourType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* BehaviourType::operation(std::string_view name) const {
    for (const OperationInfo& op : operations_) {
        if (op.name == name) {
            return &op;
        }
    }
    return nullptr;
}

const MessageInfo* BehaviourType::message(std::string_view name, std::type_index argument) const {
    for (const MessageInfo& m : messages_) {
        if (m.name == name && m.argument == argument) {
            return &m;
        }
    }
    return nullptr;
}

// Both behaviours must be of the described type, since the accessors cast without checking.
// Handles are copied as they stand; remapFields is the step that redirects them.
void BehaviourType::copyFields(Behaviour& to, const Behaviour& from) const {
    for (const FieldInfo& f : fields_) {
        f.copy(to, from);
    }
}

void BehaviourType::remapFields(Behaviour& behaviour, const CloneMap& map) const {
    for (const FieldInfo& f : fields_) {
        // Enum fields have no remap function, and calling an empty std::function throws.
        if (f.remap) {
            f.remap(behaviour, map);
        }
    }
}

}  // namespace platform
