/*
 * Exports the library's symbols where CVTAB_LIBRARY is defined and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(CVTAB_LIBRARY)
#define CVTAB_EXPORT Q_DECL_EXPORT
#else
#define CVTAB_EXPORT Q_DECL_IMPORT
#endif
