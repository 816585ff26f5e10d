#pragma once
// The ds_* built-in family: registration and the release-mode switch of the
// two grid accessors.

// Registers the ds_* built-ins in their fixed order (start-up, "DS.." step).
void InitDataStructureFunctions();

// checked true: ds_grid_set and ds_grid_get get their checked handlers, and the
// grid statistics watch for mixed strings; false: the release handlers, which
// check nothing. Called by SetReleaseMode; checks are on at start.
void DS_ReplaceGridAccessors(bool checked);
bool DS_GetChecksOn();
