#pragma once

// Registers every component class of the toolkit with the engine.
void RegisterToolkitTypes();
