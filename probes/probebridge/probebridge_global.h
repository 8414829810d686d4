/*
 * Exports the class when building the library, imports it elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(PROBEBRIDGE_LIBRARY)
#define PROBEBRIDGE_EXPORT Q_DECL_EXPORT
#else
#define PROBEBRIDGE_EXPORT Q_DECL_IMPORT
#endif
