#ifndef ORVEX_OBJECTITEMREGISTRY_H
#define ORVEX_OBJECTITEMREGISTRY_H

#include "metafuncwrapper.h"

//! Class name to object-item creator. Internal: only the library registers here.
using OrvexObjectItemRegistry = MetaFuncWrapper<OrvexObjectItemCreator, QString>;

extern template class MetaFuncWrapper<OrvexObjectItemCreator, QString>;

#endif
