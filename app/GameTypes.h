#pragma once

// Registers the component classes of the engine and of every subsystem. Safe to call
// more than once (tests call it in each set-up).
void RegisterAllTypes();
