#pragma once

namespace engine {

// How the design resolution is fitted into the frame. The values are the ones callers pass.
enum ResolutionPolicy {
    // Each axis scales on its own to fill the frame; the picture may be stretched.
    kResolutionExactFit = 0,
    // Both axes scale by the larger frame-to-design ratio: the frame is filled, no border, and
    // the design rectangle is centred, so part of it may fall outside the frame.
    kResolutionNoBorder = 1,
    // Both axes scale by the smaller ratio: all of the design shows, with borders.
    kResolutionShowAll = 2,
    // The design height is kept; the design width follows the frame's aspect.
    kResolutionFixedHeight = 3,
    // The design width is kept; the design height follows the frame's aspect.
    kResolutionFixedWidth = 4,
    kResolutionUnknown = 5,
};

} // namespace engine
