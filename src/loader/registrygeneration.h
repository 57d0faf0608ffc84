#ifndef ORVEX_REGISTRYGENERATION_H
#define ORVEX_REGISTRYGENERATION_H

#include <QtGlobal>

/*!
 * A number that changes whenever any registry (creators, object-item creators, value forms)
 * gains or loses an entry: whatever was derived from the registries under one generation
 * (a build plan, a property's converter) is stale under another. Defined with the
 * registries in metafuncwrapper.cpp.
 */
quint64 orvexRegistryGeneration();

/*!
 * Moves the generation on when a registry's hash holds other entries than when this was
 * last called: a host may edit the hash that Handlers() gives directly, past Register()
 * and Unregister(). Called once at the start of every load; it costs a walk over the
 * registries' entries (some tens), not a lookup per attribute.
 */
void orvexNoticeRegistryEdits();

#endif
