#include "net/net.h"

void Steam_Shutdown() {}

void OS_PowerSaveEnable(bool) {}
