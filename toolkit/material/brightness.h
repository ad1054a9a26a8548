#pragma once

namespace toolkit {

// Whether a theme is dark text on light surfaces or light text on dark ones.
enum class Brightness { light, dark };

}  // namespace toolkit
