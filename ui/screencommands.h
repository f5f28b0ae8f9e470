#pragma once

// The commands' plain values live with the report engine, which reads them
// too.
#include "reportengine/reportvalues.h"
