/*
 * Exports the library's symbols where CVPICTAB_LIBRARY is defined and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(CVPICTAB_LIBRARY)
#define CVPICTAB_EXPORT Q_DECL_EXPORT
#else
#define CVPICTAB_EXPORT Q_DECL_IMPORT
#endif
