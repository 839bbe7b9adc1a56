/*
 * Defines the destructor where LayoutBuild is complete, as the unique_ptr member requires.
 */
#include "platform/runtime/ScreenLoad.h"

#include "platform/runtime/LayoutBuild.h"

namespace platform {

ScreenLoad::ScreenLoad(std::string screen) : screen_(std::move(screen)) {}

ScreenLoad::~ScreenLoad() = default;

}  // namespace platform
