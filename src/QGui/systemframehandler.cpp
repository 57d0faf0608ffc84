/*
 * Passes a handler to the platform layer and returns its answer.
 */
#include "systemframehandler.h"

namespace QOrvexInternal {

OrvexPlatform::SystemFrameHandler setSystemFrameHandler(OrvexPlatform::SystemFrameHandler handler)
{
    return OrvexPlatform::setSystemFrameHandler(handler);
}

} // namespace QOrvexInternal
