#include "platform/core/Yield.h"
