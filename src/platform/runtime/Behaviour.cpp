/*
 * Connects a component's activation, deactivation and freeing to the runtime's list of enabled
 * behaviours and its step scheduler. The runtime is looked up through the scene's host at
 * activation and kept once found; without one, no hook runs and no step starts.
 */
#include "platform/runtime/Behaviour.h"

#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Scene.h"

namespace platform {

void Behaviour::onActivated() {
    if (!runtime_) {
        Scene* s = scene();
        runtime_ = s ? dynamic_cast<Runtime*>(s->host()) : nullptr;
    }
    if (!runtime_ || freed_) {
        return;
    }
    if (!awoken_) {
        // Set before the hook, as enabled_ is below, so that a nested activation cannot run it
        // twice.
        awoken_ = true;
        awake();
        if (!live()) {
            return;
        }
    }
    if (!enabled_) {
        enabled_ = true;
        runtime_->enlist(*this);
        onEnable();
    }
}

void Behaviour::onDeactivated() {
    if (!enabled_) {
        return;
    }
    enabled_ = false;
    runtime_->delist(*this);
    onDisable();
    if (stopsStepsWhenDisabled() || element().destroyed()) {
        stopSteps();
    }
}

void Behaviour::onFreed() {
    // Set first, so that onDestroy cannot start new steps after the old ones are stopped.
    freed_ = true;
    if (runtime_) {
        runtime_->steps().stopOwnedBy(this);
    }
    if (awoken_) {
        onDestroy();
    }
}

StepId Behaviour::startStep(Step step) {
    if (!runtime_ || freed_ || element().destroyed()) {
        Log::warn("A deferred step was started by a behaviour that is not running");
        return 0;
    }
    return runtime_->steps().start(std::move(step), this);
}

void Behaviour::stopStep(StepId id) {
    if (runtime_) {
        runtime_->steps().stop(id);
    }
}

void Behaviour::stopSteps() {
    if (runtime_) {
        runtime_->steps().stopOwnedBy(this);
    }
}

}  // namespace platform
