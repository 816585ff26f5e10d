// In-app purchases: this platform has no store; activation reports the
// store unavailable (status -1) in the next asynchronous-event pass.
#pragma once

// Registers the iap_* built-ins (called by InitTeskFunctions).
void InitIAPFunctions();
// The asynchronous-event pass: delivers queued store events as other event 66.
void IAP_FlushEventQueue();
