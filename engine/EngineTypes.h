#pragma once

// Registers the engine's component classes and connects its modules to the frame loop.
// Safe to call more than once.
void RegisterEngineTypes();

// Puts every static of the engine back as a new process has it: no objects, tasks, frame
// hooks, pending scene load or input; the clock at zero; caches, shader values, played
// sounds and opened addresses cleared; the preference store closed; web requests aborted,
// the CA file setting and the secret key forgotten; the PC device profile;
// the built-in layer names; an empty log. The content and data folders stay as set.
void ResetEngineState();

// Each layer above the engine lists its Reset…State here from its Register…Types (listing
// one twice is harmless), so that ResetAllState reaches every layer the program uses.
void AddStateReset(void (*reset)());

// The state of a new process for every layer: the world is emptied first (destroy steps
// still see every layer as it was), then each listed layer resets, the highest first, and
// the engine last. Test fixtures call it before and after each test.
void ResetAllState();
