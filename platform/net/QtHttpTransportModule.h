#pragma once

#include "platform/core/Exception.h"
#include "platform/net/HttpTransport.h"

// The module that holds the Qt transport (and loads Qt Network with it): a transport with the
// default limits, new, for the caller to delete; the exceptions it catches at its entries from the
// toolkit go to `report`.
extern "C" __attribute__((visibility("default"))) pf::HttpTransport* pfMakeQtHttpTransport(
    pf::UnhandledHandler report);
