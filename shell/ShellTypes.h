#pragma once

// Registers every component class of the game shell with the engine.
void RegisterShellTypes();
