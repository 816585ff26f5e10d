/*
 * Holds the one networking call that does nothing here: power saving.
 */
#include "net/net.h"

void OS_PowerSaveEnable(bool) {}
