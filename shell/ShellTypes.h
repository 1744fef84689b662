#pragma once

// Registers every component class of the game shell with the engine.
void RegisterShellTypes();

// Points the toolkit's seams at the shell's services (the toolkit cannot include the
// shell): link buttons read their "#KEY" addresses from the game configuration.
void ConnectToolkitToShell();
