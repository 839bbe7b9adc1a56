#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <typeindex>

#include "platform/runtime/BehaviourType.h"
#include "platform/runtime/Step.h"
#include "platform/runtime/StepScheduler.h"
#include "platform/ui/Component.h"
#include "platform/ui/Element.h"

namespace platform {

class Runtime;

// A component with code. Hooks run in this order: awake and onEnable when the element first
// becomes active in a running scene, start before the first update, update and afterUpdate
// every frame while enabled, onDisable when it or an ancestor goes inactive, onDestroy when
// it is freed. Derive from BehaviourOf<T>, which gives the type's description and cloning.
// onApplicationPause(true) runs when the app goes to the background, onApplicationQuit once
// when the app is about to end; both on every started, enabled behaviour.
class Behaviour : public Component {
public:
    virtual const BehaviourType& type() const = 0;

    Runtime& runtime() const { return *runtime_; }
    bool hasRuntime() const { return runtime_ != nullptr; }
    bool enabled() const { return enabled_; }

    // Runs the step at once up to its first wait. Steps die with their behaviour.
    StepId startStep(Step step);
    void stopStep(StepId id);
    void stopSteps();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float) {}
    virtual void afterUpdate(float) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool) {}
    virtual void onApplicationQuit() {}
    // When the frame loop must run again for this behaviour although no input came and
    // nothing changed (a clock that shows seconds), on the frame clock; infinity for never.
    virtual double wakeAt(double /*now*/) const { return std::numeric_limits<double>::infinity(); }

protected:
    // Behaviours that want their pending steps stopped when disabled say so here.
    virtual bool stopsStepsWhenDisabled() const { return false; }

    void onActivated() override;
    void onDeactivated() override;
    void onFreed() override;

private:
    friend class Runtime;
    Runtime* runtime_ = nullptr;
    std::size_t slot_ = 0;
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool freed_ = false;
};

template <class T>
class BehaviourOf : public Behaviour {
public:
    const BehaviourType& type() const override { return BehaviourType::of<T>(); }
    std::unique_ptr<Component> clone() const override {
        std::unique_ptr<Behaviour> copy = type().create();
        type().copyFields(*copy, *this);
        return copy;
    }
    void remap(const CloneMap& map) override { type().remapFields(*this, map); }
};

// Calls the message handler `name` taking an A& on every enabled behaviour of the element and
// of each of its ancestors that offers it, from the element upwards.
template <class A>
void sendMessageUpwards(Element& from, std::string_view name, A& argument) {
    const std::type_index argumentType(typeid(A));
    for (Element* e = &from; e; e = e->parent()) {
        for (std::size_t i = 0; i < e->components().size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(e->components()[i].get());
            if (!behaviour || !behaviour->enabled()) {
                continue;
            }
            if (const MessageInfo* m = behaviour->type().message(name, argumentType)) {
                m->call(*behaviour, &argument);
            }
        }
    }
}

}  // namespace platform
