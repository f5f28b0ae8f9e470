#include "core/documentheader.h"

#include "core/numbers.h"

std::int64_t HeaderField::key() const { return ValWhole(tag); }
