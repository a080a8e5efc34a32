#include "platform/net/QtHttpTransportModule.h"

#include "platform/net/QtHttpTransport.h"

pf::HttpTransport* pfMakeQtHttpTransport(pf::UnhandledHandler report) {
    // The module keeps a copy of the layer's core of its own: what it catches goes to the
    // program's handler.
    pf::setUnhandledHandler(report);
    return new pf::QtHttpTransport();
}
