#pragma once

// Registers every component class of the battle with the engine.
void RegisterBattleTypes();
// Back to the state of a new process: the battle's statics (registries, supply box,
// shared materials, pending bosses).
void ResetBattleState();
