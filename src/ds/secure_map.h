#pragma once
// Secure map files: an 80-character check block tied to this machine, then
// the map's JSON text and its NUL in base64. The check only ties a file to a
// machine; the content is plain base64, readable and changeable by anyone.
#include <string>

#include "vm/builtin_registry.h"

// The 80 lower-case hexadecimal check characters of this machine (the
// identifier from /etc/machine-id, else /var/lib/dbus/machine-id, else
// "NOT SUPPORTED", put through SHA-1 twice with different prefixes).
std::string DSMapSecure_BuildCheck();
bool DSMapSecure_CheckMatches(const char* check80);

BUILTIN_FUNCTION(F_DsMapSecureSave);
BUILTIN_FUNCTION(F_DsMapSecureLoad);
BUILTIN_FUNCTION(F_DsMapSecureLoadBuffer);
BUILTIN_FUNCTION(F_DsMapSecureSaveBuffer);
