#pragma once

// Registers every component class of the cloud save with the engine (the shell's and what
// it stands on first), connects the shell's seams to it and lists ResetCloudSaveState with
// ResetAllState.
void RegisterCloudSaveTypes();
// Points the shell's seams at the cloud session: the progress text's account id.
void ConnectCloudSaveToShell();
// Points the toolkit's text fields and on-screen keyboard at the game interface's
// translations.
void ConnectCloudSaveToToolkit();
// Every static of the cloud save back to a new process's state (the live controller and
// game interface, the session, the settings, the first-login flag).
void ResetCloudSaveState();
