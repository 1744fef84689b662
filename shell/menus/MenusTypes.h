#pragma once

// Registers the component classes of the scene flow and the menus (the battle's and what
// it stands on first), points the lower layers' seams at what only the menus know, and
// lists ResetMenusState with ResetAllState.
void RegisterMenusTypes();
// Every static of the menus back to a new process's state.
void ResetMenusState();
