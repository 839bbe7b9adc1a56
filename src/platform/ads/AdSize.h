#pragma once

namespace platform {

// FullWidth spans the screen at a height chosen from its density; Standard is 320 x 50 dp,
// centred.
enum class AdSize { FullWidth, Standard };

enum class AdPosition { Bottom, Top };

}  // namespace platform
