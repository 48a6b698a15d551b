// Registers the account layer's template components (the login screen and the age gate's
// result form) with the object-template registry. Idempotent; whoever instantiates the login
// or result form template calls it, so the static library keeps the types.
#pragma once

bool RegisterAccountComponents();
