#pragma once

// Registers the component classes of the engine and of every subsystem and connects
// the seams between them. Safe to call more than once (tests call it in each set-up).
void RegisterAllTypes();
