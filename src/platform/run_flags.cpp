/*
 * Defines the shared run flags, all zero until something sets them.
 */
#include "platform/run_flags.h"

uint8_t g_RunState = 0;
uint8_t g_QuitFlag = 0;
int32_t g_ExitCode = 0;
