#pragma once

namespace chemo {

// Index 0 and 1 of the page's Species buttons.
enum class Species { Canine = 0, Feline = 1 };

}  // namespace chemo
