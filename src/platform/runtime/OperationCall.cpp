/*
 * Runs a named operation on the first of an element's components whose behaviour type is the very
 * object bound here; when none matches, the call does nothing.
 */
#include "platform/runtime/OperationCall.h"

#include "platform/runtime/Behaviour.h"

namespace platform {

void OperationCall::invoke(Element& target) const {
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(target.components()[i].get());
        if (behaviour && &behaviour->type() == type_) {
            operation_->call(*behaviour);
            return;
        }
    }
}

std::string OperationCall::text() const {
    return type_->name() + "." + operation_->name;
}

}  // namespace platform
