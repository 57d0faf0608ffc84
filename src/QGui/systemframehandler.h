#ifndef QORVEX1_SYSTEMFRAMEHANDLER_H
#define QORVEX1_SYSTEMFRAMEHANDLER_H

// Not a public header. The library's copy of the platform layer is hidden inside it; this
// is the one door through which a test program replaces how the dialogs' move and resize
// requests reach the window system (the off-screen platform refuses them all).

#include "qorvex1_export.h"

#include "platform/nativeframe.h"

namespace QOrvexInternal {

QORVEX1_EXPORT OrvexPlatform::SystemFrameHandler
setSystemFrameHandler(OrvexPlatform::SystemFrameHandler handler);

} // namespace QOrvexInternal

#endif
