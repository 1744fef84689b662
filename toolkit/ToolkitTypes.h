#pragma once

// Registers every component class of the toolkit with the engine (the engine's first) and
// lists ResetToolkitState with ResetAllState.
void RegisterToolkitTypes();

// The toolkit's statics as a new process has them: the input hub, the settings slots, the
// platform flags and answers, the enabled scroll views, the sound player and the hooks.
void ResetToolkitState();
