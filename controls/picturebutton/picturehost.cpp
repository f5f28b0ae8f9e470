/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "controls/picturebutton/picturehost.h"

PictureHost::~PictureHost() = default;
