// The interface tables of the two input protocols, from wayland-scanner's C code. The
// headers come first: they give the tables C linkage, which a const definition in C++
// would otherwise lack.

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

extern "C" {
#include "virtual-keyboard-unstable-v1-protocol.c"
#include "wlr-virtual-pointer-unstable-v1-protocol.c"
}
