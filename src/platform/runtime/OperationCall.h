#pragma once

#include <string>

#include "platform/ui/Signal.h"

namespace platform {

class BehaviourType;
struct OperationInfo;

// A layout binding "Type.operation": runs the operation on the target's behaviour of Type.
class OperationCall : public Invocation {
public:
    OperationCall(const BehaviourType& type, const OperationInfo& operation)
        : type_(&type), operation_(&operation) {}

    void invoke(Element& target) const override;
    std::string text() const override;

private:
    const BehaviourType* type_;
    const OperationInfo* operation_;
};

}  // namespace platform
