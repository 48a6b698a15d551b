// Registers the presentation components with the object-template registry (idempotent; the
// presentation layer calls it when it starts).
#pragma once

namespace engine {
bool RegisterGfxComponents();
}
