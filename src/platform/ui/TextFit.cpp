#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace ek {

TextFit FitText(int pixelSize, int minimumPixelSize, bool wrapAllowed, float boxWidth,
                const std::function<float(int pixelSize)>& lineWidth) {
    const int floor = std::max(1, std::min(minimumPixelSize, pixelSize));
    const int lowest =
        wrapAllowed
            ? std::max(floor, static_cast<int>(std::ceil(pixelSize * kShrinkBeforeWrapping)))
            : floor;
    int size = pixelSize;
    // Widths grow about in proportion to the size: a step or two lands on the fitting size.
    for (int step = 0; step < 8; ++step) {
        const float width = lineWidth(size);
        if (width <= boxWidth || boxWidth <= 0.0f) return {size, false};
        if (size <= lowest) break;
        const int guess = static_cast<int>(std::floor(size * boxWidth / width));
        size = std::max(lowest, std::min(size - 1, guess));
    }
    if (wrapAllowed) return {pixelSize, true};
    return {size, false};
}

}  // namespace ek
