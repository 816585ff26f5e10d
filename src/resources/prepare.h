// Preparing the loaded game, in its fixed order, before the first room.
#pragma once

bool PrepareGame();
