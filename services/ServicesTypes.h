#pragma once

// Registers every component class of the ads, rewards and promotion services (the
// layers below first) and lists ResetServicesState with ResetAllState.
void RegisterServicesTypes();

// Back to the state of a fresh process, for tests: the services' statics and hooks.
void ResetServicesState();
