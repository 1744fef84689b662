#pragma once

// Registers every component class of the game shell with the engine (the toolkit's and
// the engine's first), connects the toolkit's hooks to the shell and lists ResetShellState
// with ResetAllState.
void RegisterShellTypes();

// Points the toolkit's seams at the shell's services (the toolkit cannot include the
// shell): link buttons read their "#KEY" addresses from the game configuration.
void ConnectToolkitToShell();

// The shell's statics as a new process has them: the game store and its record, the
// progress text's sizes and account reader, the configuration, the translation, the key
// bindings, the campaign's mission and upgrade state.
void ResetShellState();
