/*
 * Looks up a built-in component's description by its layout name, with a linear search through a
 * fixed table. Each entry comes from of<T>(), which runs that component's describe function once,
 * when first asked.
 */
#include "platform/ui/ComponentType.h"

#include <algorithm>
#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/ChartView.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

const ComponentType* ComponentType::builtIn(std::string_view name) {
    // The pointers stay valid because each points at a function's static object. The count must
    // match the list: a spare slot would be null, and the search dereferences each entry it
    // reaches.
    static const std::array<const ComponentType*, 11> kTypes = {
        &of<Label>(),
        &of<Image>(),
        &of<Button>(),
        &of<Toggle>(),
        &of<ToggleGroup>(),
        &of<Slider>(),
        &of<ScrollView>(),
        &of<VerticalLayoutGroup>(),
        &of<ContentSizeFitter>(),
        &of<OverlayLayer>(),
        &of<ChartView>(),
    };
    const auto it = std::find_if(kTypes.begin(), kTypes.end(), [name](const ComponentType* type) {
        return type->name() == name;
    });
    return it == kTypes.end() ? nullptr : *it;
}

}  // namespace platform
