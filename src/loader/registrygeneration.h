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

#endif
