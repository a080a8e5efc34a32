#pragma once

namespace pf {

// The platform layer's "yield to event processing" inside long loops. Deliberately a no-op:
// processing events there would re-enter paint, clicks and socket events in the middle of a loop.
inline void yieldToEvents() {}

}  // namespace pf
