#pragma once

// Registers the engine's own component classes (cameras, colliders, renderers, audio).
void RegisterEngineTypes();
