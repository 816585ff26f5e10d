#include "net/iap.h"

void InitIAPFunctions() {}
void IAP_FlushEventQueue() {}
