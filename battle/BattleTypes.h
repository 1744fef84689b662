#pragma once

// Registers every component class of the battle with the engine (the services' and what
// they stand on first) and lists ResetBattleState with ResetAllState.
void RegisterBattleTypes();
// Back to the state of a new process: the battle's statics (registries, supply box,
// shared materials, pending bosses).
void ResetBattleState();
