#pragma once

#include "platform/gui/RectControl.h"

namespace svtest {

// A click in the middle of the control as the user makes it: the pointer moves in, presses and
// releases, the events delivered after each step.
void click(const pf::RectControl& control);

}  // namespace svtest
